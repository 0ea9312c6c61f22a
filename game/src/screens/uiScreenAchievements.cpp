#include "src/screens/uiScreenAchievements.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngAchievements.h"
#include "src/screens/uiTabAchievement.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/screenDim.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

// Turns points into the three bonuses: 10 points read as +15% tap damage, +20% slot damage and
// +30% gold.
std::string uiScreenAchievements::bonusLine(double p) {
  return "+" + plainNumber(p * 1.5) + "% " + lang.getString("tap_dmg") + " | " + "+" + plainNumber(p * 2) + "% " +
         lang.getString("wep_slot_dmg_short") + " | " + "+" + plainNumber(p * 3) + "% " +
         lang.getString("gold_bonus");
}

std::shared_ptr<uiScreenAchievements> uiScreenAchievements::create(const Options& o) {
  auto s = std::make_shared<uiScreenAchievements>();
  // Placed before it is built, because build needs the final x and y to lay the dim layer over the
  // visible area.
  placeComponent(s, o.parent, o.x, o.y, 1);
  s->build();
  return s;
}

void uiScreenAchievements::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  const bool english = lang.currentLang == "en";

  addScreenDim(this, {.name = "achievementsDim",
                      .alpha = 0.65f,
                      .touch = engine::tapListener(this, &uiScreenAchievements::close)});

  const bool squat = aspectRation < 1.5;
  const float winW = 0.85f * cw, winH = (squat ? 0.8f : 0.78f) * ch;
  const float winY = -(squat ? 0.06f : 0.02f) * ch;
  auto win = uiBaseWindowBg::create({.parent = this, .y = winY, .w = winW, .h = winH});
  win->name = "achievementsWindow";
  win->addTouchListener(rTrue);
  const float winTop = winY - winH / 2 - 0.05f * winW;
  const float innerBottom = winY + winH / 2;

  const float plateH = 0.13f * cw;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = winTop + 0.1f * plateH, .w = 0.45f * cw, .h = plateH});
  auto title = newBitmapText({.parent = this, .text = upperText(lang.getString("achievements")), .y = plate->y,
                              .size = 0.42f * plateH, .font = std::string(FONT[2])});
  plate->fitTitle(title.get(), 0.42f * plateH);

  // Points line: icon, then the points.
  const float pointsY = plate->y + 0.5f * plateH + 22;
  auto icon = engine::newImageRect(this, "img/ach_points.png", 30, 30);
  icon->name = "achievementsPointsIcon";
  icon->x = -30;
  icon->y = pointsY - (english ? 0 : 8);
  auto points = newBitmapText({.parent = this, .text = "0 / 0", .x = icon->x + 20, .y = icon->y - (english ? 0 : 4),
                               .size = 26, .font = std::string(FONT[2]), .align = "left"});
  points->name = "achievementsPoints";
  totalPointsText = points;

  auto info = newBitmapText({.parent = this, .text = lang.getString("achievement_points_info"), .y = pointsY + 22,
                             .size = 17, .font = std::string(FONT[1]), .width = 0.92f * winW});
  info->anchorY = 0;
  info->y = pointsY + 18;
  const float stripY = info->y + info->height() + 16;
  const float stripH = 26;
  auto strip = engine::newRoundedRect(this, 0, stripY, 0.92f * winW, stripH, stripH / 2);
  strip->setFillColor(0, 0, 0);
  strip->alpha = 0.45f;
  auto stats = newBitmapText({.parent = this, .text = bonusLine(0), .y = stripY, .size = 15,
                              .font = std::string(FONT[1])});
  stats->name = "achievementsBonus";
  statsText = stats;
  statsWidth_ = 0.94f * strip->width();
  scaleTextToWidth(stats.get(), statsWidth_, 15);

  const float listW = 0.95f * winW;
  const float listTop = stripY + stripH / 2 + 8;
  auto list = engine::ScrollView::create(this, {.left = -listW / 2, .top = listTop, .width = listW,
                                                .height = innerBottom - listTop, .horizontalScrollDisabled = true,
                                                .hideScrollBar = true, .bottomPadding = 8});
  list->name = "achievementsList";
  holder = list;

  const float rowW = 0.9f * listW, rowH = 0.3f * rowW;
  int i = 0;
  for (std::string_view id : MngAchievements::ids) {
    const AchievementRecord* rec = mngAchievements.getAchievementInfo(id);
    if (!rec) continue;
    auto row = uiTabAchievement::create(
        {.achievement = rec, .parent = list.get(), .x = listW / 2, .y = rowH / 2 + 1.12f * rowH * i, .w = rowW, .h = rowH});
    row->name = "achievementRow_" + std::string(id);
    achTabs.push_back(row);
    ++i;
  }

  update();
  sec_timer = engine::timers().start(
      1000,
      [self = engine::handleOf(this)](engine::TimerEvent&) {
        if (auto* s = self.get()) s->update();
      },
      -1, "", shared_from_this());
}

void uiScreenAchievements::update() {
  // A tick does nothing once the screen is closed, removed or hidden.
  if (closed_ || isGone() || !isVisible) return;
  for (auto& t : achTabs)
    if (auto* row = t.get()) row->update();
  const double p = mngAchievements.getTotalPoints();
  if (auto* t = totalPointsText.get()) t->setText(plainNumber(p) + " / " + plainNumber(mngAchievements.getAllRewards()));
  if (auto* s = statsText.get()) {
    s->setText(bonusLine(p));
    // The strip's text starts again from size 15 each time, so an earlier shrinking does not carry
    // over.
    s->setFontSize(15);
    scaleTextToWidth(s, statsWidth_, 15);
  }
}

void uiScreenAchievements::close() {
  // A second call returns here, so the timer and the group are let go only once.
  if (closed_) return;
  closed_ = true;
  isVisible = false;
  engine::timers().cancel(sec_timer);
  removeSelf();
}
