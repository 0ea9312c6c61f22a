// The game under a real player's hands: quick double taps, a second finger, windows
// that open while the row of main buttons is brought to the front.
#include <functional>

#include "engine/core/contentArea.h"
#include "src/model/gameGlobals.h"

#include "engine/services/scriptedAds.h"
#include "gameFixture.h"
#include "src/battle/objWeapon.h"
#include "src/model/mngPlayerSpec.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/screens/uiTabWeaponSlot.h"
#include "src/ui/uiAchievementPopup.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/uiLevelProgress.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiVideoAdsButton.h"
#include "src/windows/uiWIndowOfflineRewards.h"

class PlayerHandsTest : public GameTest {
 protected:
  // The real windows behind the scene's makers; the others stay recorded.
  void useRealWindows() {
    GameTest::useRealWindows({"offlineRewards", "rebirth", "adReward"});
  }
  uiScreenUpgrade* upgrade() const { return dynamic_cast<uiScreenUpgrade*>(scene()->panel("upgrade")); }
  // Scrolls the upgrade list until the row lies in the middle of its view.
  void bringIntoView(engine::DisplayObject* row) {
    auto* list = upgrade()->holder();
    list->scrollToPosition(0, -(row->y - list->viewHeight() / 2), 0);
    h.advance(20);
  }
  // The offline windows open in the heads-up layer.
  int offlineWindows() const {
    int n = 0;
    auto* ui = sceneParts(scene()).ui.get();
    for (int i = 1; i <= ui->numChildren(); ++i)
      if (auto* w = dynamic_cast<uiWIndowOfflineRewards*>(ui->child(i)); w && !w->isGone()) ++n;
    return n;
  }
  engine::Point centreOf(const std::string& name) const {
    auto* o = h.find(name);
    if (!o) return {-1, -1};
    const auto b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }

  // A second tap that comes while a window is still appearing, and a finger put down
  // then, press nothing in it; once it has appeared the same tap works.
  void checkDoubleTap(const std::function<void()>& open, const std::string& target,
                      const std::function<bool()>& acted) {
    startToGame();
    useRealWindows();
    waitForMonster();
    open();
    ASSERT_NE(h.find(target), nullptr) << "the window opened";
    const auto at = centreOf(target);
    h.advance(120);
    h.tap(at.x, at.y);  // the double tap's second half
    h.advance(30);
    EXPECT_FALSE(acted());
    // A finger put down while it appears and lifted after: still nothing.
    h.touchBegan(at.x, at.y);
    h.advance(400);
    h.touchEnded(at.x, at.y);
    h.advance(30);
    EXPECT_FALSE(acted());
    ASSERT_NE(h.find(target), nullptr);
    // Now it has appeared: the same tap works.
    h.tap(at.x, at.y);
    h.advance(30);
    EXPECT_TRUE(acted());
  }
};

TEST_F(PlayerHandsTest, ADoubleTapOnTheNewWorldRowDoesNotEnterIt) {
  checkDoubleTap(
      [this] {
        mngLevel.changeLevel(50);
        playerStats.statistic.rebirths = 1;
        upgrade()->checkForUnlcoks();
        scene()->showScreen("upgrade", true, true);
        const auto& tabs = upgrade()->tabs;
        for (size_t i = 0; i < tabs.size(); ++i)
          if (tabs[i]->id == "rebirth") {
            bringIntoView(tabs[i].get());
            ASSERT_TRUE(h.tap("upg_buy_" + std::to_string(i + 1)));
          }
      },
      "rebirthEnter", [this] { return !scene() || !sceneParts(scene()).isActive; });
}

