#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/ui/rewardRecords.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;
class uiBaseWindowBg;
class uiBaseWindowTitle;
class uiCollectionCard;

// Shows a reward the scene has already granted (a weapon, or gems). Its claim
// button saves the game, writes a backup file and closes the window.
class uiWindowReward : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene
    std::optional<float> x{}, y{};    // default: the centre of the content area
    std::string rewardType;           // "wep", or the text key of the reward
    std::string reward;               // the weapon id, or the amount as text
    double amount = 0;                // the amount of a currency reward
    std::string title = "boss_defeated";
    std::string info;
  };
  static std::shared_ptr<uiWindowReward> create(const Options& o);
  static std::shared_ptr<uiWindowReward> create(engine::Group* parent, const RewardScreenOptions& r);

  engine::Handle<engine::DisplayObject> bbg, glow;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<uiBaseWindowTitle> bgTitleBg;
  engine::Handle<engine::BitmapText> title, title_info;
  engine::Handle<uiCollectionCard> card;     // weapon rewards
  engine::Handle<engine::DisplayObject> tile;  // currency rewards
  engine::Handle<engine::BitmapText> tileName, tileAmount;
  engine::Handle<uiBaseButton> buttonClose;

  // What the claim button does once its touch ended.
  void claim();

 private:
  void build(const Options& o);
  bool claimed_ = false;
};
