#include <algorithm>

#include "gameFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngQuests.h"
#include "src/model/storeRead.h"
#include "src/ui/uiLevelProgress.h"

using BattleRulesTest = GameTest;

namespace {

// A quest slot that counts taps, so the tap count can be read back.
void trackQuest(int id) {
  // Takes over slot 0. The goal of a billion keeps the quest from completing while its progress is
  // being read.
  mngQuests.quests[0] = MngQuests::makeQuest(id, engine::clock().wallSeconds());
  mngQuests.quests[0].progress_max = 1e9;
}

}  // namespace

TEST_F(BattleRulesTest, TheFiftyFirstTapInASecondIsIgnored) {
  startToGame();
  waitForMonster();
  trackQuest(4);  // the novice sword has no double hit
  auto* zone = sceneParts(scene()).sd.tapZone.get();
  const auto b = zone->contentBounds();
  const float x = (b.xMin + b.xMax) / 2, y = b.yMin + 40;
  sceneParts(scene()).timers.second = 1000;
  for (int i = 0; i < 51; ++i) h.tap(x, y);
  EXPECT_EQ(sceneParts(scene()).sd.tapsPerSecond, 50);
  EXPECT_EQ(mngQuests.quests[0].progress, 50);
  EXPECT_EQ(sceneParts(scene()).sd.DPSdmgCount.size(), 50u) << "the 51st tap deals no damage";
  // Only the ended phase counts.
  h.touchBegan(x, y);
  h.touchMoved(x + 5, y);
  EXPECT_EQ(mngQuests.quests[0].progress, 50);
  h.touchEnded(x, y);
  // After the next tick taps count again.
  h.advance(1100);
  h.tap(x, y);
  EXPECT_EQ(mngQuests.quests[0].progress, 51);
  EXPECT_TRUE(tappedOnMonster);
}

TEST_F(BattleRulesTest, LootSplitsIntoWholePilesRoundedUp) {
  startToGame();
  waitForMonster();
  struct Case {
    double amount;
    double sum;
    int maxPiles;
  } cases[] = {{7.5, 8, 8}, {0.3, 1, 1}, {25, 25, 25}, {1, 1, 1}, {0, 0, 0}};
  for (const auto& c : cases) {
    auto* holder = sceneParts(scene()).sd.objHolder.get();
    for (int i = holder->numChildren(); i >= 1; --i)
      if (dynamic_cast<objLoot*>(holder->child(i))) holder->child(i)->removeSelf();
    scene()->dropGems(c.amount);
    int piles = 0;
    EXPECT_EQ(lootOnScreen("gems", &piles), c.sum) << c.amount;
    EXPECT_LE(piles, c.maxPiles) << c.amount;
    if (c.amount == 0.3) { EXPECT_EQ(piles, 1); }
  }
}

TEST_F(BattleRulesTest, KillDropsGoldAndCountsTheZone) {
  startToGame();
  waitForMonster();
  const double coins = monster()->stats.coins * playerStats.getGoldBonus();
  const int before = mngLevel.progress;
  killMonster();
  EXPECT_EQ(mngLevel.progress, before + 1);
  EXPECT_NEAR(lootOnScreen("gold"), std::ceil(coins), 1e-9);
  EXPECT_FALSE(sceneParts(scene()).sd.monsterHp->isVisible);
  EXPECT_NE(std::find(opened.tutorialSteps.begin(), opened.tutorialSteps.end(), 2), opened.tutorialSteps.end());
  // The piles reach the counter by themselves.
  h.advance(5000);
  EXPECT_EQ(lootOnScreen("gold"), 0);
  EXPECT_GE(resources.get("gold"), std::ceil(coins));
}

TEST_F(BattleRulesTest, EleventhKillOffersTheBoss) {
  startToGame();
  for (int i = 0; i < 11; ++i) killMonster();
  EXPECT_TRUE(mngLevel.readyForBoss());
  EXPECT_TRUE(sceneParts(scene()).bossButton->isVisible);
  EXPECT_FALSE(sceneParts(scene()).sd.uiLevelProgress->isVisible);
  EXPECT_FALSE(isBossFight);
}

