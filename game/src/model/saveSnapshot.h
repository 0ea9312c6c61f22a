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
  // A new game's snapshot: each plain value is its row's start (snapshotFields).
  SaveSnapshot();

  std::string ps_currentWeapon = "noviceSword";
  std::vector<InventoryEntry> ps_playerInventory = {{"noviceSword", 1}};
  double cr_gold;
  double cr_gems;
  double ps_autoTap;
  std::map<int, std::string> ps_weaponSlots;  // slot number 1 to 5 -> weapon id

  double ps_up_dmgBase;
  double ps_up_critChance;
  double ps_up_critDmg;
  double ps_up_goldBonus;
  double ps_up_goldMonsterChance;
  double ps_up_weapSlot_1;
  double ps_up_weapSlot_2;
  double ps_up_weapSlot_3;
  double ps_up_weapSlot_4;
  double ps_up_weapSlot_5;

  double gl_currentLevel;
  double gl_progress;

  double ps_st_max_zone;
  double ps_st_tutorial_step;
  double ps_st_totalLogins;
  double ps_st_rebirths;
  double ps_st_freeChsetTime;
  double ps_st_qRewCollected;
  double ps_st_lastLogin;

  bool opt_sound;
  bool opt_music;
  bool opt_auto_boss_fight;
  bool opt_hd_graphic;

  double ps_buffs_dmg = 0;  // the member "ps_buffs" {"dmg", "gold", "exp"}
  double ps_buffs_gold = 0;
  double ps_buffs_exp = 0;

  double dl_time;
  nlohmann::json dl_reward_list = saveDefaults::dailyRewardList();  // seven DailyReward objects
  double dl_collected;

  double q_rewards_id;
  double q_rewards_progress;
  double q_1_id, q_1_progress, q_1_timeReset;
  bool q_1_reward_claimed;
  double q_2_id, q_2_progress, q_2_timeReset;
  bool q_2_reward_claimed;
  double q_3_id, q_3_progress, q_3_timeReset;
  bool q_3_reward_claimed;

  double sp_currentSpec;
  double sp_pr_1_level, sp_pr_1_exp;
  double sp_pr_2_level, sp_pr_2_exp;
  double sp_pr_3_level, sp_pr_3_exp;
  double sp_skill_points;
  std::vector<std::string> sp_saved_nodes;
  double sp_tree_version;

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
