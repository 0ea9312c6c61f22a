// What panels, windows and battle objects ask of the scene of play.
#include <cmath>
#include <vector>

#include "engine/core/contentArea.h"
#include "engine/core/touch.h"
#include "engine/core/scenes.h"
#include "engine/core/transitions.h"
#include "engine/services/clock.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "scene/gameScene.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeakPoint.h"
#include "src/battle/objWeapon.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/contentSize.h"
#include "src/ui/imagePreload.h"
#include "src/ui/mngAds.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBossButton.h"
#include "src/ui/uiBuffsIndicator.h"
#include "src/ui/uiLevelProgress.h"
#include "src/ui/uiMonsterHpBar.h"
#include "src/ui/uiZoneIndicator.h"
#include "src/ui/uiClassPowerBar.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiNotificationInGame.h"
#include "src/ui/uiResPanel.h"
#include "src/ui/uiWindowBase.h"
#include "src/windows/uiWindowReward.h"

namespace {

float halfUp(float v) { return std::floor(v + 0.5f); }

// An open window and its dim layer stay above the main buttons and every panel,
// whatever was brought to the front of the layer.
void windowsToFront(engine::Group* layer) {
  if (!layer) return;
  // The windows are collected first and raised afterwards, so the list of children is not being
  // walked while toFront() reorders it. Raising them in the order found keeps their order among
  // themselves.
  std::vector<std::shared_ptr<engine::DisplayObject>> open;
  for (const auto& c : layer->children())
    if (!c->isGone() && dynamic_cast<uiWindowBase*>(c.get())) open.push_back(c);
  for (const auto& w : open) w->toFront();
}

}  // namespace

// Accepts null, so the result of a lookup can be passed straight in.
bool GScene::shown(const engine::DisplayObject* o) { return o && !o->isGone() && o->isVisible; }

// The map also holds overlays and the big card, so the cast decides: an unknown name, an object
// already gone and an entry of another kind all give nullptr.
uiScreenPanel* GScene::panel(const std::string& name) const {
  auto it = screens.find(name);
  if (it == screens.end()) return nullptr;
  return dynamic_cast<uiScreenPanel*>(it->second.get());
}

uiUpgradePanel* GScene::upgradePanel() const { return dynamic_cast<uiUpgradePanel*>(panel("upgrade")); }
uiShopPanel* GScene::shopPanel() const { return dynamic_cast<uiShopPanel*>(panel("shop")); }

// The counterpart of panel() on the same map; the name of a panel gives nullptr here.
uiOverlay* GScene::overlay(const std::string& name) const {
  auto it = screens.find(name);
  if (it == screens.end()) return nullptr;
  return dynamic_cast<uiOverlay*>(it->second.get());
}

