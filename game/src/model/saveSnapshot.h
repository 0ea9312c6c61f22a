#pragma once
#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/model/inventoryEntry.h"
#include "src/model/saveDefaults.h"

// One achievement as a save code carries it.
struct SnapshotAchievement {
  double porgress = 0;
  double level = 1;
  bool completed = false;

  bool operator==(const SnapshotAchievement&) const = default;
};

// The whole saved state of the game as one flat record: what a save code and a
// backup file carry. Members mirror live values one to one; numbers are kept as
// the JSON numbers they travel as. A default-made snapshot is a new game's.
struct SaveSnapshot {
  std::string ps_currentWeapon = "noviceSword";
  std::vector<InventoryEntry> ps_playerInventory = {{"noviceSword", 1}};
  double cr_gold = 0;
  double cr_gems = 0;
  double ps_autoTap = 0;
  std::map<int, std::string> ps_weaponSlots;  // slot number 1 to 5 -> weapon id

  double ps_up_dmgBase = 1;
  double ps_up_critChance = 1;
  double ps_up_critDmg = 1;
  double ps_up_goldBonus = 1;
  double ps_up_goldMonsterChance = 1;
  double ps_up_weapSlot_1 = 1;
  double ps_up_weapSlot_2 = 1;
  double ps_up_weapSlot_3 = 1;
  double ps_up_weapSlot_4 = 1;
  double ps_up_weapSlot_5 = 1;

  double gl_currentLevel = 1;
  double gl_progress = 0;

  double ps_st_max_zone = 0;
  double ps_st_tutorial_step = 1;
  double ps_st_totalLogins = 0;
  double ps_st_rebirths = 0;
  double ps_st_freeChsetTime = 0;
  double ps_st_qRewCollected = 0;
  double ps_st_lastLogin = 0;

  bool opt_sound = true;
  bool opt_music = true;
  bool opt_auto_boss_fight = false;
  bool opt_hd_graphic = true;

  double ps_buffs_dmg = 0;  // the member "ps_buffs" {"dmg", "gold", "exp"}
  double ps_buffs_gold = 0;
  double ps_buffs_exp = 0;

  double dl_time = 0;
  nlohmann::json dl_reward_list = saveDefaults::dailyRewardList();  // seven DailyReward objects
  double dl_collected = 0;

  double q_rewards_id = 1;
  double q_rewards_progress = 0;
  double q_1_id = 1, q_1_progress = 0, q_1_timeReset = 0;
  bool q_1_reward_claimed = false;
  double q_2_id = 3, q_2_progress = 0, q_2_timeReset = 0;
  bool q_2_reward_claimed = false;
  double q_3_id = 6, q_3_progress = 0, q_3_timeReset = 0;
  bool q_3_reward_claimed = false;

  double sp_currentSpec = 0;
  double sp_pr_1_level = 1, sp_pr_1_exp = 0;
  double sp_pr_2_level = 1, sp_pr_2_exp = 0;
  double sp_pr_3_level = 1, sp_pr_3_exp = 0;
  double sp_skill_points = 3;
  std::vector<std::string> sp_saved_nodes;
  double sp_tree_version = 1;

  // Id -> its three members; an id missing here was missing from the code.
  std::map<std::string, SnapshotAchievement, std::less<>> achievements;

  bool operator==(const SaveSnapshot&) const = default;
};

// The snapshot as one JSON object: 57 members plus three per achievement.
nlohmann::json snapshotToJson(const SaveSnapshot& s);

// The JSON form of the slot table, shared by the save files and the codes:
// an object from slot number text to weapon id ({"2": "sword_08"}).
nlohmann::json weaponSlotsToJson(const std::map<int, std::string>& slots);
nlohmann::json inventoryToJson(const std::vector<InventoryEntry>& inventory);
