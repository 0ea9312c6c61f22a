/*
 * Builds one repeatable, advanced game by writing straight into the global managers, so that save
 * tests have known values to look for in the files. Nothing is saved here: a caller runs it, then
 * asks for a save. Containers that would keep old entries, such as the inventory and the skill
 * tree, are emptied first, so a second call with another seed replaces the first state. Expected
 * numbers in the tests are worked out from the formulas below.
 */
#pragma once
#include <string>

#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/tables.h"

// A late-game state in the live managers: every weapon owned, slots filled with a
// gap, many talents, classes levelled, quests and achievements under way. `seed`
// shifts the numbers so two states differ everywhere.
inline void fillLateGame(int seed = 0) {
  auto& ps = playerStats;
  ps.playerInventory.clear();
  int n = 0;
  // Levels run from 2 to 41 and wrap after 40 weapons; with seed 0 the first weapon gets 2.
  for (const auto& w : weaponTable()) ps.playerInventory.push_back({std::string(w.id), 2 + (n++ + seed) % 40});
  ps.currentWeapon = std::string(weaponTable()[3].id);
  ps.weaponSlots = {{1, std::string(weaponTable()[5].id)}, {3, std::string(weaponTable()[8].id)},
                    {4, std::string(weaponTable()[9].id)}};
  // The length of the name makes the levels differ: "dmgBase" has 7 letters, so seed 0 gives 3 + 7
  // = 10.
  for (const char* id : {"dmgBase", "critChance", "critDmg", "goldBonus", "goldMonsterChance",
                         "weapSlot_1", "weapSlot_2", "weapSlot_3", "weapSlot_4", "weapSlot_5"})
    ps.upgrades[id] = 3 + seed + static_cast<int>(std::string(id).size());
  ps.autoTap = 120 + seed;
  ps.buffs.dmg = 1;
  ps.buffs.gold = 0;
  ps.buffs.exp = 1;
  ps.statistic.max_zone = 7 + seed;
  ps.statistic.tutorial_step = 8;
  ps.statistic.totalLogins = 55 + seed;
  ps.statistic.rebirths = 6 + seed;
  ps.statistic.freeChsetTime = 1764500000 + seed;
  ps.statistic.qRewCollected = 9 + seed;
  ps.statistic.lastLogin = 1764579000 + seed;
  resources.set("gold", 1.5e12 + seed);
  resources.set("gems", 4321 + seed);
  resources.set("skill_points", 17 + seed);

  mngLevel.currentLevel = 188 + seed;
  mngLevel.progress = 4 + seed % 5;

  GAME_OPTIONS.sound = seed % 2 == 0;
  GAME_OPTIONS.music = false;
  GAME_OPTIONS.auto_boss_fight = true;
  GAME_OPTIONS.hd_graphic = seed % 2 == 1;

  mngQuests.rewards_id = 4;
  mngQuests.rewards_progress = 11 + seed;
  const int ids[3] = {2, 10, 11};
  for (int i = 0; i < 3; ++i) {
    mngQuests.quests[i] = MngQuests::makeQuest(ids[i], 1764579600 + i + seed);
    // Counts stop at the quest's target.
    mngQuests.quests[i].progress = (i + seed) % static_cast<int>(mngQuests.quests[i].progress_max + 1);
    mngQuests.quests[i].reward_claimed = i == 1;
  }

  mngPlayerSpec.currentSpec = 1 + seed % 3;
  for (int i = 0; i < 3; ++i) {
    mngPlayerSpec.specsProgress[i].level = 20 + 10 * i + seed;
    mngPlayerSpec.specsProgress[i].exp = 100.25 * (i + 1) + seed;
  }

  mngSkillTree.reset();
  // Sixty nodes in rows of nine: with seed 0, k = 59 lands on x6y7. The seed moves the whole block
  // down.
  for (int k = 0; k < 60; ++k)
    mngSkillTree.unlockNode("x" + std::to_string(1 + k % 9) + "y" + std::to_string(1 + k / 9 + seed));

  int a = 0;
  for (auto& [id, rec] : mngAchievements.achievements) {
    // Keeps the level between 1 and the number of targets, so the target list must not be empty.
    rec.currentLevel = 1 + (a + seed) % static_cast<int>(rec.target.size());
    rec.currentProgress = 3 + a + seed;
    rec.isCompleted = a % 4 == 0;
    ++a;
  }
}