// Menu and quest open as overlays and leave sd.currentScreen alone; `expand` and `instant` have no
// effect on them. Any other name is a panel that rests at one of two heights. Asking again for the
// panel already in view switches it between the two, unless `expand` settles the height.
void GScene::showScreen(const std::string& name, std::optional<bool> expand, bool instant) {
  // With a content height of 960 and no top inset, collapsed is 528 and expanded is 69 (67.2 for
  // the bar plus 2, rounded). A smaller y means a taller panel.
  const float collapsed = halfUp(0.55f * H());
  const float expanded = halfUp(topBarBottom_ + 2);
  auto* buttons = sd.uiMainButtons.get();
  if (buttons) buttons->removeAlert(name);

  if (name == "menu" || name == "quest") {
    if (auto o = screenRegistry().overlay(name, this)) {
      screens[name] = o;
      o->toFront();
      o->isVisible = true;
      o->markOpened();
      o->update();
      o->y = H() / 2;
      o->xScale = o->yScale = 1;
    }
  } else {
    float top = collapsed;
    // The panel being left is closed and its entry dropped, so its next opening builds it anew.
    // Talents is exempt and is merely hidden further down, which keeps the one made by
    // buildHiddenScreens(). The same name is exempt too, or the switch of height could not work.
    if (sd.currentScreen != "talents" && sd.currentScreen != name) {
      if (auto* old = panel(sd.currentScreen)) {
        old->closeScreen();
        screens.erase(sd.currentScreen);
        instant = true;
      }
    }
    uiScreenPanel* p = panel(name);
    if (!p) {
      if (auto made = screenRegistry().panel(name, ui.get(), W() / 2, 0.55f * H())) {
        screens[name] = made;
        p = made.get();
      }
      instant = true;
    }
    if (p) {
      // Read before the next lines change it: when talents itself is asked for, it is hidden and
      // shown again, and the switch of height below would otherwise see the wrong state.
      const bool wasVisible = p->isVisible;
      if (auto* t = panel("talents")) t->isVisible = false;
      p->isVisible = true;
      p->update();
      if (wasVisible) {
        // Exact comparison with the resting heights: from 528 the panel goes to 69 and from 69
        // back to 528. A panel caught in the middle of its slide matches neither and ends
        // collapsed.
        if (p->y == collapsed) top = expanded;
        else if (p->y == expanded) top = collapsed;
      }
      if (expand) top = *expand ? expanded : collapsed;
      p->y = top;
      // The panel is sized for the height where it will rest, before the slide moves y away from
      // it.
      p->updateSize(top);
      if (instant) {
        if (auto* h = p->holder()) h->scrollTo("top", 1);
      } else {
        if (auto* h = p->holder()) h->scrollTo("top", 250);
        // The slide starts from the lower edge of the visible area, even for a panel that was
        // already in view.
        p->y = engine::contentArea().visible().yMax;
        engine::transitions().to(p, {.y = top, .time = 175});
      }
    }
    if (buttons) buttons->moveGlow(name);
    // Set last, because the closing step above needs the name of the panel being left.
    sd.currentScreen = name;
  }
  // The order matters: the buttons go above the panel just raised or made, then the open windows
  // go above the buttons.
  if (buttons) buttons->toFront();
  windowsToFront(ui.get());
}

void GScene::updateRes() {
  if (auto* g = sd.uiResGold.get()) g->update();
  if (auto* g = sd.uiResGems.get()) g->update();
  // Panels that are hidden or not built are skipped; showScreen() updates a panel when it brings
  // it into view.
  for (const char* n : {"collection", "shop", "upgrade", "talents"})
    if (auto* p = panel(n); p && shown(p)) p->update();
  // The balance is tested at every refresh and not just when it crosses the mark, so the step is
  // requested again for as long as 28 gold or more is held.
  if (resources.get("gold") >= 28) screenRegistry().tutorialStep(3);
  if (resources.get("gems") >= 60) screenRegistry().tutorialStep(7);
}

void GScene::addSpecRes() {
  auto* hud = ui.get();
  if (!hud) return;
  // Below the top bar by 0.4 of the bar's height: at a content height of 960 without inset the bar
  // ends at 67.2 and y is 94.08. buildHud() must have set topBarBottom_ before this.
  const float y = topBarBottom_ + 0.4f * (topBarBottom_ - float(topInset));
  switch (mngPlayerSpec.currentSpec) {
    case SPEC_WIZARD: {
      auto bar = uiProgressBarWizard::create({.parent = hud, .x = W() / 2, .y = y, .max = mngPlayerSpec.maxPower});
      bar->setProgres(mngPlayerSpec.curPower);
      bar->toBack();
      sd.playerEnergyBar = bar;
      break;
    }
    case SPEC_DUELIST: {
      // The weak point is tied to the monster at its creation, so build() makes the monster before
      // it calls addSpecRes().
      auto wp = objWeakPoint::create({.parent = hud, .monster = sd.monster.get()});
      wp->toBack();
      sd.enemyWeakPoint = wp;
      break;
    }
    case SPEC_CRUSHER: {
      auto bar = uiProgressBarCrusher::create({.parent = hud, .x = W() / 2, .y = y, .max = mngPlayerSpec.maxPower});
      bar->setProgres(mngPlayerSpec.curPower);
      bar->toBack();
      sd.playerEnergyBar = bar;
      break;
    }
    default:
      break;
  }
}

