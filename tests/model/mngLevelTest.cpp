/*
 * Tests which monsters and boss a zone offers, how kills lead to the boss and how the zone is
 * stored. changeLevel is the centre: it draws three kinds from the zone's roster and a boss, and
 * resets the counters. As the draws are random, several tests repeat them thousands of times and
 * compare the frequencies with a tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "libs/quenlith.h"
#include "model/storeFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/tables.h"

namespace {

class Zones : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    // A fixed seed gives the same draws on each run, so the frequency checks cannot fail by chance
    // now and then.
    seedRandom(2024);
    mngLevel = MngLevel();
  }
};

TEST_F(Zones, RosterByZone) {
  struct Case {
    int zone;
    size_t kinds;
    const char* first;
  };
  // The pairs 5 and 6, 20 and 21, and 110 and 111 sit on either side of a change of roster. From
  // 111 on, all 17 kinds are offered without an upper limit.
  const Case cases[] = {
      {1, 4, "monster_1"},   {5, 4, "monster_1"},    {6, 4, "monster_9"},    {20, 4, "monster_3"},
      {21, 5, "monster_5"},  {50, 4, "monster_9"},   {100, 5, "monster_8"},  {101, 5, "monster_15"},
      {110, 5, "monster_15"}, {111, 17, "monster_1"}, {5000, 17, "monster_1"},
  };
  for (const auto& c : cases) {
    const auto kinds = MngLevel::rosterFor(c.zone);
    ASSERT_EQ(kinds.size(), c.kinds) << "zone " << c.zone;
    EXPECT_EQ(kinds.front(), c.first) << "zone " << c.zone;
  }
  EXPECT_EQ(MngLevel::rosterFor(111).back(), "monster_17");
}

TEST_F(Zones, RosterRowsCoverEveryZoneWithKnownKinds) {
  int next = 1;
  for (const auto& row : MngLevel::roster()) {
    EXPECT_EQ(row.first, next);
    // Each row must start right after the previous one ends, which rules out gaps and overlaps;
    // ending at 111 means the last row closes with zone 110.
    next = row.last + 1;
    // Entering a zone draws three different kinds, so a shorter row could not fill the list.
    EXPECT_GE(row.monsters.size(), 3u);
    std::set<std::string_view> unique(row.monsters.begin(), row.monsters.end());
    EXPECT_EQ(unique.size(), row.monsters.size());
    for (auto kind : row.monsters) EXPECT_NE(getMonsterDef(kind), nullptr) << kind;
  }
  EXPECT_EQ(next, 111);
}

TEST_F(Zones, EnteringDrawsThreeDifferentKindsAndABoss) {
  for (int zone : {1, 3, 8, 25, 77, 105, 111, 5000}) {
    const auto kinds = MngLevel::rosterFor(zone);
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
      mngLevel.changeLevel(zone);
      ASSERT_EQ(mngLevel.monsterList.size(), 3u);
      std::set<std::string> unique(mngLevel.monsterList.begin(), mngLevel.monsterList.end());
      ASSERT_EQ(unique.size(), 3u) << "zone " << zone;
      for (const auto& k : mngLevel.monsterList) {
        ASSERT_NE(std::find(kinds.begin(), kinds.end(), k), kinds.end()) << k;
        seen.insert(k);
      }
      // rfind with position 0 can only match at the start, so this tests for the prefix.
      ASSERT_EQ(mngLevel.boss.rfind("boss_", 0), 0u);
      ASSERT_NE(getMonsterDef(mngLevel.boss), nullptr) << mngLevel.boss;
    }
    EXPECT_EQ(seen.size(), kinds.size()) << "zone " << zone << ": every kind is offered sometimes";
  }
}

TEST_F(Zones, PositionsAreDrawnUniformly) {
  // Each of the 17 kinds should lead the list about 1/17 of the time, the first
  // and last included (a half-weight end roll would give them about 1/32).
  std::map<std::string, int> lead;
  const int n = 17000;
  for (int i = 0; i < n; ++i) {
    mngLevel.changeLevel(200);
    ++lead[mngLevel.monsterList[0]];
  }
  // 1/17 is about 0.059, so 0.044 to 0.074 passes, and the 0.031 of a half-weight end would not.
  for (int k = 1; k <= 17; ++k)
    EXPECT_NEAR(lead["monster_" + std::to_string(k)] / double(n), 1.0 / 17, 0.015) << k;
}

TEST_F(Zones, BossEndsAreHalfAsLikely) {
  std::map<std::string, int> count;
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    mngLevel.changeLevel(4);
    ++count[mngLevel.boss];
  }
  // Unlike monsters, bosses are not drawn evenly: two ends at 1/8 and three middle ones at 1/4 add
  // up to 1.
  EXPECT_NEAR(count["boss_1"] / double(n), 0.125, 0.01);
  EXPECT_NEAR(count["boss_5"] / double(n), 0.125, 0.01);
  for (const char* b : {"boss_2", "boss_3", "boss_4"}) EXPECT_NEAR(count[b] / double(n), 0.25, 0.012) << b;
}

TEST_F(Zones, BossIsReadyFromTheEleventhKill) {
  mngLevel.changeLevel(3);
  // Ten kills fill progress up to progressMax, but the boss needs one more than that.
  for (int i = 0; i < 10; ++i) mngLevel.addProgress();
  EXPECT_EQ(mngLevel.progress, 10);
  EXPECT_FALSE(mngLevel.readyForBoss());
  mngLevel.addProgress();
  EXPECT_TRUE(mngLevel.readyForBoss());
}

TEST_F(Zones, EnteringResetsCountersButKeepsAGivenKillCount) {
  mngLevel.changeLevel(9);
  mngLevel.mimicTimer = GB_MIMC_DELAY;
  mngLevel.progress = 7;
  // Entering the same zone again counts as a new entry and clears the 7 kills. Only an explicit
  // second argument, as in the 6 below, sets a starting count.
  mngLevel.changeLevel(9);
  EXPECT_EQ(mngLevel.mimicTimer, 10);
  EXPECT_EQ(mngLevel.progress, 0);
  EXPECT_EQ(mngLevel.progressMax, 10);
  mngLevel.changeLevel(12, 6);
  EXPECT_EQ(mngLevel.currentLevel, 12);
  EXPECT_EQ(mngLevel.progress, 6);
}

TEST_F(Zones, InitAndRebirthUseTheStore) {
  auto& st = engine::store();
  st.set("pldat_s.json", "cur_zone", 42);
  st.set("pldat_s.json", "cur_zone_progress", 8);
  mngLevel.init();
  EXPECT_EQ(mngLevel.currentLevel, 42);
  EXPECT_EQ(mngLevel.progress, 8);
  EXPECT_EQ(mngLevel.rosterFor(42).front(), "monster_9");

  mngLevel.rebirthReset();
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(mngLevel.progress, 0);
  EXPECT_EQ(*st.get("pldat_s.json", "cur_zone"), 1);
  EXPECT_TRUE(st.hasPendingWrites());
}

TEST_F(Zones, InitWithDamagedNumbersStartsInZoneOne) {
  auto& st = engine::store();
  // NaN has no defined conversion to int in C++, so init has to reject it before any cast.
  st.set("pldat_s.json", "cur_zone", std::numeric_limits<double>::quiet_NaN());
  st.set("pldat_s.json", "cur_zone_progress", "three");
  mngLevel.init();
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(mngLevel.progress, 0);
}

}  // namespace
