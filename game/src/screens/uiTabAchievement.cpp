#include "src/screens/uiTabAchievement.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/uiProgressBar.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

namespace {

// Turns the level, counted from 1, into an index of target and holds it in range: with 5 targets
// level 1 gives 0, while levels 5 and 6 both give 4. The inner max() matters because std::clamp
// must not get an upper bound below the lower one. An empty target still gives 0, so update()
// tests for that before indexing.
int levelIndex(const AchievementRecord& a) {
  const int n = static_cast<int>(a.target.size());
  return std::clamp(a.currentLevel - 1, 0, std::max(0, n - 1));
}

}  // namespace

// o.achievement must be set, since build() reads it without a test. On a content area of 320 by
// 480 the default size is 211.2 by 57.6.
std::shared_ptr<uiTabAchievement> uiTabAchievement::create(const Options& o) {
  auto row = std::make_shared<uiTabAchievement>();
  const auto& area = engine::contentArea();
  row->achievement = o.achievement;
  row->w = o.w.value_or(0.66f * area.width);
  row->h = o.h.value_or(0.12f * area.height);
  placeComponent(row, o.parent, o.x, o.y, 1);
  row->build();
  return row;
}

void uiTabAchievement::build() {
  const float cw = engine::contentArea().width;
  const AchievementRecord& a = *achievement;
  const int idx = levelIndex(a);
  const bool english = lang.currentLang == "en";

  const float shift = 0.05f * cw;
  uiBasePaperBg::create({.parent = this, .x = shift, .w = w, .h = h});
  const float ribbonH = 0.0865f * w;
  auto ribbon = engine::newImageRect(this, "img/ui_upgrade_title.png", w, ribbonH);
  ribbon->x = shift;
  ribbon->y = -h / 2 + ribbonH / 2 + 2;

  const float frame = 1.1f * h;
  const float frameX = -w / 2 + frame / 2 - 0.02f * w;
  engine::newImageRect(this, "img/ui_upgrade_back_icon.png", frame, frame)->x = frameX;
  const int points = a.reward.empty() ? 1 : static_cast<int>(a.reward[idx]);
  engine::newImageRect(this, "img/ach_icon_" + std::to_string(points) + ".png", 0.75f * frame, 0.75f * frame)->x =
      frameX;

  textLeft_ = frameX + frame / 2 + 6;
  const float textW = w / 2 + shift - 6 - textLeft_;
  auto t = newBitmapText({.parent = this, .text = upperText(a.title) + " " + toRoman(a.currentLevel),
                          .x = textLeft_ + textW / 2, .y = ribbon->y, .size = 0.8f * ribbonH,
                          .font = std::string(FONT[2])});
  // On the ribbon's band, short of its pointed tip.
  engine::Rect room = plateFaceRect("img/ui_upgrade_title.png", {shift - w / 2, ribbon->y - ribbonH / 2, shift + w / 2,
                                                                 ribbon->y + ribbonH / 2});
  room.xMin = textLeft_;
  room.xMax -= 1;
  fitTextToFace(t.get(), room, {.maxSize = 0.8f * ribbonH});
  title = t;

  const float lineSize = 0.034f * cw;
  auto info = newBitmapText({.parent = this, .text = a.description, .x = textLeft_, .y = -0.08f * h,
                             .size = lineSize, .font = std::string(FONT[1]), .align = "left"});
  recolorBitmapText(info.get(), MY_COLORS.ui_font_dark);
  infoText = info;

  const float barW = 0.7f * w;
  auto bar = uiProgressBar::create({.parent = this, .x = textLeft_ + barW / 2, .y = 0.12f * h, .max = 1,
                                    .animated = false, .textProcentage = true, .w = barW, .h = 14,
                                    .fill = uiProgressBar::Paint{.gradient = engine::Gradient{
                                        {0.96, 0.55, 0.04, 1}, {1, 0.92, 0.16, 1}, 0}}});
  pBar = bar;

  rewardY_ = 0.3f * h + (english ? 0 : 8);
  auto reward = newBitmapText({.parent = this, .text = "", .x = textLeft_, .y = rewardY_, .size = lineSize,
                               .font = std::string(FONT[1]), .align = "left"});
  recolorBitmapText(reward.get(), MY_COLORS.ui_font_dark);
  rewardText = reward;
  auto icon = engine::newImageRect(this, "img/ach_points.png", 1.2f * lineSize, 1.2f * lineSize);
  icon->y = rewardY_ + (english ? 0 : 2);
  rewardIcon = icon;
  update();
}

void uiTabAchievement::update() {
  if (!achievement) return;
  const AchievementRecord& a = *achievement;
  if (a.target.empty()) return;
  const int idx = levelIndex(a);
  const double t = a.target[idx];
  const double r = a.reward.empty() ? 0 : a.reward[idx];
  // A completed achievement keeps the progress of its last level.
  const double progress = a.currentProgress;
  if (auto* bar = pBar.get()) bar->setProgres(progress, t);
  if (auto* info = infoText.get()) {
    std::string text = a.description;
    if (a.id == "play_time")
      text += " " + getTime(progress) + " / " + getTime(t);
    else
      text += " ( " + convertNumber(progress) + "/" + convertNumber(t) + " )";
    info->setText(text);
    // Back to the size used in build() before fitting; otherwise a text shrunk once would stay
    // small when it gets shorter.
    info->setFontSize(0.034f * engine::contentArea().width);
    scaleTextToWidth(info, 0.66f * w);
  }
  auto* text = rewardText.get();
  auto* icon = rewardIcon.get();
  if (a.isCompleted) {
    if (text) text->setText(lang.getString("achievement_completed"));
    if (icon) icon->isVisible = false;
  } else {
    if (text) text->setText(lang.getString("reward") + ": " + plainNumber(r));
    if (icon && text) {
      icon->isVisible = true;
      // Needs the width of the new text, so it must follow setText(). A text starting at -40 and
      // 50 wide, with an icon 13 wide, puts the icon's centre at -40 + 50 + 2 + 6.5 = 18.5.
      icon->x = text->x + text->width() + 2 + icon->width() / 2;
    }
  }
}
