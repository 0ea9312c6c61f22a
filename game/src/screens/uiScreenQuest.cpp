#include "src/screens/uiScreenQuest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "engine/services/clock.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/battle/particles.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/rangeRules.h"
#include "src/model/resources.h"
#include "src/model/tables.h"
#include "src/screens/uiQuestRewardLock.h"
#include "src/screens/uiTabQuest.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/progressBarCircleIOS.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"

namespace {

float jitter(double r) { return static_cast<float>(mRandom(-r, r)); }

}  // namespace

std::shared_ptr<uiScreenQuest> uiScreenQuest::create(const Options& o) {
  auto s = std::make_shared<uiScreenQuest>();
  s->parentGroup_ = o.parent;
  placeComponent(s, o.parent, o.x, o.y, 1);
  s->build();
  s->isVisible = false;
  return s;
}

// With 12 points on the track and 5 axes still flying it gives 7. The floor of 0 covers the case
// where more is in the air than the track holds.
double uiScreenQuest::shownProgress() const {
  return std::max(0.0, mngQuests.rewards_progress - inFlight_);
}

void uiScreenQuest::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;

  addScreenDim(this,
               {.name = "questDim", .alpha = 0.65f, .touch = engine::tapListener(this, &uiScreenQuest::close)});

  const bool squat = aspectRation < 1.5;
  const float winW = (squat ? 0.7f : 0.8f) * cw, winH = (squat ? 0.5f : 0.48f) * ch;
  const float winY = -(squat ? 0.19f : 0.15f) * ch;
  auto win = uiBaseWindowBg::create({.parent = this, .y = winY, .w = winW, .h = winH});
  win->name = "questWindow";
  win->addTouchListener(rTrue);
  bg = win;
  const float frame = 0.05f * winW;
  const float winTop = winY - winH / 2 - frame;
  const float winBottom = winY + winH / 2 + frame;

  const float plateH = 0.13f * cw;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = winTop + 0.1f * plateH, .w = 0.4f * cw, .h = plateH});
  auto title = newBitmapText({.parent = this, .text = upperText(lang.getString("quests")), .y = plate->y,
                              .size = 0.42f * plateH, .font = std::string(FONT[2])});
  plate->fitTitle(title.get(), 0.42f * plateH);
  auto info = newBitmapText({.parent = this, .text = lang.getString("quests_info"), .y = plate->y + 0.5f * plateH + 14,
                             .size = 18, .font = std::string(FONT[1]), .width = 0.92f * winW});
  info->anchorY = 0;
  info->y = plate->y + 0.5f * plateH + 4;
  infoText = info;
  const float infoBottom = info->y + info->height();

  rowW_ = 0.9f * winW;
  for (int i = 0; i < 3; ++i) rowY_[i] = infoBottom + (0.06f + 0.12f * i) * ch + 2.f * i;
  for (int slot = 1; slot <= 3; ++slot) makeRow(slot);

  // The track box under the window.
  const float boxH = 0.33f * cw;
  const float boxY = winBottom + 2 + (boxH + 0.1f * winW) / 2;
  auto box = uiBaseWindowBg::create({.parent = this, .y = boxY, .w = winW, .h = boxH});
  box->name = "questTrack";
  box->addTouchListener(rTrue);
  bgRewards = box;
  const float boxFullW = 1.1f * winW, boxFullH = boxH + 0.1f * winW;

  const float lockW = 1.085f * boxFullW;
  rewardLock = uiQuestRewardLock::create({.parent = this, .y = boxY, .w = lockW, .h = 0.42f * lockW});

  baseH_ = 0.75f * boxFullH;
  auto base = engine::newImageRect(this, "img/ui_upgrade_back_icon.png", baseH_, baseH_);
  base->y = boxY;
  base->name = "questRewardBase";
  base->addTouchListener(engine::tapListener(this, &uiScreenQuest::takeReward));
  bgReward = base;
  rewardProgress = progressBarCircleIOS::create(
      {.parent = this, .radius = std::round(0.19f * baseH_), .segments = 36, .x = 0, .y = boxY});

  auto border = engine::newImageRect(this, "img/ui_upgrade_back_icon_border.png", baseH_, baseH_);
  border->y = boxY;
  iconBgH_ = 0.6f * baseH_;
  auto back = engine::newImageRect(this, "img/ui_upgrade_back_icon.png", iconBgH_, iconBgH_);
  back->y = boxY;
  iconBg = back;
  auto glow = engine::newImageRect(this, "img/vfx_glow_orb.png", baseH_, baseH_);
  glow->y = boxY;
  rewadIconGlow = glow;
  auto em = newEmitter({.parent = this, .name = "quest_reward_stars", .y = boxY});
  em->params.startParticleSize = 0.12f * iconBgH_;
  emitter = em;
  makeRewardIcon();
  auto hand = engine::newImageRect(this, "img/ui_tutorial_pointer.png", 0.18f * cw, 0.18f * cw);
  hand->anchorX = hand->anchorY = 0;
  hand->isVisible = false;
  pointer = hand;

  if (auto* lock = rewardLock.get())
    lock->lendFrontLeaves(this, -baseH_ / 2, boxY + 0.3f * baseH_, 0.45f * baseH_, boxY - 0.19f * baseH_);

  if (engine::platform().simulator) {
    auto devButton = [&](const std::string& label, float bx, std::function<void(uiScreenQuest&)> act) {
      auto b = uiBaseButton::create({.parent = this, .x = bx, .y = winTop - 30, .w = 110, .h = 30,
                                     .color = MY_COLORS.ui_base_button_red, .label = label});
      b->name = "questDev " + label;
      b->onTap(this, std::move(act));
    };
    devButton("Reset Time", -0.2f * cw, [](uiScreenQuest& s) {
      for (auto& q : mngQuests.quests) q.timeReset = engine::clock().wallSeconds() + 3;
      s.update();
    });
    devButton("Add Progress", 0.2f * cw, [](uiScreenQuest& s) {
      for (auto& q : mngQuests.quests) q.progress = q.progress_max;
      s.update();
    });
  }
}

