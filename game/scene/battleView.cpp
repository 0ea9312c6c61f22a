// The fight as the player sees it: taps, strikes, hits, falling loot, deaths and the
// boss fight. What a death or a boss grants is decided by the model's battle rules.
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/touch.h"
#include "engine/core/scenes.h"
#include "engine/core/transitions.h"
#include "engine/services/clock.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "scene/gameScene.h"
#include "src/battle/objFloatingText.h"
#include "src/battle/objLoot.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeapon.h"
#include "src/model/battleRules.h"
#include "src/model/tapRules.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/contentSize.h"
#include "src/ui/mngAds.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBossAutoButton.h"
#include "src/ui/uiBossButton.h"
#include "src/ui/uiClassPowerBar.h"
#include "src/ui/uiLevelProgress.h"
#include "src/ui/uiMonsterHpBar.h"
#include "src/ui/uiZoneIndicator.h"
#include "src/ui/upperText.h"

namespace {

float monsterHeight(const objMonster& m) { return m.imgSize.height * m.yScale; }

// The scene's defaults for combat texts; callers change only what differs.
FloatingTextOptions combatText(engine::Group* holder, const objMonster& m) {
  FloatingTextOptions o;
  o.parent = holder;
  o.text = "";
  o.color = Color{1, 1, 1};
  o.font = std::string(FONT[2]);
  o.size = 24;
  o.x = m.x;
  o.y = m.y - monsterHeight(m) / 4;
  return o;
}

}  // namespace

bool GScene::onTap(engine::TouchEvent& e) {
  if (e.phase != engine::TouchPhase::Ended) return true;
  if (!tapRules::tapCounts(sd.tapsPerSecond)) return true;
  if (auto* fx = sd.tapEffect.get()) {
    engine::transitions().cancel(fx);
    auto p = contentToLocal(e.x, e.y);
    fx->x = p.x;
    fx->y = p.y;
    fx->isVisible = true;
    fx->xScale = fx->yScale = 1.6f;
    fx->alpha = 1;
    fx->rotation = float(mRandom(1, 360));
    engine::transitions().to(fx, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0.1f, .time = 100,
                                  .transition = "inOutBounce",
                                  .onComplete = [](engine::DisplayObject* o) { o->isVisible = false; }});
  }
  sd.tapsPerSecond += 1;
  tapStrike();
  auto* m = sd.monster.get();
  if (!m) return true;
  if (tapRules::rollDoubleHit()) {
    tapStrike();
    if ((m = sd.monster.get())) {
      auto o = combatText(sd.objHolder.get(), *m);
      o.text = upperText(lang.getString("double_tap") + "! ");
      o.time = 300;
      o.float_ = {20, 40};
      o.randomH = 2;
      o.color = MY_COLORS.uncommon;
      objFloatingText::create(o);
    }
  }
  if ((m = sd.monster.get()))
    if (const double gold = tapRules::rollGoldHit(m->stats); gold > 0) dropGold(gold);
  return true;
}

void GScene::tapStrike() {
  auto* m = sd.monster.get();
  if (!m) return;
  const double d = playerStats.getDmg(m->stats);
  applyHit(d);
  if (!(m = sd.monster.get())) return;
  if (auto* w = sd.weapon.get()) {
    const float h = monsterHeight(*m);
    w->attack({m->x + float(mRandom(-180, 180)), m->y + float(mRandom(-h, 0))});
  }
  if (tapRules::tapStruck())
    if (auto* bar = sd.playerEnergyBar.get()) bar->setProgres(mngPlayerSpec.curPower);
}

void GScene::applyHit(double d) {
  const double now = double(engine::clock().millis()) / 1000;
  sd.DPSdmgCount.push_back({now, d});
  while (!sd.DPSdmgCount.empty() && sd.DPSdmgCount.front().time < now - 1) sd.DPSdmgCount.pop_front();

  auto* m = sd.monster.get();
  if (!m) return;
  const tapRules::HitReport hit = tapRules::hitLanded();
  auto o = combatText(sd.objHolder.get(), *m);
  if (hit.critical) {
    const Color gold{1, 0.8, 0.2};
    auto label = o;
    label.text = upperText(lang.getString("critical_hit") + "! ");
    label.time = 300;
    label.float_ = {20, 40};
    label.randomH = 2;
    label.color = gold;
    objFloatingText::create(label);
    o.text = convertNumber(d);
    o.size = 50;
    o.time = 300;
    o.float_ = {80, 200};
    o.color = gold;
    objFloatingText::create(o);
  } else {
    o.text = convertNumber(d);
    o.size = 44;
    o.time = 250;
    o.float_ = {80, 200};
    objFloatingText::create(o);
  }
  if (hit.powerChanged)
    if (auto* bar = sd.playerEnergyBar.get()) bar->setProgres(mngPlayerSpec.curPower);
  m->hit({.dmg = d});
  if ((m = sd.monster.get()))
    if (auto* bar = sd.monsterHp.get()) bar->setProgres(m->stats.hp);
}

double GScene::dpsSum() {
  const double now = double(engine::clock().millis()) / 1000;
  while (!sd.DPSdmgCount.empty() && sd.DPSdmgCount.front().time < now - 1) sd.DPSdmgCount.pop_front();
  double sum = 0;
  for (const auto& s : sd.DPSdmgCount) sum += s.amount;
  return sum;
}

void GScene::slotWeaponAttack(int slot) {
  auto* m = sd.monster.get();
  if (!m) return;
  applyHit(playerStats.getSlotWeaponDmg(slot, m->stats));
}

