#pragma once
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "src/ui/uiBaseBorderedBg.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiCollectionCard.h"
#include "src/ui/uiWindowBase.h"

// A weapon not owned yet, enlarged over a dim layer: the way to the shop, or for a
// quest weapon a word that the quests grant it. Made once per visit of the game
// scene and only shown and hidden after that.
class uiScreenBigCollectionCard : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the game scene's group
    float x = 0, y = 0;
    float scale = 1;
  };
  static std::shared_ptr<uiScreenBigCollectionCard> create(const Options& o);

  std::string wepId;
  engine::Handle<uiCollectionCard> card;
  engine::Handle<engine::DisplayObject> bbg;
  engine::Handle<uiBaseButton> buttonToShop;
  engine::Handle<uiBaseBorderedBg> infoBg;
  engine::Handle<engine::BitmapText> infoTxt;

  void show(const std::string& weaponId);
  void closeScreen();
  void update() {}

 private:
  void build();
  void toShop();
};