TEST_F(BattleRulesTest, AutomaticBossFightStartsFiveMillisecondsAfterTheKill) {
  startToGame();
  GAME_OPTIONS.auto_boss_fight = true;
  mngLevel.changeLevel(1, 10);
  waitForMonster();
  scene()->applyHit(monster()->stats.hp + 1);
  // The death comes 200 ms after the killing hit; the fight 5 ms later.
  h.advance(210);
  int waited = 0;
  while (!isBossFight && waited < 100) {
    h.advance(1);
    ++waited;
  }
  EXPECT_TRUE(isBossFight);
  EXPECT_FALSE(sceneParts(scene()).bossButton->isVisible);
  EXPECT_TRUE(monster()->stats.boss);
}

TEST_F(BattleRulesTest, BossTimeCarriesItsBonus) {
  startToGame();
  struct Case {
    double bonus;
    double ms;
  } cases[] = {{0, 30000}, {0.25, 37500}, {0.33333, 40000}};
  for (const auto& c : cases) {
    playerStats.stats.boss_time = c.bonus;
    scene()->startBossFight();
    EXPECT_EQ(sceneParts(scene()).timers.boss, c.ms) << c.bonus;
    EXPECT_TRUE(isBossFight);
    EXPECT_TRUE(sceneParts(scene()).sd.bossTimer->isVisible);
  }
  playerStats.stats.boss_time = 0;
}

TEST_F(BattleRulesTest, LostBossFightTurnsAutomaticFightsOffAndKeepsTheKills) {
  startToGame();
  GAME_OPTIONS.auto_boss_fight = true;
  mngLevel.changeLevel(1, 11);
  scene()->startBossFight();
  waitForMonster();
  ASSERT_TRUE(isBossFight);
  h.advance(31000);
  EXPECT_FALSE(isBossFight);
  EXPECT_FALSE(GAME_OPTIONS.auto_boss_fight);
  EXPECT_FALSE(monster()->stats.boss);
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(mngLevel.progress, 11);
  EXPECT_FALSE(sceneParts(scene()).sd.bossTimer->isVisible);
  EXPECT_TRUE(sceneParts(scene()).sd.uiLevelProgress->isVisible);
  killMonster();
  EXPECT_TRUE(sceneParts(scene()).bossButton->isVisible) << "the next regular kill offers the boss again";
  EXPECT_FALSE(isBossFight);
}

TEST_F(BattleRulesTest, BossBeatenInItsLastMomentIsNotLost) {
  startToGame();
  mngLevel.changeLevel(1, 11);
  scene()->startBossFight();
  waitForMonster();
  sceneParts(scene()).timers.boss = 100;
  scene()->applyHit(monster()->stats.hp + 1);
  // The death plays out for 200 ms, past the end of the fight clock.
  h.advance(400);
  EXPECT_EQ(mngLevel.currentLevel, 2) << "the boss was beaten";
  EXPECT_FALSE(isBossFight);
  EXPECT_FALSE(sceneParts(scene()).sd.bossTimer->isVisible);
  EXPECT_FALSE(monster()->stats.boss);
}

