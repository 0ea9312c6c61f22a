#include "engine/core/events.h"
#include "gameFixture.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngQuests.h"
#include "src/model/rangeRules.h"
#include "src/model/storedTimes.h"
#include "src/model/storeRead.h"

using ClockRuleTest = GameTest;

namespace {

// A run worth keeping: a later zone, gold, rebirths.
void playARun() {
  resources.set("gold", 5000);
  mngLevel.changeLevel(12, 4);
  playerStats.statistic.rebirths = 2;
  saveGame();
}

double stored(const std::string& file, const std::string& key) {
  return storeRead::number(engine::store().get(file, key), -1);
}

}  // namespace

class HeadlessRunTest : public ClockRuleTest {
 protected:
  // A scripted run: the wall clock moves with 400 s of simulated play, then the exit.
  void headlessRun(bool putOnRealClock) {
    startToGame();
    const storedTimes::Values atStart = storedTimes::read();
    playARun();
    h.advance(400000);
    ASSERT_GT(engine::clock().wallSeconds() - engine::systemWallSeconds(), 300) << "the run's clock ran ahead";
    h.exit();
    if (putOnRealClock) putSavesOnRealClock(atStart);
  }
  // The next start of the game on the same folder, on the system's clock: nothing
  // of the run in memory.
  void realClockStart() {
    h.setWallSeconds(engine::systemWallSeconds());
    engine::store().clearCache();
    persist::load();
    reenter(false);
  }
};

TEST_F(HeadlessRunTest, ARealClockStartAfterAHeadlessRunKeepsItsProgress) {
  headlessRun(true);
  EXPECT_LE(stored("pldat_s.json", "lastLogin"), engine::systemWallSeconds());
  realClockStart();
  EXPECT_EQ(mngLevel.currentLevel, 12);
  EXPECT_EQ(resources.get("gold"), 5000);
  EXPECT_EQ(playerStats.statistic.rebirths, 2);
  // The quests drawn in the run keep their whole life on the real clock.
  for (const auto& q : mngQuests.quests) EXPECT_GT(q.timeReset, engine::systemWallSeconds());
}

// Without the times put back, the same start reads the run as a clock set back.
TEST_F(HeadlessRunTest, LeftOnItsOwnClockTheRunWouldReadAsAClockSetBack) {
  headlessRun(false);
  realClockStart();
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(resources.get("gold"), 0);
}

// The run's own times that it did not change stay as they were.
TEST_F(HeadlessRunTest, TimesTheRunDidNotChangeStay) {
  startToGame();
  engine::store().set("pldat_q.json", "daily_reward_time", 1700000000, true);
  engine::store().flush();
  const storedTimes::Values atStart = storedTimes::read();
  h.advance(400000);
  h.exit();
  putSavesOnRealClock(atStart);
  EXPECT_EQ(stored("pldat_q.json", "daily_reward_time"), 1700000000);
}

// A stored last login that no clock can have reached is a broken value: the start
// reads it as now and keeps every file's progress, while a login an hour ahead is
// still a clock set back.
TEST_F(ClockRuleTest, ALastLoginNoClockReachedKeepsTheProgress) {
  const double century = static_cast<double>(rangeRules::kCentury);
  startToGame();
  playARun();
  for (const double broken : {1e300, double(engine::clock().wallSeconds()) + 3 * century}) {
    engine::store().set("pldat_s.json", "lastLogin", broken, true);
    engine::store().flush();
    engine::store().clearCache();
    persist::load();
    reenter(false);
    EXPECT_EQ(mngLevel.currentLevel, 12) << broken;
    EXPECT_EQ(resources.get("gold"), 5000) << broken;
    EXPECT_EQ(playerStats.statistic.rebirths, 2) << broken;
  }
  engine::store().set("pldat_s.json", "lastLogin", double(engine::clock().wallSeconds()) + 3600, true);
  engine::store().flush();
  engine::store().clearCache();
  persist::load();
  reenter(false);
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(resources.get("gold"), 0);
}

// A code made on a device whose clock runs a day fast, imported here: its times are
// put on this clock, so neither the import's restart nor the next start reads them as
// a clock set back, and its free chest opens after the wait it had left.
TEST_F(ClockRuleTest, AnImportedCodeFromAClockAheadKeepsItsProgress) {
  startToGame();
  const int64_t here = engine::clock().wallSeconds();
  resources.set("gold", 5000);
  mngLevel.changeLevel(55, 4);
  playerStats.statistic.max_zone = 55;
  playerStats.statistic.rebirths = 2;
  playerStats.upgrades["dmgBase"] = 9;
  playerStats.playerInventory.push_back({"sword_08", 3});
  playerStats.weaponSlots = {{1, "sword_08"}};
  // The other device: a day ahead, its free chest taken a minute ago.
  h.setWallSeconds(here + 86400);
  playerStats.statistic.lastLogin = here + 86400;
  playerStats.statistic.freeChsetTime = here + 86400 - 60 + 10800;
  const std::string code = mngPlayerData.getString();

  h.setWallSeconds(here);
  resetGameData();  // this device had a game of its own
  auto s = mngPlayerData.getData(code);
  ASSERT_TRUE(s);
  ASSERT_TRUE(mngPlayerData.loadTableToGame(*s));
  reenter();  // the import's save and restart
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "after the import" : "at the next start");
    EXPECT_EQ(mngLevel.currentLevel, 55);
    EXPECT_EQ(playerStats.statistic.max_zone, 55);
    EXPECT_EQ(resources.get("gold"), 5000);
    EXPECT_EQ(playerStats.statistic.rebirths, 2);
    EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 9);
    EXPECT_EQ(playerStats.weaponSlots, (std::map<int, std::string>{{1, "sword_08"}}));
    EXPECT_EQ(playerStats.statistic.freeChsetTime, here - 60 + 10800);
    engine::store().flush();
    engine::store().clearCache();
    persist::load();
    reenter(false);
  }
}