objMonster* GScene::monster() const { return sd.monster.get(); }
engine::Group* GScene::lootHolder() const { return sd.objHolder.get(); }
uiBossButton* GScene::bossButtonView() const { return bossButton.get(); }

void GScene::showRewardScreen(const RewardScreenOptions& o) {
  auto made = openWindow("reward", {.parent = this, .reward = o});
  auto* window = dynamic_cast<uiWindowReward*>(made.get());
  engine::DisplayObject* claim = window ? window->buttonClose.get() : nullptr;
  if (claim && playerStats.statistic.tutorial_step == 5 && o.rewardType == "wep") {
    claim->addTouchListener([](engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) screenRegistry().tutorialStep(5);
      return true;
    });
  }
}

void GScene::rewardGems(const GemRewardRequest& r) {
  // The gems are credited and the counters refreshed before the window is made, so the window only
  // announces them. Without texts in the request, those for a defeated boss are used.
  resources.add("gems", r.amount);
  updateRes();
  showRewardScreen({.x = W() / 2, .y = H() / 2, .rewardType = "gems", .reward = convertNumber(r.amount),
                    .amount = r.amount, .title = r.title.value_or("boss_defeated"),
                    .info = r.info.value_or("boss_def_info_c")});
}

void GScene::rewardWeapon(const WeaponRewardRequest& r) {
  // The level goes up before the window exists, so the gain does not wait for the player to close
  // it.
  playerStats.upgradeWeaponLevel(r.weaponId);
  showRewardScreen({.x = W() / 2, .y = H() / 2, .rewardType = "wep", .reward = r.weaponId,
                    .title = r.title.value_or("boss_defeated"), .info = r.info.value_or("boss_def_info_w")});
}

void GScene::showOfflineRewards() {
  // The time of an advert is no absence (the frames during it keep lastLogin).
  if (mngAds::showingAd) return;
  const int64_t now = engine::clock().wallSeconds();
  auto& lastLogin = playerStats.statistic.lastLogin;
  if (now - lastLogin <= 60) return;
  if (!isBossFight) {
    ownWindows_.open(ui.get(), false, [this] { openWindow("offlineRewards", {.parent = ui.get()}); });
    return;
  }
  // The fight goes first. Saves meanwhile keep the absence's start, as an open window's do.
  if (heldAbsence_ == 0) {
    heldSince_ = lastLogin;
    persist::holdLastLogin(heldSince_);
    ownWindows_.open(ui.get(), true, [this] {
      restoreHeldAbsence();
      openWindow("offlineRewards", {.parent = ui.get()});
    });
  }
  heldAbsence_ += now - lastLogin;
  lastLogin = now;  // a second absence in the same fight counts from here
}

void GScene::restoreHeldAbsence() {
  if (heldAbsence_ <= 0) return;
  persist::releaseLastLogin(heldSince_);
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - heldAbsence_;
  heldAbsence_ = 0;
}

void GScene::fightOver() { ownWindows_.release(ui.get()); }

void GScene::showAdReward() {
  openWindow("adReward", {.parent = ui.get()});
}

void GScene::showRebirthWindow() {
  imagePreload::forRebirth();  // ready before its button can be pressed
  openWindow("rebirth", {.parent = ui.get()});
}

void GScene::showBigCollectionCard(const std::string& weaponId) {
  // The card is built shortly after the start by buildHiddenScreens(); until then the registry is
  // handed nullptr.
  auto it = screens.find("colCard");
  screenRegistry().showBigCard(it == screens.end() ? nullptr : it->second.get(), weaponId);
}

