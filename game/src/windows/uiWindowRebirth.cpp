#include "src/windows/uiWindowRebirth.h"

#include <algorithm>


#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/plateFace.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"
#include "src/windows/rewardWindowParts.h"

std::shared_ptr<uiWindowRebirth> uiWindowRebirth::create(const Options& o) {
  auto win = std::make_shared<uiWindowRebirth>();
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build();
  return win;
}

void uiWindowRebirth::build() {
  rewards = playerStats.getRebirtRewards();
  const float cw = engine::contentArea().width;

  bbg = addScreenDim(this, {.name = "rebirthDim", .alpha = 0.75f});
  glow = rewardParts::addGlow(this, 1.25f * cw);
  const auto f = rewardParts::addFrame(this, {.w = 0.72f * cw,
                                              .h = 0.8f * cw,
                                              .title = upperText(lang.getString("new_world")),
                                              .titleSize = 0.072f * cw,
                                              .info = lang.getString("new_world_info_w"),
                                              .infoSize = 0.025f * cw,
                                              .infoWrap = 0.88f});
  bg = f.bg;
  bgTitleBg = f.ribbon;
  title = f.title;
  title_info = f.info;

  // The badge of the permanent rebirth bonus that doubles the gems, on the window's
  // right edge; the info's lines end short of it.
  const float badgeS = 0.22f * f.winH;
  const float badgeX = 0.49f * f.winW, badgeY = -0.2f * f.winH;
  auto badge = rewardParts::image(this, "ui_upgrade_gold_back_icon", badgeS, badgeS, badgeX, badgeY);
  badge->name = "rebirthBadge";
  rewardParts::image(this, "ui_badge_rebirth_bonus", 0.64f * badgeS, 0.64f * badgeS, badgeX, badgeY);
  const float badgeTextSize = std::max(0.022f * f.winH, kMinTextSize);
  badgeText = newBitmapText({.parent = this,
                             .text = upperText(lang.getString("rewards") + " x2"),
                             .x = badgeX,
                             .y = badgeY + 0.5f * badgeS + badgeTextSize,
                             .size = badgeTextSize,
                             .font = std::string(FONT[2])});
  badgeText->name = "rebirthBadgeText";
  rewardParts::wrapClearOf(title_info.get(), *badge);

  // A long info text moves the heading down, and the gem tile with it as far as the
  // buttons leave room.
  const float headingSize = 0.05f * cw;
  float headingY = -0.15f * f.winH;
  if (auto* info = f.info.get()) headingY = std::max(headingY, info->y + info->height() + 0.6f * headingSize);
  heading = newBitmapText({.parent = this,
                           .text = upperText(lang.getString("rewards")),
                           .y = headingY,
                           .size = headingSize,
                           .font = std::string(FONT[2])});

  const float tileS = 0.44f * f.winW;
  const float headingBottom = inkInParent(heading.get()).yMax;
  const float buttonsTop = f.bottom - 0.5f * 1.298f * 0.3506f * 0.25f * cw;
  const float tileY = std::clamp(headingBottom + 4 + tileS / 2, 0.25f * tileS,
                                 std::max(0.25f * tileS, buttonsTop - 0.03f * cw - tileS / 2));
  rewardParts::image(this, "ui_paper_bg_sq", tileS, tileS, 0, tileY)->name = "rebirthTile";
  const float picW = 0.34f * f.winW, picH = 0.32f * f.winW;
  rewardParts::image(this, "ui_icon_shop_gems_3", picW, picH, 0, tileY - 0.1f * picH);
  gemsText = newBitmapText({.parent = this,
                            .text = plainNumber(rewards.gems),
                            .y = tileY - 0.1f * picH + 0.5f * picH + 0.05f * cw,
                            .size = 0.06f * cw,
                            .font = std::string(FONT[2])});
  // On the paper inside its ruled edge, under the gems.
  engine::Rect paper = plateFaceRect("ui_paper_bg_sq", {-tileS / 2, tileY - tileS / 2, tileS / 2, tileY + tileS / 2});
  paper.yMin = tileY - 0.1f * picH + 0.5f * picH;
  fitTextToFace(gemsText.get(), paper, {.maxSize = 0.06f * cw, .centreY = false});

  const float bw = 0.25f * cw, bh = 0.3506f * bw;
  auto l = rewardParts::addButton(this, -f.winW / 4, f.bottom, bw, bh, MY_COLORS.ui_base_button_red,
                                  upperText(lang.getString("later")), "rebirthLater");
  l->onTap(this, &uiWindowRebirth::later);
  buttonLater = l;
  auto en = rewardParts::addButton(this, f.winW / 4, f.bottom, bw, bh, MY_COLORS.ui_base_button_green,
                                   upperText(lang.getString("enter")), "rebirthEnter");
  en->onTap(this, &uiWindowRebirth::enter);
  buttonEnter = en;
}

void uiWindowRebirth::enter() {
  if (used_) return;
  used_ = true;
  SceneHost* scene = sceneHostOf(this);
  removeSelf();
  // The scene computes the gems again and leaves for the rebirth.
  if (scene) scene->makeRebirth();
}

void uiWindowRebirth::later() {
  if (used_) return;
  used_ = true;
  removeSelf();
}