void uiScreenQuest::makeRow(int slot) {
  const int i = slot - 1;
  if (auto* old = quests[i].get()) old->removeSelf();
  auto row = uiTabQuest::create({.quest = &mngQuests.quests[i], .parent = this, .w = rowW_, .x = 0, .y = rowY_[i]});
  row->name = "questRow" + std::to_string(slot);
  // Rows renewed later stay under the track and the lock's front leaves.
  if (auto* box = bgRewards.get()) insert(childIndex(box), row);
  quests[i] = row;
  if (auto* b = row->buttonReward.get()) {
    b->name = "questClaim" + std::to_string(slot);
    b->onTap(this, [slot](uiScreenQuest& s) { s.claim(slot); });
  }
}

void uiScreenQuest::claim(int slot) {
  QuestRecord& q = mngQuests.quests[slot - 1];
  // One claim per quest, however often the button is hit before it hides.
  if (q.reward_claimed || q.progress < q.progress_max) return;
  // The claim, its gems and its track points are saved before anything flies: the
  // flying axes only show points the track holds already.
  persist::commit([&] {
    q.reward_claimed = true;
    if (q.reward_gems > 0) resources.add("gems", q.reward_gems);
    // Points are rounded down and kept at 0 or more, just as addQestRewardProgress counts its
    // axes: 3.7 adds 3 points and launches 3 axes.
    mngQuests.addRewardProgress(std::max(0.0, std::floor(q.reward_points)));
    mngQuests.addQuestProgress(11, 1);
    mngAchievements.addProgress("quest_master", 1);
  });
  auto* row = quests[slot - 1].get();
  if (row) row->update();
  // Shows what was just saved; without a row the flight starts at the screen group's origin.
  addQestRewardProgress({.x = row ? row->x : 0, .y = row ? row->y : 0, .amount = q.reward_points,
                         .gems_amount = q.reward_gems});
}

