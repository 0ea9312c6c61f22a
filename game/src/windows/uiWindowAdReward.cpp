#include "src/windows/uiWindowAdReward.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/upperText.h"
#include "src/windows/rewardWindowParts.h"

std::shared_ptr<uiWindowAdReward> uiWindowAdReward::create(const Options& o) {
  auto win = std::make_shared<uiWindowAdReward>();
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build();
  return win;
}

AdRewards uiWindowAdReward::drawRewards() {
  // Gold and gems are drawn below; autoTap keeps the default from the struct.
  AdRewards r;
  r.gold = playerStats.getBonusPerMonster(mRandom(60, 120));
  r.gems = mRandom(5, 15);
  return r;
}

void uiWindowAdReward::build() {
  rewards = drawRewards();
  const float cw = engine::contentArea().width;

  bbg = addScreenDim(this, {.name = "adRewardDim", .alpha = 0.75f});
  auto t = newBitmapText({.parent = this,
                          .text = upperText(lang.getString("select_reward")),
                          .y = -0.25f * cw,
                          .size = 0.08f * cw,
                          .font = std::string(FONT[2])});
  scaleTextToWidth(t.get(), 0.95f * cw, 0.08f * cw);
  title = t;

  struct Offer {
    const char* id;
    const char* img;
    std::string amount;
  };
  const std::array<Offer, 3> offers{{{"gold", "gold", convertNumber(rewards.gold)},
                                     {"gems", "gems", convertNumber(rewards.gems)},
                                     {"auto_tap", "ui_icon_damage_large", getTime(rewards.autoTap)}}};
  const float tileW = 0.28f * cw, tileH = 0.34f * cw;
  for (int i = 0; i < 3; ++i) {
    const Offer& of = offers[i];
    const float x = (i - 1) * 0.32f * cw;
    rewardParts::image(this, "ui_weapon_back_no_active", tileW, tileH, x)->name = std::string("adTile_") + of.id;
    const float pic = 0.52f * tileW;
    rewardParts::image(this, of.img, pic, pic, x);
    auto name = newBitmapText({.parent = this,
                               .text = upperText(lang.getString(of.id)),
                               .x = x,
                               .y = -0.33f * tileH,
                               .size = 0.19f * tileW,
                               .font = std::string(FONT[2])});
    rewardParts::fitOnTile(name.get(), x, 0, tileW, tileH, -tileH, -pic / 2, 0.19f * tileW);
    auto amount = newBitmapText({.parent = this,
                                 .text = of.amount,
                                 .x = x,
                                 .y = 0.34f * tileH,
                                 .size = 0.22f * tileW,
                                 .font = std::string(FONT[2])});
    rewardParts::fitOnTile(amount.get(), x, 0, tileW, tileH, pic / 2, tileH, 0.22f * tileW);
    amounts[i] = amount;

    const float bw = 0.9f * tileW;
    auto b = rewardParts::addButton(this, x, 0.7f * tileH, bw, 0.2506f * bw, uiBaseButton::kDefaultColor,
                                    upperText(lang.getString("select")), std::string("adSelect_") + of.id);
    const std::string id = of.id;
    b->onTap(this, [id](uiWindowAdReward& w) { w.select(id); });
    buttons[i] = b;
  }
}

void uiWindowAdReward::select(const std::string& offer) {
  if (chosen_) return;
  // Set before the commit, so that a touch on another button cannot pay a second offer.
  chosen_ = true;
  // The advert is watched: the chosen reward is on disk before the window goes.
  persist::commit([&] {
    // The last branch takes each id other than gold and gems, so a new offer needs its own branch
    // before it or it would pay automatic tapping.
    if (offer == "gold") resources.add("gold", rewards.gold);
    else if (offer == "gems") resources.add("gems", rewards.gems);
    else playerStats.addAutoTap(rewards.autoTap);
  });
  // Called before removeSelf, while the window passed to it is still part of the scene.
  rewardParts::updateSceneRes(this);
  removeSelf();
}
