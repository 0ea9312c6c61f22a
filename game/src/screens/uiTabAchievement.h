#pragma once
#include <memory>
#include <optional>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/model/mngAchievements.h"

class uiProgressBar;

// One achievement of the achievements overlay: level, progress and reward. The title
// and icon show the level the row was made with.
class uiTabAchievement : public engine::Group {
 public:
  struct Options {
    const AchievementRecord* achievement = nullptr;  // required
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    std::optional<float> w{}, h{};  // default: 0.66 of the content width, 0.12 of its height
  };
  static std::shared_ptr<uiTabAchievement> create(const Options& o);

  const AchievementRecord* achievement = nullptr;
  engine::Handle<uiProgressBar> pBar;
  engine::Handle<engine::BitmapText> title, infoText, rewardText;
  engine::Handle<engine::DisplayObject> rewardIcon;
  float w = 0, h = 0;

  void update();

 private:
  void build();
  float textLeft_ = 0, rewardY_ = 0;
};
