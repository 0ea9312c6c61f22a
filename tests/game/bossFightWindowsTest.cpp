// Windows the game opens by itself and a running boss fight: they wait for the fight's
// end, and while one is on screen the boss timer stands still.
#include "gameFixture.h"
#include "src/model/gameGlobals.h"
#include "src/windows/uiWIndowOfflineRewards.h"
#include "src/windows/uiWindowAdReward.h"

namespace {

class BossFightWindowsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    useRealWindows({"offlineRewards", "adReward"});
  }
  template <class W>
  W* window() const {
    auto* ui = sceneParts(scene()).ui.get();
    for (int i = 1; i <= ui->numChildren(); ++i)
      if (auto* w = dynamic_cast<W*>(ui->child(i)); w && !w->isGone()) return w;
    return nullptr;
  }
  std::string bossTimer() const { return sceneParts(scene()).sd.bossTimer->text(); }
  // A boss fight that has run for a while.
  void fight() {
    mngLevel.changeLevel(1, 11);
    scene()->startBossFight();
    waitForMonster();
    h.advance(2500);
    ASSERT_TRUE(isBossFight);
  }
  void winTheFight() {
    scene()->applyHit(monster()->stats.hp + 1);
    h.advance(400);
    ASSERT_FALSE(isBossFight);
  }
};

}  // namespace

// Away in the middle of a boss fight: back in the fight at once, its timer showing what
// it showed when the game went away, no window over it. Over a minute away, the offline
// window opens when the fight is over and pays the absence, not the fight's seconds;
// twenty seconds pay nothing.
TEST_F(BossFightWindowsTest, AnAbsenceInABossFightWaitsForTheFightsEnd) {
  startToGame();
  for (const int away : {61, 20}) {
    SCOPED_TRACE(away);
    fight();
    const std::string atSuspend = bossTimer();
    const double left = sceneParts(scene()).timers.boss;
    h.suspend();
    h.advance(away * 1000);
    h.resume();
    h.advance(20);
    EXPECT_EQ(window<uiWIndowOfflineRewards>(), nullptr) << "a window over the fight";
    EXPECT_EQ(bossTimer(), atSuspend);
    EXPECT_NEAR(sceneParts(scene()).timers.boss, left - 20, 20);
    // The fight goes on.
    h.advance(3000);
    EXPECT_NE(bossTimer(), atSuspend);
    EXPECT_NEAR(sceneParts(scene()).timers.boss, left - 3020, 40);
    EXPECT_EQ(window<uiWIndowOfflineRewards>(), nullptr);

    winTheFight();
    auto* w = window<uiWIndowOfflineRewards>();
    if (away < 60) {
      EXPECT_EQ(w, nullptr);
    } else {
      ASSERT_NE(w, nullptr) << "the absence is offered once the fight is over";
      EXPECT_GE(w->rewards.time, away);
      EXPECT_LE(w->rewards.time, away + 1) << "the fight's seconds are no absence";
      // The tap closes and frees the window: what it pays is read before.
      const double gold = resources.get("gold") + w->rewards.gold;
      h.advance(uiWindowBase::kMinAppearMs);
      ASSERT_TRUE(h.tap("offlineCollect"));
      EXPECT_EQ(resources.get("gold"), gold);
    }
  }
}

// An offline window already open when a boss fight starts under it (as an automatic
// fight does): the fight's clock waits for the window to go.
TEST_F(BossFightWindowsTest, TheBossTimerStandsStillUnderAWindowTheGameOpened) {
  startToGame();
  waitForMonster();
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 3600;
  scene()->showOfflineRewards();
  ASSERT_NE(window<uiWIndowOfflineRewards>(), nullptr);
  mngLevel.changeLevel(1, 11);
  scene()->startBossFight();
  waitForMonster();
  const std::string shown = bossTimer();
  const double left = sceneParts(scene()).timers.boss;
  h.advance(5000);
  EXPECT_EQ(sceneParts(scene()).timers.boss, left);
  EXPECT_EQ(bossTimer(), shown);
  ASSERT_TRUE(h.tap("offlineCollect"));
  h.advance(2000);
  EXPECT_NEAR(sceneParts(scene()).timers.boss, left - 2000, 20);
  EXPECT_NE(bossTimer(), shown);
}

// An advert watched in the middle of a fight: its reward window waits for the fight's
// end, here a lost one.
TEST_F(BossFightWindowsTest, AnAdvertsRewardWaitsForTheFightsEnd) {
  startToGame();
  fight();
  mngAds::rewardType = "bonus";
  mngAds::allowRewards = true;
  h.advance(100);
  EXPECT_EQ(window<uiWindowAdReward>(), nullptr) << "a window over the fight";
  EXPECT_FALSE(mngAds::allowRewards) << "taken once";
  const double left = sceneParts(scene()).timers.boss;
  h.advance(1000);
  EXPECT_NEAR(sceneParts(scene()).timers.boss, left - 1000, 20) << "the fight goes on";
  sceneParts(scene()).timers.boss = 50;
  h.advance(100);
  ASSERT_FALSE(isBossFight) << "lost";
  EXPECT_NE(window<uiWindowAdReward>(), nullptr);
}
