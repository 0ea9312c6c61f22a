#include "src/model/battleRules.h"

#include <cmath>

#include "libs/quenlith.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"

namespace battleRules {

namespace {

constexpr FirstRunReward kFirstRunRewards[] = {
    {1, 25, nullptr},  {2, 0, "mace_01"}, {4, 60, nullptr},  {6, 20, nullptr},  {8, 50, nullptr},
    {10, 0, "sword_14"}, {15, 50, nullptr}, {20, 0, "axe_07"}, {25, 50, nullptr}, {30, 75, nullptr},
    {35, 80, nullptr}, {40, 100, nullptr}, {45, 100, nullptr}, {50, 100, nullptr}};

void grant(const FirstRunReward& r) {
  if (r.weapon) playerStats.upgradeWeaponLevel(r.weapon);
  else resources.add("gems", r.gems);
}

void winBoss(DeathReport& report) {
  persist::commit([&] {
    mngPlayerSpec.addExp(mngLevel.currentLevel * playerStats.stats.class_exp);
    mngQuests.addQuestProgress(2, 1);
    mngAchievements.addProgress("boss_hunter", 1);
    mngAchievements.addProgress("spec_levels", mngPlayerSpec.getAllLevels());
    isBossFight = false;
    if (playerStats.statistic.rebirths < 1) {
      report.reward = firstRunReward(mngLevel.currentLevel);
      if (report.reward) grant(*report.reward);
    }
    mngLevel.changeLevel(mngLevel.currentLevel + 1);
    mngAchievements.addProgress("max_zone", mngLevel.currentLevel);
    if (mRandom(1, 100) <= playerStats.stats.gem_chance_boss) report.loot.push_back({"gems", mRandom(6, 12)});
  });
  report.bossWon = true;
}

}  // namespace

std::optional<FirstRunReward> firstRunReward(int zone) {
  for (const auto& r : kFirstRunRewards)
    if (r.zone == zone) return r;
  return std::nullopt;
}

DeathReport monsterDied(const MonsterStats& dead) {
  DeathReport report;
  mngQuests.addQuestProgress(1, 1);
  report.loot.push_back({"gold", dead.coins * playerStats.getGoldBonus()});
  mngAchievements.addProgress("monster_hunter", 1);
  if (dead.mimic) {
    mngQuests.addQuestProgress(9, 1);
    mngAchievements.addProgress("mimic_hunter", 1);
    if (mRandom(1, 100) <= 5) report.loot.push_back({"gems", mRandom(1, 5)});
  }
  if (dead.boss) winBoss(report);
  else mngLevel.addProgress();
  report.zone = mngLevel.currentLevel;
  report.readyForBoss = mngLevel.readyForBoss();
  return report;
}

double startBossFight() {
  isBossFight = true;
  return std::floor(GB_BOSS_FIGHT_TIME * (1 + playerStats.stats.boss_time) + 0.5);
}

void loseBossFight() {
  isBossFight = false;
  GAME_OPTIONS.auto_boss_fight = false;
}

bool bossStartsByItself() { return GAME_OPTIONS.auto_boss_fight && !isBossFight; }

}  // namespace battleRules
