#include "src/windows/uiWindowReward.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/timers.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/screenDim.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/uiCollectionCard.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"
#include "src/windows/rewardWindowParts.h"

std::shared_ptr<uiWindowReward> uiWindowReward::create(const Options& o) {
  auto win = std::make_shared<uiWindowReward>();
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build(o);
  return win;
}

// Each of these fields overrides the default in Options, so the title shown is the one in r, even
// if it is empty.
std::shared_ptr<uiWindowReward> uiWindowReward::create(engine::Group* parent, const RewardScreenOptions& r) {
  return create({.parent = parent,
                 .x = r.x,
                 .y = r.y,
                 .rewardType = r.rewardType,
                 .reward = r.reward,
                 .amount = r.amount,
                 .title = r.title,
                 .info = r.info});
}

void uiWindowReward::build(const Options& o) {
  sfx::playSound(sfx::bank().sTaskFinished);
  const float cw = engine::contentArea().width;

  bbg = addScreenDim(this, {.name = "rewardDim", .alpha = 0.75f});
  glow = rewardParts::addGlow(this, 1.25f * cw);
  const auto f = rewardParts::addFrame(this, {.w = 0.72f * cw,
                                              .h = 0.8f * cw,
                                              .title = upperText(lang.getString(o.title)),
                                              .titleSize = 0.08f * cw,
                                              .info = o.info.empty() ? std::string() : lang.getString(o.info),
                                              .infoSize = 0.025f * cw});
  bg = f.bg;
  bgTitleBg = f.ribbon;
  title = f.title;
  title_info = f.info;

  const float tileW = 0.45f * f.winW, tileY = 0.08f * f.winH;
  if (o.rewardType == "wep") {
    const std::string id = o.reward.empty() ? "noviceSword" : o.reward;
    auto c = uiCollectionCard::create({.parent = this, .id = id, .w = tileW, .h = 0.5f * f.winH, .y = tileY});
    // Refreshed here: the scene raised the level just before it opened the window.
    c->update(id);
    c->enable();
    c->name = "rewardCard";
    card = c;
  } else {
    const float tileH = 1.315f * tileW;
    auto back = rewardParts::image(this, "ui_weapon_back_no_active", tileW, tileH, 0, tileY);
    back->name = "rewardTile";
    tile = back;
    auto name = newBitmapText({.parent = this,
                               .text = upperText(lang.getString(o.rewardType)),
                               .y = tileY - 0.36f * tileH,
                               .size = 0.22f * tileW,
                               .font = std::string(FONT[2])});
    const float pic = 0.45f * tileW;
    rewardParts::fitOnTile(name.get(), 0, tileY, tileW, tileH, tileY - 0.75f * tileH, tileY - pic / 2, 0.22f * tileW);
    tileName = name;
    rewardParts::image(this, o.rewardType == "gold" ? "gold" : "gems", pic, pic, 0, tileY);
    const std::string amountText = o.amount != 0 ? plainNumber(o.amount) : o.reward;
    auto amount = newBitmapText({.parent = this,
                                 .text = amountText,
                                 .y = tileY + 0.34f * tileH,
                                 .size = 0.2f * tileW,
                                 .font = std::string(FONT[2])});
    rewardParts::fitOnTile(amount.get(), 0, tileY, tileW, tileH, tileY + pic / 2, tileY + tileH, 0.2f * tileW);
    tileAmount = amount;
  }

  auto b = rewardParts::addButton(this, 0, f.bottom, 0.25f * cw, 0.3506f * 0.25f * cw, uiBaseButton::kDefaultColor,
                                  upperText(lang.getString("claim")), "rewardClaim");
  b->onTap(this, &uiWindowReward::claim);
  buttonClose = b;
}

void uiWindowReward::claim() {
  // A second tap in the same frame must not write a second backup.
  if (claimed_) return;
  claimed_ = true;
  saveGame();
  mngPlayerData.saveToFileBehind();
  rewardParts::updateSceneRes(this);
  if (auto* g = glow.get()) g->removeSelf();
  // The scene hangs its own listener on the claim button after ours; the window
  // hides now and goes on the next frame so that listener still hears the tap.
  isVisible = false;
  engine::timers().start(1, [self = engine::handleOf(this)](engine::TimerEvent&) {
    if (auto* w = self.get()) w->removeSelf();
  }, 1, "", shared_from_this());
}