void uiScreenQuest::addQestRewardProgress(const RewardFlight& o) {
  const auto& area = engine::contentArea();
  auto* box = bgRewards.get();
  const float toX = box ? box->x : 0, toY = box ? box->y : 0;
  const auto self = engine::handleOf(this);
  const int points = static_cast<int>(std::max(0.0, o.amount));
  inFlight_ += points;
  for (int k = points; k >= 1; --k) {
    engine::delayedCall(k * 64, [self, o, toX, toY] {
      auto* s = self.get();
      if (!s || s->closed_) return;
      auto axe = engine::newImageRect(s, "img/ui_icon_axe.png", 64, 64);
      axe->x = o.x + jitter(10);
      axe->y = o.y + jitter(10);
      engine::transitions().to(axe.get(), {.x = toX + jitter(10), .y = toY + jitter(10),
                                           .rotation = static_cast<float>(mRandom(-180, 180)),
                                           .time = static_cast<int>(mRandom(400, 500)), .transition = "inOutBounce",
                                           .onComplete = [self](engine::DisplayObject* icon) {
                                             if (auto* q = self.get(); q && q->inFlight_ > 0) {
                                               q->inFlight_ -= 1;
                                               q->refreshTrack();
                                               sfx::playSound("sQuestChop_" + std::to_string(int(mRandom(1, 3))));
                                             }
                                             icon->removeSelf();
                                           }});
    });
  }
  for (int g = 0; g < static_cast<int>(o.gems_amount); ++g) {
    auto gem = engine::newImageRect(this, "img/gems.png", 64, 64);
    gem->name = "questGemFlight";
    gem->x = o.x + jitter(10);
    gem->y = o.y + jitter(10);
    engine::transitions().to(gem.get(), {.x = 0.25f * area.width + jitter(100), .y = -0.5f * area.height,
                                         .rotation = static_cast<float>(mRandom(-180, 180)),
                                         .time = static_cast<int>(mRandom(400, 500)),
                                         .onComplete = [](engine::DisplayObject* icon) { icon->removeSelf(); }});
  }
}

void uiScreenQuest::makeRewardIcon() {
  if (auto* old = iconGr.get()) old->removeSelf();
  auto* base = bgReward.get();
  if (!base) return;
  auto* glow = rewadIconGlow.get();
  std::shared_ptr<engine::DisplayObject> icon;
  const QuestReward& r = mngQuests.rewards;
  if (r.kind == "weapon") {
    if (glow) glow->setFillColor(0.01f, 0.99f, 0.76f);
    const WeaponDef* def = getWeaponDef(r.weapon);
    const float ih = 0.98f * 0.98f * iconBgH_;
    // Keeps the weapon's proportions: a picture of 50 by 100 drawn 80 high is 40 wide. A missing
    // definition or a height of 0 gives a square.
    const float iw = def && def->h > 0 ? ih * float(def->w / def->h) : ih;
    std::string img(def ? def->img : "");
    // The extension is added just where the name lacks it, so names with and without it both work.
    if (!img.ends_with(".png")) img += ".png";
    icon = engine::newImageRect(this, "img/" + img, iw, ih);
    icon->rotation = -45;
  } else {
    if (glow) glow->setFillColor(0.01f, 0.62f, 0.99f);
    const float s = 0.59f * baseH_;
    icon = engine::newImageRect(this, "img/" + mngQuests.rewards_icon + ".png", s, s);
  }
  icon->x = base->x;
  icon->y = base->y;
  icon->name = "questRewardIcon";
  // Above the glow and stars, under the pointer and the front leaves.
  if (auto* em = emitter.get()) insert(childIndex(em) + 1, icon);
  iconGr = icon;
}

