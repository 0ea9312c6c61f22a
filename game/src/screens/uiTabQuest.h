#pragma once
#include <memory>
#include <optional>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/model/questRecord.h"

class uiProgressBar;
class uiBaseButton;

// One quest slot of the quest overlay: name, time left, description, progress and
// reward; a claim button once complete; the countdown to the next quest once claimed.
// The record is the slot's own in mngQuests, so the row always shows its state.
class uiTabQuest : public engine::Group {
 public:
  struct Options {
    QuestRecord* quest = nullptr;  // required
    engine::Group* parent = nullptr;
    std::optional<float> w{}, h{};  // default: 0.8 of the content width, 0.12 of its height
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiTabQuest> create(const Options& o);

  QuestRecord* quest = nullptr;
  engine::Handle<engine::BitmapText> title, timeNums, infoText;
  engine::Handle<uiProgressBar> pBar;
  engine::Handle<engine::Group> rewardGroup;
  engine::Handle<uiBaseButton> buttonReward;
  engine::Handle<engine::DisplayObject> bg, titleBg;
  float w = 0, h = 0;

  void update();
  void updateTime();

 private:
  void build();
  bool claimedShown_ = false;
  engine::Handle<engine::DisplayObject> paperBg_;
};