namespace {

void drop(GScene& s, const std::string& type, double amount) {
  auto* m = s.monster();
  auto* holder = s.lootHolder();
  if (!m || !holder) return;
  double rest = amount;
  while (rest > 0) {
    const double pile = rest <= 1 ? 1 : mRandom(1, rest);
    objLoot::create({.parent = holder, .type = type, .amount = pile, .x = m->x, .y = m->y, .scale = 1, .scene = &s});
    rest -= pile;
  }
}

}  // namespace

void GScene::dropGold(double amount) { drop(*this, "gold", amount); }
void GScene::dropGems(double amount) { drop(*this, "gems", amount); }

void GScene::onMonsterSpawn() {
  auto* m = sd.monster.get();
  auto* bar = sd.monsterHp.get();
  if (!m || !bar) return;
  bar->setMax(m->stats.hp);
  bar->setProgres(m->stats.hp);
  bar->isVisible = true;
}

void GScene::showFirstRunReward(const battleRules::FirstRunReward& r) {
  if (r.weapon) {
    showRewardScreen({.x = W() / 2, .y = H() / 2, .rewardType = "wep", .reward = r.weapon, .info = "boss_def_info_w"});
    if (r.zone == 10)
      if (auto* sw = bossAutoButton.get()) sw->isVisible = true;
  } else {
    updateRes();
    showRewardScreen({.x = W() / 2, .y = H() / 2, .rewardType = "gems", .reward = convertNumber(r.gems),
                      .amount = r.gems, .info = "boss_def_info_c"});
  }
}

// The zone is ready for its boss: the button, or the fight itself when automatic.
void GScene::offerBoss() {
  if (auto* d = sd.uiLevelProgress.get()) d->isVisible = false;
  if (battleRules::bossStartsByItself()) {
    auto self = engine::handleOf(this);
    engine::delayedCall(5, [self] {
      if (auto* s = self.get(); s && s->isActive && !isBossFight) s->startBossFight();
    });
  } else if (auto* b = bossButton.get()) {
    b->isVisible = !isBossFight;
  }
}

void GScene::onMonsterDead() {
  auto* m = sd.monster.get();
  if (!m) return;
  const battleRules::DeathReport death = battleRules::monsterDied(m->stats);
  screenRegistry().tutorialStep(2);
  for (const auto& loot : death.loot) drop(*this, loot.type, loot.amount);
  if (auto* bar = sd.monsterHp.get()) bar->isVisible = false;
  if (death.bossWon) {
    sfx::stopMusic();
    timers.boss = 0;
    if (death.reward) showFirstRunReward(*death.reward);
    changeBg();
    if (auto* t = sd.bossTimer.get()) t->isVisible = false;
    if (auto* up = upgradePanel()) {
      up->checkForUnlcoks();
      if (shown(up)) up->update();
    }
    if (death.zone > 3) screenRegistry().tutorialStep(6);
    fightOver();
  }
  if (death.readyForBoss) {
    screenRegistry().tutorialStep(4);
    offerBoss();
  } else {
    if (auto* b = bossButton.get()) b->isVisible = false;
    if (auto* d = sd.uiLevelProgress.get()) d->isVisible = true;
  }
  if (auto* up = upgradePanel(); up && shown(up)) up->updateClassRow();
  if (auto* d = sd.uiLevelProgress.get()) d->update(mngLevel.progress);
  if (auto* f = sd.uiZoneIndicator.get()) f->update(death.zone);
}

void GScene::startBossFight() {
  if (auto* bar = sd.monsterHp.get()) bar->isVisible = false;
  if (auto* m = sd.monster.get()) {
    m->remove();
    m->respawn(true);
  }
  if (auto* b = bossButton.get()) b->isVisible = false;
  if (auto* t = sd.bossTimer.get()) {
    t->isVisible = true;
    t->setText(getTime(0, 1));
  }
  timers.boss = battleRules::startBossFight();
  if (auto* t = sd.bossTimer.get()) t->setText(getTime(timers.boss / 1000, 1));
  sfx::playSound("sBossButton");
  sfx::loadMusic("boss_fight_1");
  sfx::playMusic();
}

void GScene::loseBossFight() {
  sfx::playSound("sLose");
  sfx::stopMusic();
  if (auto* bar = sd.monsterHp.get()) bar->isVisible = false;
  if (auto* t = sd.bossTimer.get()) t->isVisible = false;
  if (auto* d = sd.uiLevelProgress.get()) d->isVisible = true;
  if (auto* m = sd.monster.get()) {
    m->remove();
    m->respawn(false);
  }
  battleRules::loseBossFight();
  timers.boss = 0;
  if (auto* sw = bossAutoButton.get()) sw->update();
  fightOver();
}

void GScene::dispatchAdReward() {
  if (!mngAds::allowRewards) return;
  // The advert's reward is not the fight's: it waits for the fight's end.
  if (mngAds::rewardType == "bonus") {
    timers.videoAds = GB_ADS_BONUS_TIME;
    ownWindows_.open(ui.get(), isBossFight, [this] { showAdReward(); });
  } else if (mngAds::rewardType == "chest") {
    ownWindows_.open(ui.get(), isBossFight, [this] {
      // The next free chest's time is saved with the weapon, never after it.
      openWindow("openChest",
                 {.parent = ui.get(),
                  .chest = {.id = "chest_00", .chestImg = "ui_icon_chest_0", .price = 9999999999999, .pay = [] {
                              playerStats.statistic.freeChsetTime = engine::clock().wallSeconds() + 10800;
                            }}});
    });
  }
  mngAds::allowRewards = false;
}
