#include <gtest/gtest.h>

#include <cmath>

#include "libs/quenlith.h"
#include "persistFixture.h"
#include "src/model/battleRules.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/modelEvents.h"
#include "src/model/playerStats.h"
#include "src/model/rangeRules.h"
#include "src/model/resources.h"
#include "src/model/storeRead.h"
#include "trackQuest.h"

namespace {

// A game loaded from a fresh save folder, as a first run starts.
class BattleRulesModelTest : public LoadedSaveTest {
 protected:
  static double achievement(const char* id) { return mngAchievements.getAchievementInfo(id)->currentProgress; }
  static MonsterStats regular() { return {.hp = 0, .hpMax = 100, .coins = 8}; }
  static MonsterStats boss() { return {.hp = 0, .hpMax = 900, .coins = 200, .boss = true}; }
  // The boss of `zone` beaten with the zone's kills done.
  static battleRules::DeathReport beatBoss(int zone) {
    mngLevel.changeLevel(zone, 11);
    battleRules::startBossFight();
    return battleRules::monsterDied(boss());
  }
  static double lootOf(const battleRules::DeathReport& r, const std::string& type) {
    double sum = 0;
    for (const auto& l : r.loot) sum += l.type == type ? l.amount : 0;
    return sum;
  }
};

TEST_F(BattleRulesModelTest, ARegularDeathCountsTheKillAndDropsItsGold) {
  trackQuest(0, 1);
  trackQuest(1, 9);
  playerStats.stats.gold_bonus = 1.5;
  const double hunter = achievement("monster_hunter"), mimics = achievement("mimic_hunter");

  const auto r = battleRules::monsterDied(regular());
  ASSERT_EQ(r.loot.size(), 1u);
  EXPECT_EQ(r.loot[0].type, "gold");
  EXPECT_DOUBLE_EQ(r.loot[0].amount, 8 * 1.5) << "the coins with the gold bonus";
  EXPECT_EQ(resources.get("gold"), 0) << "loot is the player's once collected";
  EXPECT_FALSE(r.bossWon);
  EXPECT_FALSE(r.reward);
  EXPECT_EQ(r.zone, 1);
  EXPECT_EQ(mngLevel.progress, 1);
  EXPECT_EQ(mngQuests.quests[0].progress, 1);
  EXPECT_EQ(mngQuests.quests[1].progress, 0) << "no mimic";
  EXPECT_EQ(achievement("monster_hunter"), hunter + 1);
  EXPECT_EQ(achievement("mimic_hunter"), mimics);
}

TEST_F(BattleRulesModelTest, TheEleventhKillMakesTheZoneReadyForItsBoss) {
  for (int kill = 1; kill <= 11; ++kill) {
    const auto r = battleRules::monsterDied(regular());
    EXPECT_EQ(r.readyForBoss, kill == 11) << kill;
    EXPECT_EQ(mngLevel.progress, kill);
  }
  EXPECT_EQ(mngLevel.currentLevel, 1) << "only the boss opens the next zone";
}

TEST_F(BattleRulesModelTest, AMimicSometimesDropsAFewGems) {
  trackQuest(0, 9);
  const double mimics = achievement("mimic_hunter");
  MonsterStats mimic = regular();
  mimic.mimic = true;
  seedRandom(7);
  int drops = 0;
  constexpr int kDeaths = 2000;
  for (int i = 0; i < kDeaths; ++i) {
    const auto r = battleRules::monsterDied(mimic);
    if (i == 0) {
      EXPECT_EQ(achievement("mimic_hunter"), mimics + 1);
    }
    ASSERT_GE(r.loot.size(), 1u);
    EXPECT_EQ(r.loot[0].type, "gold") << "the gold falls first";
    if (r.loot.size() == 1) continue;
    ++drops;
    ASSERT_EQ(r.loot.size(), 2u);
    EXPECT_EQ(r.loot[1].type, "gems");
    EXPECT_GE(r.loot[1].amount, 1);
    EXPECT_LE(r.loot[1].amount, 5);
    EXPECT_EQ(r.loot[1].amount, std::floor(r.loot[1].amount));
  }
  // One in twenty, give or take what 2000 draws allow.
  EXPECT_GT(drops, 60);
  EXPECT_LT(drops, 140);
  EXPECT_EQ(mngQuests.quests[0].progress, kDeaths);
}

TEST_F(BattleRulesModelTest, FirstRunRewardsByZone) {
  struct Case {
    int zone;
    double gems;
    const char* weapon;
  } cases[] = {{1, 25, nullptr},  {2, 0, "mace_01"}, {3, 0, nullptr},   {4, 60, nullptr},  {5, 0, nullptr},
               {6, 20, nullptr},  {8, 50, nullptr},  {10, 0, "sword_14"}, {15, 50, nullptr}, {20, 0, "axe_07"},
               {25, 50, nullptr}, {30, 75, nullptr}, {35, 80, nullptr},  {40, 100, nullptr}, {45, 100, nullptr},
               {50, 100, nullptr}, {51, 0, nullptr}, {100, 0, nullptr}};
  for (const auto& c : cases) {
    const auto r = battleRules::firstRunReward(c.zone);
    EXPECT_EQ(r.has_value(), c.gems > 0 || c.weapon) << c.zone;
    if (!r) continue;
    EXPECT_EQ(r->zone, c.zone);
    EXPECT_EQ(r->gems, c.gems) << c.zone;
    EXPECT_STREQ(r->weapon ? r->weapon : "", c.weapon ? c.weapon : "") << c.zone;
  }
}

TEST_F(BattleRulesModelTest, ABossWonInTheFirstRunGrantsItsRewardAndOpensTheNextZone) {
  playerStats.stats.gem_chance_boss = 0;
  struct Case {
    int zone;
    double gems;          // granted
    const char* weapon;   // levelled
  } cases[] = {{1, 25, nullptr}, {2, 0, "mace_01"}, {3, 0, nullptr}, {10, 0, "sword_14"}, {50, 100, nullptr}};
  for (const auto& c : cases) {
    const double gems = resources.get("gems");
    const int level = c.weapon ? playerStats.getWeaponLevel(c.weapon) : 0;
    const auto r = beatBoss(c.zone);
    EXPECT_TRUE(r.bossWon) << c.zone;
    EXPECT_FALSE(isBossFight) << c.zone;
    EXPECT_EQ(r.zone, c.zone + 1);
    EXPECT_EQ(mngLevel.currentLevel, c.zone + 1);
    EXPECT_EQ(mngLevel.progress, 0) << "a new zone starts without kills";
    EXPECT_FALSE(r.readyForBoss);
    EXPECT_EQ(resources.get("gems"), gems + c.gems) << c.zone;
    if (c.weapon) {
      EXPECT_EQ(playerStats.getWeaponLevel(c.weapon), level + 1) << c.zone;
    }
    EXPECT_EQ(r.reward.has_value(), c.gems > 0 || c.weapon) << c.zone;
    ASSERT_EQ(r.loot.size(), 1u) << "the boss's gold alone";
    EXPECT_DOUBLE_EQ(r.loot[0].amount, boss().coins * playerStats.getGoldBonus());
  }
}

TEST_F(BattleRulesModelTest, ABossWonAfterARebirthGrantsNoFixedReward) {
  playerStats.statistic.rebirths = 1;
  const double gems = resources.get("gems");
  const auto r = beatBoss(1);
  EXPECT_TRUE(r.bossWon);
  EXPECT_FALSE(r.reward);
  EXPECT_EQ(mngLevel.currentLevel, 2);
  EXPECT_EQ(resources.get("gems"), gems);
}

TEST_F(BattleRulesModelTest, ABossWonCountsForQuestsAchievementsAndTheClass) {
  trackQuest(0, 1);
  trackQuest(1, 2);
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  playerStats.stats.class_exp = 2.5;
  const double bosses = achievement("boss_hunter");
  beatBoss(6);
  EXPECT_EQ(mngQuests.quests[0].progress, 1) << "a boss is a monster too";
  EXPECT_EQ(mngQuests.quests[1].progress, 1);
  EXPECT_EQ(achievement("boss_hunter"), bosses + 1);
  EXPECT_GE(achievement("max_zone"), 7);
  EXPECT_GE(achievement("spec_levels"), 3);
  EXPECT_DOUBLE_EQ(mngPlayerSpec.specsProgress[0].exp, 6 * 2.5) << "experience of the zone beaten";
}

TEST_F(BattleRulesModelTest, TheBossesGemChanceAddsGemsAfterItsGold) {
  struct Case {
    double chance;
    bool drops;
  } cases[] = {{0, false}, {100, true}};
  for (const auto& c : cases) {
    playerStats.stats.gem_chance_boss = c.chance;
    for (int i = 0; i < 20; ++i) {
      const auto r = beatBoss(3);
      ASSERT_EQ(r.loot.size(), c.drops ? 2u : 1u) << c.chance;
      EXPECT_EQ(r.loot[0].type, "gold");
      if (!c.drops) continue;
      EXPECT_EQ(r.loot[1].type, "gems");
      EXPECT_GE(r.loot[1].amount, 6);
      EXPECT_LE(r.loot[1].amount, 12);
    }
  }
}

TEST_F(BattleRulesModelTest, TheLastZonesBossLeavesThePlayerThere) {
  const int last = rangeRules::maxZone();
  const auto r = beatBoss(last);
  EXPECT_TRUE(r.bossWon);
  EXPECT_EQ(r.zone, last);
  EXPECT_EQ(mngLevel.currentLevel, last);
  EXPECT_EQ(mngLevel.progress, 0);
}

// The reward, the zone it opens and the class level it brings are one batch on disk
// by the time the death is told: a kill right then keeps all of them.
TEST_F(BattleRulesModelTest, ABossWinReachesTheDiskWholeAtOnce) {
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  playerStats.stats.class_exp = 100;  // zone 10's boss is worth a level
  int levelUps = 0;
  const SignalConnection told = modelEvents::classLevelUp.connect([&] { ++levelUps; });
  const double points = resources.get("skill_points");
  const auto r = beatBoss(10);
  ASSERT_TRUE(r.reward);
  EXPECT_EQ(levelUps, 1);
  EXPECT_FALSE(engine::store().hasPendingWrites());

  killAndLoad();
  EXPECT_EQ(mngLevel.currentLevel, 11);
  EXPECT_EQ(playerStats.getWeaponLevel("sword_14"), 1);
  EXPECT_EQ(mngPlayerSpec.specsProgress[0].level, 2);
  EXPECT_EQ(resources.get("skill_points"), points + 1) << "the level's skill point is saved with it";
}

TEST_F(BattleRulesModelTest, ALostBossFightKeepsTheZoneAndStopsAutomaticFights) {
  GAME_OPTIONS.auto_boss_fight = true;
  mngLevel.changeLevel(4, 11);
  EXPECT_TRUE(battleRules::bossStartsByItself());
  battleRules::startBossFight();
  EXPECT_TRUE(isBossFight);
  EXPECT_FALSE(battleRules::bossStartsByItself()) << "not while one is on";
  battleRules::loseBossFight();
  EXPECT_FALSE(isBossFight);
  EXPECT_FALSE(GAME_OPTIONS.auto_boss_fight);
  EXPECT_FALSE(battleRules::bossStartsByItself());
  EXPECT_EQ(mngLevel.currentLevel, 4);
  EXPECT_EQ(mngLevel.progress, 11);
  EXPECT_TRUE(mngLevel.readyForBoss()) << "the boss is offered again";
}

TEST_F(BattleRulesModelTest, TheBossFightLastsThirtySecondsAndItsBonus) {
  struct Case {
    double bonus;
    double ms;
  } cases[] = {{0, 30000}, {0.25, 37500}, {0.33333, 40000}, {1, 60000}};
  for (const auto& c : cases) {
    playerStats.stats.boss_time = c.bonus;
    EXPECT_EQ(battleRules::startBossFight(), c.ms) << c.bonus;
  }
}

}  // namespace
