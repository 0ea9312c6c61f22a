// The frame loop, the only clock of play, and the application's events.
#include "engine/core/events.h"
#include "engine/services/clock.h"
#include "engine/store/kvStore.h"
#include "libs/deltaTime.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "scene/gameScene.h"
#include "src/battle/objLoot.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeakPoint.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/dailyKeys.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/storeRead.h"
#include "src/model/tapRules.h"
#include "src/ui/mngAds.h"
#include "src/ui/sfx.h"
#include "src/ui/uiButtonQuest.h"
#include "src/ui/uiClassPowerBar.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiVideoAdsButton.h"

void GScene::onFrame() {
  if (!isActive) {
    detachListeners();
    return;
  }
  // Suspended time is no play time: read and dropped, as an advert's is.
  if (suspended_) {
    deltaTime.getTime();
    return;
  }
  if (mngAds::showingAd) {
    deltaTime.getTime();
    // Nor is an advert's time offline time.
    playerStats.statistic.lastLogin = engine::clock().wallSeconds();
    return;
  }
  const double dt = deltaTime.getTime();
  timers.second -= dt;
  timers.autoSave -= dt;

  auto* monster = sd.monster.get();
  // A window the game opened by itself holds the fight's clock: the player is not back yet.
  if (timers.boss > 0 && monster && monster->stats.boss && !ownWindows_.anyShown()) {
    // A boss already beaten is not lost while its death plays out.
    if (monster->stats.hp >= 1) {
      timers.boss -= dt;
      if (timers.boss < 1) {
        loseBossFight();
      } else if (auto* t = sd.bossTimer.get()) {
        t->setText(getTime(timers.boss / 1000, 1));
      }
    }
  }

  timers.autoTap -= dt;
  if (timers.autoTap <= 0) {
    if (playerStats.autoTap > 0 || playerStats.rageMode) tapStrike();
    timers.autoTap = sceneTimers::kAutoTapPeriod;
  }

  if (mngPlayerSpec.currentSpec == SPEC_DUELIST)
    if (auto* wp = sd.enemyWeakPoint.get()) wp->onTimerTick(dt);

  if (timers.second <= 0) oneSecondTick();
  if (timers.autoSave <= 0) {
    saveGame();
    timers.autoSave = GB_AUTO_SAVE_TIME;
  }

  if (timers.videoAds > 0) {
    timers.videoAds -= dt;
    if (timers.videoAds <= 0) {
      if (mngAds::adIsReady) {
        sfx::playSound("sAdAlert");
        if (auto* gift = sd.uiVideoAdsBtn.get()) gift->show();
      } else {
        mngAds::loadAD();
        timers.videoAds = sceneTimers::kAdRetry;
      }
    }
  }

  dispatchAdReward();
  if (!isActive) return;

  WeaponSlotPanel* up = upgradePanel();
  const double speed = 1 + playerStats.stats.wep_slot_speed;
  for (int s = MAX_WEAPON_SLOT; s >= 1; --s) {
    auto it = sd.weaponSlots.find(s);
    if (it == sd.weaponSlots.end()) continue;
    if (auto* slot = it->second.get()) slot->updateAttackProgress(dt * speed, up);
  }
}

void GScene::showClassLevelUp() {
  showNotification({.title = lang.getString("level_up"), .reward_icon = "skill_point", .reward_number = "+1",
                    .title_color = std::array<double, 3>{1, 0.84, 0.11}});
}

void GScene::oneSecondTick() {
  const int64_t now = engine::clock().wallSeconds();
  auto& st = playerStats.statistic;

  if (auto* up = upgradePanel(); up && shown(up)) {
    playerStats.setDps(dpsSum());
    up->updateDps();
  }
  if (auto* shop = shopPanel(); shop && shown(shop)) {
    shop->updateFreeChest();
  } else if (st.freeChsetTime - now < 0) {
    showAlert("shop");
  }
  if (st.rebirths > 2 && resources.get("skill_points") > 0 && !shown(panel("talents"))) showAlert("talents");
  if (st.rebirths > 0) {
    if (auto* q = overlay("quest"); q && shown(q)) {
      q->updateTimers();
    } else if (mngQuests.update()) {
      if (auto* qb = questButton.get()) qb->show();
    }
  }
  if (auto* mark = dailyMark.get()) {
    const double dailyAt = dailyKeys::time();
    const auto* daily = dailyRewardsButton.get();
    mark->isVisible = double(now) > dailyAt && daily && daily->isVisible;
  }
  const tapRules::SecondReport second = tapRules::secondPassed(now);
  if (second.autoTapChanged)
    if (auto* up = upgradePanel(); up && shown(up)) up->updateAutoTap();
  if (auto* bar = sd.playerEnergyBar.get(); bar && second.powerChanged) {
    // The wizard's bar follows its capacity too; the crusher's keeps the one it was made with.
    if (mngPlayerSpec.currentSpec == SPEC_WIZARD) bar->setProgres(mngPlayerSpec.curPower, mngPlayerSpec.maxPower);
    else bar->setProgres(mngPlayerSpec.curPower);
  }
  sd.tapsPerSecond = 0;
  timers.second = 1000;
}

void GScene::creditLootPiles() {
  // Piles still on screen look collected to the player: count them before they go.
  auto* holder = sd.objHolder.get();
  if (!holder) return;
  // Walks from the last child down, because removeSelf shrinks the group and would shift the piles
  // still to come. Piles already gone are skipped, so none is paid twice.
  for (int i = holder->numChildren(); i >= 1; --i) {
    auto* pile = dynamic_cast<objLoot*>(holder->child(i));
    if (!pile || pile->isGone()) continue;
    resources.add(pile->type, pile->amount);
    pile->removeSelf();
  }
  updateRes();
}

void GScene::onSystemEvent(const engine::SystemEvent& e) {
  const bool exiting = e.type == "applicationExit";
  if (e.type == "applicationSuspend") suspended_ = true;
  // On Android a suspend only stops the clock, and the piles stay on screen. Elsewhere it also
  // credits them and saves, as an exit does on every platform; crediting comes first so that the
  // save holds the loot.
  const bool suspending = e.type == "applicationSuspend" && !engine::platform().android;
  if (exiting || suspending) {
    creditLootPiles();
    persist::saveAndFlush();
  } else if (e.type == "applicationResume") {
    suspended_ = false;
    deltaTime.getTime();  // the time away counts for nothing in play
    showOfflineRewards();
  }
}