TEST_F(BattleRulesTest, FirstRunRewardsByZone) {
  startToGame();
  auto beatBoss = [&] {
    mngLevel.progress = 11;
    scene()->startBossFight();
    killMonster();
  };
  const double gems = resources.get("gems");
  beatBoss();  // zone 1
  ASSERT_EQ(opened.rewards.size(), 1u);
  EXPECT_EQ(opened.rewards[0].rewardType, "gems");
  EXPECT_EQ(opened.rewards[0].amount, 25);
  EXPECT_EQ(opened.rewards[0].title, "boss_defeated");
  EXPECT_EQ(opened.rewards[0].info, "boss_def_info_c");
  EXPECT_GE(resources.get("gems"), gems + 25);
  EXPECT_EQ(mngLevel.currentLevel, 2);

  beatBoss();  // zone 2
  ASSERT_EQ(opened.rewards.size(), 2u);
  EXPECT_EQ(opened.rewards[1].rewardType, "wep");
  EXPECT_EQ(opened.rewards[1].reward, "mace_01");
  EXPECT_EQ(opened.rewards[1].info, "boss_def_info_w");
  EXPECT_EQ(playerStats.getWeaponLevel("mace_01"), 1);
  EXPECT_EQ(mngLevel.currentLevel, 3);

  beatBoss();  // zone 3 gives nothing
  EXPECT_EQ(opened.rewards.size(), 2u);

  mngLevel.changeLevel(10);
  beatBoss();
  EXPECT_EQ(opened.rewards.back().reward, "sword_14");
  EXPECT_TRUE(sceneParts(scene()).bossAutoButton->isVisible);

  playerStats.statistic.rebirths = 1;
  mngLevel.changeLevel(1);
  const size_t n = opened.rewards.size();
  beatBoss();
  EXPECT_EQ(opened.rewards.size(), n) << "no fixed rewards after the first rebirth";
}

TEST_F(BattleRulesTest, BossKillIsSaved) {
  startToGame();
  mngLevel.changeLevel(3, 11);
  scene()->startBossFight();
  killMonster();
  // Drops the store's copy in memory, so the zone read below comes from what was really saved.
  engine::store().clearCache();
  EXPECT_EQ(mngLevel.currentLevel, 4);
  EXPECT_EQ(storeRead::number(engine::store().get("pldat_s.json", "cur_zone"), 0), 4);
}

TEST_F(BattleRulesTest, SlotWeaponsStrikeOnTheFrameClock) {
  startToGame();
  waitForMonster();
  playerStats.weaponSlots[1] = "mace_01";
  playerStats.upgradeWeaponLevel("mace_01");
  scene()->updateWeaponSlot(1, "mace_01");
  const double hp = monster()->stats.hp;
  playerStats.autoTap = 0;
  h.advance(1600);
  EXPECT_LT(monster()->stats.hp, hp);
  EXPECT_FALSE(tappedOnMonster) << "slot strikes are no taps";
  scene()->removeWeaponSlot(1);
  scene()->removeWeaponSlot(4);  // nothing there
  EXPECT_TRUE(sceneParts(scene()).sd.weaponSlots.empty());
}

TEST_F(BattleRulesTest, DeathsCountForQuestsAndAchievements) {
  startToGame();
  auto progress = [](const char* id) { return mngAchievements.getAchievementInfo(id)->currentProgress; };
  mngQuests.quests[0] = MngQuests::makeQuest(1, engine::clock().wallSeconds());
  mngQuests.quests[1] = MngQuests::makeQuest(2, engine::clock().wallSeconds());
  // Goals far out of reach keep both quests running through the two kills.
  mngQuests.quests[0].progress_max = mngQuests.quests[1].progress_max = 1e9;
  const double hunter = progress("monster_hunter"), bosses = progress("boss_hunter");
  killMonster();
  EXPECT_EQ(mngQuests.quests[0].progress, 1);
  EXPECT_EQ(progress("monster_hunter"), hunter + 1);
  EXPECT_EQ(progress("boss_hunter"), bosses);

  mngLevel.changeLevel(6, 11);
  scene()->startBossFight();
  killMonster();
  // A boss counts as a monster too: after one regular kill and one boss the first quest stands at
  // 2 and the boss quest at 1.
  EXPECT_EQ(mngQuests.quests[0].progress, 2);
  EXPECT_EQ(mngQuests.quests[1].progress, 1);
  EXPECT_EQ(progress("boss_hunter"), bosses + 1);
  EXPECT_GE(progress("max_zone"), 7);
  EXPECT_EQ(mngLevel.currentLevel, 7);
  EXPECT_EQ(mngLevel.progress, 0);
  EXPECT_NE(std::find(opened.tutorialSteps.begin(), opened.tutorialSteps.end(), 6), opened.tutorialSteps.end());
}
