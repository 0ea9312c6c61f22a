#include "src/windows/uiWIndowOfflineRewards.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "engine/services/clock.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/plateFace.h"
#include "src/ui/screenDim.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"
#include "src/windows/rewardWindowParts.h"

namespace {
// One absence pays once: while a window is open no second one opens.
std::weak_ptr<uiWIndowOfflineRewards>& openWindow() {
  // Weak, so that remembering the window does not keep it alive after it was removed.
  static std::weak_ptr<uiWIndowOfflineRewards> w;
  return w;
}
}  // namespace

std::shared_ptr<uiWIndowOfflineRewards> uiWIndowOfflineRewards::create(const Options& o) {
  // A removed window may still be held by someone, hence the isGone check. When the open window is
  // given back, the parent and position in the options are ignored.
  if (auto open = openWindow().lock(); open && !open->isGone()) return open;
  auto win = std::make_shared<uiWIndowOfflineRewards>();
  openWindow() = win;
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build();
  return win;
}

uiWIndowOfflineRewards::~uiWIndowOfflineRewards() {
  if (!collected_) persist::releaseLastLogin(awaySince_);
}

void uiWIndowOfflineRewards::build() {
  rewards = playerStats.getOfflineRewards();
  awaySince_ = playerStats.statistic.lastLogin;
  persist::holdLastLogin(awaySince_);
  const float cw = engine::contentArea().width;

  bbg = addScreenDim(this, {.name = "offlineDim", .alpha = 0.65f});
  const auto f = rewardParts::addFrame(this, {.w = 0.72f * cw,
                                              .h = 0.72f * cw,
                                              .title = upperText(lang.getString("offline_rewards")),
                                              .titleSize = 0.072f * cw,
                                              .info = lang.getString("offline_info"),
                                              .infoSize = 0.03f * cw});
  bg = f.bg;
  bgTitleBg = f.ribbon;
  title = f.title;
  title_info = f.info;

  // The badge of the permanent gold bonus, just under the ribbon on the right edge;
  // the info's lines end short of it.
  const float badgeS = 0.22f * f.winH;
  const float badgeX = 0.49f * f.winW, badgeY = f.ribbon->y + 1.02f * f.ribbonH;
  auto badge = rewardParts::image(this, "ui_upgrade_gold_back_icon", badgeS, badgeS, badgeX, badgeY);
  badge->name = "offlineBadge";
  rewardParts::image(this, "ui_badge_gold_bonus", 0.64f * badgeS, 0.64f * badgeS, badgeX, badgeY);
  auto bt = newBitmapText({.parent = this,
                           .text = lang.getString("gold") + " +50%",
                           .x = badgeX,
                           .y = badgeY + 0.5f * badgeS + 0.032f * f.winH,
                           .size = 0.032f * f.winH,
                           .font = std::string(FONT[2])});
  bt->name = "offlineBadgeText";
  badgeText = bt;
  rewardParts::wrapClearOf(title_info.get(), *badge);

  const float infoBottom = f.info ? f.info->y + f.info->height() : f.top + f.ribbonH;
  // Hangs from the info line, however many lines it wrapped to, and stays clear of the
  // tile below: a long info text moves the tile down as far as the button leaves room,
  // and only then leaves the time a smaller size.
  const float tileS = 0.4f * f.winH;
  const float buttonTop = f.bottom - 0.5f * 1.298f * 0.3506f * 0.25f * cw;
  const float tileY = std::clamp(infoBottom + 1.2f * 0.13f * f.winW + tileS / 2, 0.14f * f.winH,
                                 std::max(0.14f * f.winH, buttonTop - 0.03f * cw - tileS / 2));
  const float room = tileY - tileS / 2 - infoBottom;
  const float timeSize = std::min(0.13f * f.winW, room / 1.2f);
  auto t = newBitmapText({.parent = this,
                          .text = getTime(rewards.time),
                          .y = 0,
                          .size = timeSize,
                          .font = std::string(FONT[2])});
  t->anchorY = 0;
  t->y = infoBottom + 0.05f * room;
  t->x -= 0.09f * t->width();
  timeText = t;

  rewardParts::image(this, "ui_paper_bg_sq", tileS, tileS, 0, tileY)->name = "offlineTile";
  // Both texts on the paper inside its ruled edge.
  const engine::Rect paper = plateFaceRect("ui_paper_bg_sq", {-tileS / 2, tileY - tileS / 2, tileS / 2, tileY + tileS / 2});
  auto goldName = newBitmapText({.parent = this,
                                 .text = upperText(lang.getString("gold")),
                                 .y = tileY - 0.3f * tileS,
                                 .size = 0.16f * tileS,
                                 .font = std::string(FONT[2])});
  fitTextToFace(goldName.get(), paper, {.maxSize = 0.16f * tileS, .centreY = false});
  rewardParts::image(this, "gold", 0.5f * tileS, 0.5f * tileS, 0, tileY);
  auto g = newBitmapText({.parent = this,
                          .text = convertNumber(rewards.gold),
                          .y = tileY + 0.36f * tileS,
                          .size = 0.18f * tileS,
                          .font = std::string(FONT[2])});
  fitTextToFace(g.get(), paper, {.maxSize = 0.18f * tileS, .centreY = false});
  goldText = g;

  auto b = rewardParts::addButton(this, 0, f.bottom, 0.25f * cw, 0.3506f * 0.25f * cw, uiBaseButton::kDefaultColor,
                                  upperText(lang.getString("collect")), "offlineCollect");
  b->onTap(this, &uiWIndowOfflineRewards::collect);
  buttonClose = b;
}

void uiWIndowOfflineRewards::collect() {
  if (collected_) return;
  // Set before paying: another touch cannot pay again, and the destructor leaves the hold alone,
  // which the commit below releases.
  collected_ = true;
  // The gold and the login time that marks it taken go to disk together.
  persist::commit([&] {
    // While the hold lasts, saves keep the old login. Releasing it in the same batch that sets the
    // new one keeps the save from having the gold added and the absence still open.
    persist::releaseLastLogin(awaySince_);
    resources.add("gold", rewards.gold);
    // The time of collecting, not of opening, so the time the window stood open is not counted
    // towards the next absence.
    playerStats.statistic.lastLogin = engine::clock().wallSeconds();
  });
  // Gets this window as its argument, so it runs while the window still hangs in the scene.
  rewardParts::updateSceneRes(this);
  removeSelf();
}