TEST_F(PlayerHandsTest, ADoubleTapOnASlotFrameChoosesNoCard) {
  checkDoubleTap(
      [this] {
        mngLevel.changeLevel(4);
        playerStats.upgradeWeaponLevel("sword_05");
        upgrade()->checkForUnlcoks();
        upgrade()->update();
        auto* row = upgrade()->wepTabs[1].get();
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(row->unlocked);
        bringIntoView(row);
        const auto at = row->iconBg->parent()->localToContent(row->iconBg->x, row->iconBg->y);
        h.tap(at.x, at.y);
        ASSERT_NE(h.find("slotSelectDim"), nullptr) << at.x << " " << at.y;
      },
      "slotCard_sword_05", [] { return playerStats.slotWeapon(1) && *playerStats.slotWeapon(1) == "sword_05"; });
}

// A finger that was already down when a window opened presses nothing in it when it
// is lifted, however long after; the next touch does.
TEST_F(PlayerHandsTest, ATouchThatBeganBeforeTheWindowOpenedPressesNothing) {
  startToGame();
  waitForMonster();
  int applied = 0;
  const float cw = engine::contentArea().width, ch = engine::contentArea().height;
  auto* scn = scene();
  engine::Handle<uiBaseWindowModal> dialog;
  // The finger lands on the battle first; the dialog opens under it.
  const auto probe = uiBaseWindowModal::create({.parent = scn, .x = cw / 2, .y = ch / 2});
  const auto b = probe->buttonApply->contentBounds();
  const engine::Point at{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  probe->removeSelf();
  h.touchBegan(at.x, at.y);
  dialog = uiBaseWindowModal::create({.parent = scn, .x = cw / 2, .y = ch / 2, .onApply = [&] { ++applied; }});
  h.advance(600);
  h.touchMoved(at.x + 1, at.y);
  h.touchEnded(at.x + 1, at.y);
  EXPECT_EQ(applied, 0);
  ASSERT_NE(dialog.get(), nullptr);
  h.tap(at.x, at.y);
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(dialog.get(), nullptr);
}

// Whatever the scene brings to the front, an open window and its dim layer stay above
// the row of main buttons and every panel, and keep their touches.
TEST_F(PlayerHandsTest, AnOpenWindowStaysAboveTheMainButtonsAndThePanels) {
  startToGame();
  useRealWindows();
  waitForMonster();
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 3600;
  scene()->showOfflineRewards();
  auto* win = dynamic_cast<uiWIndowOfflineRewards*>(h.find("offlineDim")->parent());
  ASSERT_NE(win, nullptr);
  h.advance(uiWindowBase::kMinAppearMs);
  auto* ui = sceneParts(scene()).ui.get();
  auto* buttons = sceneParts(scene()).sd.uiMainButtons.get();
  // As the class choice does, and as a main button does.
  for (const char* name : {"upgrade", "shop", "collection"}) {
    SCOPED_TRACE(name);
    scene()->showScreen(name, false, true);
    auto* panel = scene()->panel(name);
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(ui->childIndex(win), ui->childIndex(buttons));
    EXPECT_GT(ui->childIndex(win), ui->childIndex(panel));
    EXPECT_GT(ui->childIndex(buttons), ui->childIndex(panel)) << "the row stays in front of the panels";
  }
  // A main button under the dim layer does nothing.
  const std::string before = sceneParts(scene()).sd.currentScreen;
  auto* shop = buttons->button("shop");
  const auto p = shop->parent()->localToContent(shop->x, shop->y);
  h.tap(p.x, p.y);
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, before);
  ASSERT_TRUE(h.tap("offlineCollect"));
  EXPECT_EQ(h.find("offlineDim"), nullptr);
}