// Brings ring, lock, stars and pointer in line with the shown progress, not the saved one.
void uiScreenQuest::refreshTrack() {
  const double have = shownProgress(), need = mngQuests.rewards_progress_max;
  if (auto* ring = rewardProgress.get()) ring->goTo(getProgressBarScale(have, need));
  if (auto* icon = iconGr.get()) {
    engine::transitions().cancel(icon);
    icon->xScale = icon->yScale = 1;
  }
  // A track that needs nothing counts as full, which also avoids dividing by 0.
  const double f = need > 0 ? have / need : 1;
  if (auto* lock = rewardLock.get()) {
    // Steps add up: 7 of 12 is 0.58 and calls the first two. They are called again at later
    // refreshes and not undone here; takeReward resets the lock.
    if (f >= 0.25) lock->step_one();
    if (f >= 0.5) lock->step_two();
    if (f >= 0.75) lock->step_three();
    if (f >= 1) lock->step_four();
  }
  auto* em = emitter.get();
  auto* hand = pointer.get();
  if (f >= 1) {
    if (em) em->start();
    if (hand) {
      auto* icon = iconGr.get();
      const float iw = icon ? icon->width() : 0, ih = icon ? icon->height() : 0;
      // An earlier nudge is cancelled and the place and scale are set anew, so repeated refreshes
      // of a full track do not push the hand further or enlarge it.
      engine::transitions().cancel(hand);
      hand->x = (icon ? icon->x : 0) + 0.15f * iw;
      hand->y = (icon ? icon->y : 0) + 0.15f * ih;
      hand->xScale = hand->yScale = 1;
      hand->isVisible = true;
      hand->toFront();
      engine::transitions().to(hand, {.x = hand->x + 4, .y = hand->y + 4, .xScale = 1.05f, .yScale = 1.05f,
                                      .time = 500, .transition = "inOutQuad", .iterations = 6, .reverse = true,
                                      .onComplete = [](engine::DisplayObject* p) { p->isVisible = false; }});
    }
  } else if (em) {
    em->stop();
  }
}

void uiScreenQuest::takeReward() {
  // Taken once the ring shows it full, not while the last points still fly.
  if (!mngQuests.canTakeReward() || shownProgress() < mngQuests.rewards_progress_max) return;
  auto* scene = sceneHostOf(this);
  if (!scene) return;
  if (auto* hand = pointer.get()) {
    engine::transitions().cancel(hand);
    hand->isVisible = false;
  }
  const QuestReward r = mngQuests.rewards;
  // The reward and the track's reset are one save, so it cannot be taken twice.
  persist::commit([&] {
    if (r.kind == "weapon")
      scene->rewardWeapon({.weaponId = r.weapon, .title = "reward", .info = "reward_window_quest_info"});
    else
      scene->rewardGems({.amount = r.gems, .title = "reward", .info = "reward_window_quest_info"});
    playerStats.statistic.qRewCollected = rangeRules::plusOne(playerStats.statistic.qRewCollected);
    mngQuests.resetRewards();
  });
  makeRewardIcon();
  if (auto* lock = rewardLock.get()) lock->reset();
  update();
}

void uiScreenQuest::update() {
  if (!isOpen()) return;
  for (auto& q : quests)
    if (auto* row = q.get()) row->update();
  refreshTrack();
}

// Refreshes the times, then asks mngQuests about each slot. Where a renewal is reported, the row
// is built anew and its time set at once, since the first loop reached the old row.
void uiScreenQuest::updateTimers() {
  for (auto& q : quests)
    if (auto* row = q.get()) row->updateTime();
  bool lastRenewed = false;
  for (int slot = 1; slot <= 3; ++slot)
    if (mngQuests.chekQuestTime(slot)) {
      makeRow(slot);
      if (auto* row = quests[slot - 1].get()) row->updateTime();
      lastRenewed = slot == 3;
    }
  if (lastRenewed) {
    update();
  } else {
    for (auto& q : quests)
      if (auto* row = q.get()) row->update();
  }
}

void uiScreenQuest::close() {
  if (closed_) return;
  closed_ = true;
  inFlight_ = 0;
  if (auto* scene = sceneHostOf(this)) scene->updateRes();
  saveGame();
  isVisible = false;
  removeSelf();
}
