#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;
class uiBaseWindowBg;
class uiBaseWindowTitle;
class uiCollectionCard;

// The choice of a weapon for one automatic weapon slot: the owned weapons as cards,
// newest first. The picked weapon goes into the slot and whatever the slot held goes
// where the picked weapon came from (the hand, another slot, or the collection).
class uiWindowWeaponSlotSelection : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the upgrade panel's parent layer
    std::optional<float> x{}, y{};    // default: the centre of the content area
    float scale = 1;
    int slotId = 1;
  };
  static std::shared_ptr<uiWindowWeaponSlotSelection> create(const Options& o);

  int slotId = 1;
  std::vector<engine::Handle<uiCollectionCard>> cards;  // in list order
  engine::Handle<engine::ScrollView> holder;
  engine::Handle<engine::DisplayObject> bbg;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<uiBaseWindowTitle> bgTitleBg;
  engine::Handle<engine::BitmapText> title, title_info;
  engine::Handle<uiBaseButton> buttonClose;

  // The weapons offered for slotId, in list order.
  static std::vector<std::string> candidates(int slotId);
  // What a tap on the card of weaponId does once it ended.
  void selectWeapon(const std::string& weaponId);

 private:
  void build(const Options& o);
};