// Ten minutes suspended in the middle of a boss fight come back as one long frame:
// it counts for nothing, the fight, the advert offer and the autosave go on where they
// stood. A long frame in play still counts whole, and once.
TEST_F(PlayerHandsTest, TimeSuspendedCountsForNothing) {
  startToGame();
  mngLevel.changeLevel(1, 11);
  scene()->startBossFight();
  waitForMonster();
  ASSERT_TRUE(isBossFight);
  sceneParts(scene()).timers.boss = 29500;
  const sceneTimers before = sceneParts(scene()).timers;
  h.suspend();
  longFrame(600000);
  h.resume();
  h.advance(100);
  EXPECT_TRUE(isBossFight);
  EXPECT_TRUE(monster()->stats.boss);
  EXPECT_NEAR(sceneParts(scene()).timers.boss, before.boss - 100, 20);
  EXPECT_NEAR(sceneParts(scene()).timers.videoAds, before.videoAds - 100, 20);
  EXPECT_FALSE(sceneParts(scene()).sd.uiVideoAdsBtn->isVisible) << "no advert offer";
  EXPECT_NEAR(sceneParts(scene()).timers.autoSave, before.autoSave - 100, 20);

  const double boss = sceneParts(scene()).timers.boss;
  longFrame(3000);
  EXPECT_EQ(sceneParts(scene()).timers.boss, boss - 3000);
  EXPECT_EQ(sceneParts(scene()).timers.second, 1000) << "one frame, one tick";
}

// A rebirth in rage ends the rage: with the wizard chosen next, no automatic strike
// comes without auto-tap time, and the slot speed has no rage in it.
TEST_F(PlayerHandsTest, ARebirthEndsTheCrushersRage) {
  startToGame();
  mngPlayerSpec.currentSpec = SPEC_CRUSHER;
  playerStats.statistic.rebirths = 2;
  playerStats.autoTap = 0;
  playerStats.setRageMode(true);
  ASSERT_GE(playerStats.stats.wep_slot_speed, 6);
  scene()->makeRebirth();
  EXPECT_FALSE(playerStats.rageMode);
  h.advance(3000);
  ASSERT_EQ(engine::composer().currentName(), "scene.game");
  mngPlayerSpec.currentSpec = SPEC_WIZARD;  // as the class choice confirms it
  playerStats.updateStats();
  EXPECT_LT(playerStats.stats.wep_slot_speed, 6);
  waitForMonster();
  const double hp = monster()->stats.hp;
  h.advance(2000);
  EXPECT_EQ(monster()->stats.hp, hp) << "no automatic strikes";
}

// An hour away pays once: a resume before the first tick of the visit opens no second
// window while the first is open, nor after it was collected.
TEST_F(PlayerHandsTest, AnAbsencePaysOnce) {
  startToGame();
  useRealWindows();
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 3600;
  saveGame();
  scene()->onGameDataReset();
  // Into the next visit, up to its show phase and no further: no tick yet.
  for (int i = 0; i < 400 && !(scene() && sceneParts(scene()).isActive && engine::composer().currentName() == "scene.game"); ++i)
    h.advance(10);
  ASSERT_TRUE(scene() && sceneParts(scene()).isActive);
  ASSERT_EQ(offlineWindows(), 1);
  const double gold = resources.get("gold");
  h.suspend();
  h.resume();
  EXPECT_EQ(offlineWindows(), 1) << "one window at a time";
  h.advance(700);  // the loading screen has gone; the first tick comes 1 s after it
  ASSERT_TRUE(h.tap("offlineCollect"));
  const double paid = resources.get("gold") - gold;
  EXPECT_GT(paid, 0);
  h.suspend();
  h.resume();
  h.advance(uiWindowBase::kMinAppearMs);
  EXPECT_EQ(offlineWindows(), 0) << "the hour is paid";
  h.tap("offlineCollect");
  EXPECT_EQ(resources.get("gold") - gold, paid);
}

// Seventy seconds of advert are no absence: the resume that follows pays nothing.
TEST_F(PlayerHandsTest, AdvertTimeIsNoOfflineTime) {
  engine::setAds(std::make_unique<engine::ScriptedAds>(engine::ScriptedAds::Script{.showMs = 70000}));
  startToGame();
  for (int i = 0; i < 100 && !mngAds::isLoaded(); ++i) h.advance(100);
  ASSERT_TRUE(mngAds::isLoaded());
  mngAds::rewardType = "chest";
  mngAds::showRewardedVideo();
  h.advance(100);
  ASSERT_TRUE(mngAds::showingAd);
  h.advance(70000);
  h.advance(mngAds::kUnfreezeMs + 100);
  ASSERT_FALSE(mngAds::showingAd);
  h.suspend();
  h.resume();
  EXPECT_EQ(std::count(opened.windows.begin(), opened.windows.end(), "offline"), 0);
}

