#include <gtest/gtest.h>

#include "libs/quenlith.h"
#include "persistFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/tapRules.h"
#include "trackQuest.h"

namespace {

class TapRulesTest : public LoadedSaveTest {
 protected:
  static void playClass(int spec, double power) {
    mngPlayerSpec.currentSpec = spec;
    mngPlayerSpec.updateSpecStats(0);
    mngPlayerSpec.curPower = power;
  }
};

TEST_F(TapRulesTest, FiftyTapsASecondCountAndTheRestDoNot) {
  trackQuest(0, 4);
  struct Case {
    int tapsSoFar;
    bool counts;
  } cases[] = {{0, true}, {1, true}, {MAX_TAP_PER_SECOND - 1, true}, {MAX_TAP_PER_SECOND, false},
               {MAX_TAP_PER_SECOND + 7, false}};
  double counted = 0;
  for (const auto& c : cases) {
    tappedOnMonster = false;
    EXPECT_EQ(tapRules::tapCounts(c.tapsSoFar), c.counts) << c.tapsSoFar;
    EXPECT_EQ(tappedOnMonster, c.counts) << "an ignored tap leaves the second untapped";
    counted += c.counts ? 1 : 0;
    EXPECT_EQ(mngQuests.quests[0].progress, counted) << c.tapsSoFar;
  }
}

TEST_F(TapRulesTest, DoubleAndGoldHitsFollowTheirChances) {
  const MonsterStats m{.hp = 50, .hpMax = 50, .coins = 40};
  playerStats.stats.gold_bonus = 2;
  struct Case {
    double chance;
    int expected;  // of 400 rolls
    int slack;
  } cases[] = {{0, 0, 0}, {100, 400, 0}, {25, 100, 40}};
  for (const auto& c : cases) {
    playerStats.stats.double_hit = playerStats.stats.gold_hit = c.chance;
    seedRandom(3);
    int doubles = 0, golds = 0;
    for (int i = 0; i < 400; ++i) {
      doubles += tapRules::rollDoubleHit() ? 1 : 0;
      const double gold = tapRules::rollGoldHit(m);
      if (gold == 0) continue;
      ++golds;
      EXPECT_DOUBLE_EQ(gold, 40 * 2 * 0.05) << "a twentieth of the monster's gold, with the bonus";
    }
    EXPECT_NEAR(doubles, c.expected, c.slack) << c.chance;
    EXPECT_NEAR(golds, c.expected, c.slack) << c.chance;
  }
}

TEST_F(TapRulesTest, TheWizardsTapsBuildPowerUpToItsCapacity) {
  playClass(SPEC_WIZARD, 0);
  EXPECT_TRUE(tapRules::tapStruck());
  EXPECT_EQ(mngPlayerSpec.curPower, 1);
  mngPlayerSpec.curPower = mngPlayerSpec.maxPower;
  tapRules::tapStruck();
  EXPECT_EQ(mngPlayerSpec.curPower, mngPlayerSpec.maxPower);
  EXPECT_FALSE(tapRules::hitLanded().powerChanged) << "hits build only the crusher's power";

  for (int spec : {SPEC_NONE, SPEC_DUELIST, SPEC_CRUSHER}) {
    playClass(spec, 0);
    EXPECT_FALSE(tapRules::tapStruck()) << spec;
    EXPECT_EQ(mngPlayerSpec.curPower, 0) << spec;
  }
}

TEST_F(TapRulesTest, ACriticalHitCountsOnceForItsQuest) {
  trackQuest(0, 10);
  playerStats.lastTapIsCritical = true;
  const auto hit = tapRules::hitLanded();
  EXPECT_TRUE(hit.critical);
  EXPECT_FALSE(playerStats.lastTapIsCritical) << "the next hit is judged by its own roll";
  EXPECT_EQ(mngQuests.quests[0].progress, 1);
  EXPECT_FALSE(tapRules::hitLanded().critical);
  EXPECT_EQ(mngQuests.quests[0].progress, 1);
}

TEST_F(TapRulesTest, TheCrushersHitsFillItsRageWhichBurnsASecondAtATime) {
  playClass(SPEC_CRUSHER, 0);
  const double max = mngPlayerSpec.maxPower;
  ASSERT_EQ(max, 10);
  int hits = 0;
  while (!playerStats.rageMode && hits < 1000) {
    EXPECT_TRUE(tapRules::hitLanded().powerChanged);
    ++hits;
  }
  EXPECT_EQ(hits, 80) << "an eightieth of the capacity per hit";
  EXPECT_EQ(mngPlayerSpec.curPower, max);
  EXPECT_FALSE(tapRules::hitLanded().powerChanged) << "no power builds during the rage";

  int seconds = 0;
  while (playerStats.rageMode && seconds < 100) {
    EXPECT_TRUE(tapRules::secondPassed(1000 + seconds).powerChanged);
    ++seconds;
  }
  EXPECT_EQ(seconds, 10) << "one point a second, to below one";
  EXPECT_LT(mngPlayerSpec.curPower, 1);
  EXPECT_FALSE(tapRules::secondPassed(2000).powerChanged) << "out of rage nothing burns";
}

TEST_F(TapRulesTest, TheWizardsPowerFadesFasterTheFullerItIs) {
  playClass(SPEC_WIZARD, 0);
  const double max = mngPlayerSpec.maxPower;  // 25
  struct Case {
    double share;
    double fade;
  } cases[] = {{1, 7}, {0.91, 7}, {0.9, 6}, {0.76, 6}, {0.75, 5}, {0.51, 5}, {0.5, 4}, {0.34, 4},
               {0.33, 3}, {0.08, 2}};  // the last fades to nothing, not below
  for (const auto& c : cases) {
    mngPlayerSpec.curPower = c.share * max;
    EXPECT_TRUE(tapRules::secondPassed(1000).powerChanged) << c.share;
    EXPECT_NEAR(mngPlayerSpec.curPower, c.share * max - c.fade, 1e-9) << c.share;
  }
  mngPlayerSpec.curPower = 0;
  EXPECT_FALSE(tapRules::secondPassed(1000).powerChanged);
  EXPECT_EQ(mngPlayerSpec.curPower, 0);
}

TEST_F(TapRulesTest, ASecondRunsTheClocksDownAndCountsThePlayTime) {
  trackQuest(0, 3);
  trackQuest(1, 5);
  const double played = mngAchievements.getAchievementInfo("play_time")->currentProgress;
  playerStats.autoTap = 2;
  mngLevel.mimicTimer = 1;

  tappedOnMonster = true;
  auto r = tapRules::secondPassed(5000);
  EXPECT_TRUE(r.autoTapChanged);
  EXPECT_EQ(playerStats.autoTap, 1);
  EXPECT_EQ(mngLevel.mimicTimer, 0);
  EXPECT_EQ(playerStats.statistic.lastLogin, 5000);
  EXPECT_EQ(mngQuests.quests[0].progress, 1);
  EXPECT_EQ(mngQuests.quests[1].progress, 0) << "the second had a tap";
  EXPECT_FALSE(tappedOnMonster) << "the next second starts untapped";
  EXPECT_EQ(mngAchievements.getAchievementInfo("play_time")->currentProgress, played + 1);

  tapRules::secondPassed(5001);
  r = tapRules::secondPassed(5002);
  EXPECT_FALSE(r.autoTapChanged) << "the auto-tap time is out";
  EXPECT_EQ(playerStats.autoTap, 0);
  EXPECT_EQ(mngLevel.mimicTimer, 0);
  EXPECT_EQ(mngQuests.quests[0].progress, 3);
  EXPECT_EQ(mngQuests.quests[1].progress, 2) << "two seconds without a tap";
  EXPECT_EQ(playerStats.statistic.lastLogin, 5002);
}

}  // namespace