void GScene::showAlert(const std::string& buttonId) {
  if (auto* b = sd.uiMainButtons.get()) b->addAlert(buttonId);
}

void GScene::updateWeaponSlot(int slot, const std::string& weaponId) {
  // Each slot number keeps one object, made at first use and given its weapon by spawn(); later
  // calls reuse it. If the object has gone meanwhile, the empty handle leads to a new one.
  auto& entry = sd.weaponSlots[slot];
  if (!entry.get()) {
    auto* holder = sd.objHolder.get();
    if (!holder) return;
    entry = objWeaponSlot::create({.parent = holder, .x = W() / 2, .y = H() / 2, .scale = 0.28f, .screen = upgradePanel()});
  }
  entry->spawn(slot, weaponId);
  // There is no upgrade panel yet while build() restores the saved slots.
  if (auto* up = upgradePanel()) up->update();
}

void GScene::removeWeaponSlot(int slot) {
  auto it = sd.weaponSlots.find(slot);
  if (it == sd.weaponSlots.end()) return;
  // The object is taken off the display before its handle is erased, since afterwards the map
  // could no longer reach it. An unknown slot is ignored.
  if (auto* s = it->second.get()) s->removeSelf();
  sd.weaponSlots.erase(it);
}

void GScene::swapWeapon(const std::string&) {
  if (auto* w = sd.weapon.get()) w->swapSkin();
}

void GScene::updateBuffsIndicator() {
  if (auto* b = sd.uiBuffsIndicator.get()) b->update();
}

void GScene::showNotification(const NotificationRecord& n) {
  auto* hud = ui.get();
  if (!hud) return;
  const auto c = n.title_color.value_or(std::array<double, 3>{1, 1, 1});
  // The centre lies at 0.18 of the content height, which is 172.8 for 960.
  uiNotificationInGame::create({.parent = hud, .x = W() / 2, .y = H() / 2 - 0.32f * H(),
                                .title = n.title.value_or("Title"), .title_color = Color{c[0], c[1], c[2]},
                                .reward_icon = n.reward_icon, .reward_number = n.reward_number.value_or("")});
}

void GScene::makeRebirth() {
  creditLootPiles();  // gems in flight are kept; gold goes with the run anyway
  mngPlayerSpec.rebirthReset();
  // Every class state starts afresh with the next class choice.
  playerStats.setRageMode(false);
  playerStats.lastTapIsWeakPoint = false;
  mngQuests.addQuestProgress(8, 1);
  mngAchievements.addProgress("world_runner", 1);
  resources.add("gems", playerStats.getRebirtRewards().gems);
  // Leaving cancels all timers and transitions, so it has to come before gotoScene(); in the other
  // order it could cancel what the change of scene has just started.
  leaveScene();
  engine::composer().gotoScene("scene.rebirth");
}

void GScene::onGameDataReset() {
  leaveScene();
  engine::composer().gotoScene("scene.preLoad");
}

// Names are matched exactly. An unknown name and an object that no longer exists both give
// nullptr, so callers have to test the result.
engine::DisplayObject* GScene::getSDGroup(const std::string& name) {
  if (name == "objHolder") return sd.objHolder.get();
  if (name == "monster") return sd.monster.get();
  if (name == "tapZone") return sd.tapZone.get();
  if (name == "weapon") return sd.weapon.get();
  if (name == "monsterHp") return sd.monsterHp.get();
  if (name == "uiMainButtons") return sd.uiMainButtons.get();
  if (name == "uiResGold") return sd.uiResGold.get();
  if (name == "uiResGems") return sd.uiResGems.get();
  if (name == "uiLevelProgress") return sd.uiLevelProgress.get();
  if (name == "uiZoneIndicator") return sd.uiZoneIndicator.get();
  if (name == "bossTimer") return sd.bossTimer.get();
  return nullptr;
}