// Gem piles still falling when the new world starts are the player's: credited as at
// exit, on top of the rebirth's own gems.
TEST_F(PlayerHandsTest, GemsInFlightAreCreditedAtARebirth) {
  startToGame();
  waitForMonster();
  scene()->dropGems(10);
  int piles = 0;
  ASSERT_EQ(lootOnScreen("gems", &piles), 10);
  ASSERT_GT(piles, 0);
  const double gems = resources.get("gems");
  const double rebirth = playerStats.getRebirtRewards().gems;
  scene()->makeRebirth();
  EXPECT_EQ(resources.get("gems"), gems + 10 + rebirth);
}

// A weapon swap in the middle of a swing stops the swing's trail with the old picture.
TEST_F(PlayerHandsTest, AWeaponSwapMidSwingStopsTheTrail) {
  startToGame();
  waitForMonster();
  auto* w = sceneParts(scene()).sd.weapon.get();
  ASSERT_NE(w, nullptr);
  w->attack({300, 400});
  h.advance(50);
  ASSERT_EQ(w->emitter->state(), engine::ParticleEmitter::State::Playing);
  w->swapSkin();
  h.advance(1000);
  EXPECT_EQ(w->emitter->state(), engine::ParticleEmitter::State::Stopped);
}

// With a bottom safe-area inset the bar stands on the full visible height less half
// the inset, so its captions stay clear of the screen's edge.
TEST_F(PlayerHandsTest, TheBottomBarKeepsClearOfTheBottomInset) {
  auto& area = engine::contentArea();
  const auto saved = area.safe;
  area.safe.bottom = 34;
  startToGame();
  auto* bar = sceneParts(scene()).sd.uiMainButtons.get();
  ASSERT_NE(bar, nullptr);
  const float bottom = area.visible().yMax;
  EXPECT_NEAR(bar->y + 0.5f * bar->barHeight, bottom - 17, 0.05) << "the bar image ends there";
  for (const char* id : uiMainButtons::kIds) {
    auto* b = bar->button(id);
    ASSERT_NE(b, nullptr);
    EXPECT_LT(b->txt->contentBounds().yMax, bottom - 17) << id;
  }
  area.safe = saved;
}

// A save at zone 5 with its eleven kills: the boss button is there when the scene starts.
TEST_F(PlayerHandsTest, AZoneReadyForItsBossShowsTheButtonOnEntry) {
  startToGame();
  mngLevel.changeLevel(5, 11);
  ASSERT_TRUE(mngLevel.readyForBoss());
  reenter();
  ASSERT_TRUE(mngLevel.readyForBoss());
  EXPECT_TRUE(sceneParts(scene()).bossButton->isVisible);
  EXPECT_FALSE(sceneParts(scene()).sd.uiLevelProgress->isVisible);
  EXPECT_FALSE(isBossFight);
}

// A banner cut off by leaving the scene waits while the loading screen is up, then
// shows in full in the new scene.
TEST_F(PlayerHandsTest, ACutOffBannerWaitsForTheLoadingScreenToGo) {
  startToGame();
  uiAchievementPopup::show({.name = "cut off"});
  h.advance(1000);
  ASSERT_NE(uiAchievementPopup::current(), nullptr);
  saveGame();
  scene()->onGameDataReset();
  bool sawLoading = false;
  for (int t = 0; t < 4000; t += 16) {
    if (uiLoadingScreen::screen()) {
      sawLoading = true;
      EXPECT_EQ(uiAchievementPopup::current(), nullptr) << "at " << t << " ms";
    }
    h.advance(16);
  }
  ASSERT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_TRUE(sawLoading);
  EXPECT_FALSE(uiLoadingScreen::screen());
  ASSERT_NE(uiAchievementPopup::current(), nullptr) << "shown in the new scene";
  EXPECT_TRUE(uiAchievementPopup::queue().empty());
}
