#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The twelve save files, their keys and the start value of every key.
namespace saveFile {
inline const std::string settings = "settings.json";
inline const std::string player = "pldat_a.json";
inline const std::string currentWeaponCopy = "pldat_a_curr_weapon.json";
inline const std::string inventoryCopy = "pldat_a_inv.json";
inline const std::string slotsCopy = "pldat_a_w_slots.json";
inline const std::string goldCopy = "pldat_a_gold.json";
inline const std::string gemsCopy = "pldat_a_gems.json";
inline const std::string upgrades = "pldat_u.json";
inline const std::string statistic = "pldat_s.json";
inline const std::string quests = "pldat_q.json";
inline const std::string spec = "pldat_sp.json";
inline const std::string achievements = "pldat_ach.json";

// In the order their defaults are registered.
const std::vector<std::string>& all();
}  // namespace saveFile

namespace saveDefaults {

struct Key {
  std::string file;
  std::string key;
  nlohmann::json value;
};

// Every key with its start value, file by file in registration order and, within a
// file, in the order of its table. `now` is the wall clock in whole seconds.
std::vector<Key> all(int64_t now);

// The daily list of a new game, day 1 first.
nlohmann::json dailyRewardList();

// The three quest slot stems: "quest_one", "quest_two", "quest_three".
inline constexpr const char* kQuestStems[3] = {"quest_one", "quest_two", "quest_three"};
// The ten gold upgrades, in the order of their table.
inline constexpr const char* kUpgradeIds[10] = {
    "dmgBase",    "critChance", "critDmg",    "goldBonus",  "goldMonsterChance",
    "weapSlot_1", "weapSlot_2", "weapSlot_3", "weapSlot_4", "weapSlot_5"};
// The achievements in the order of their file.
inline constexpr const char* kAchievementKeys[11] = {
    "monster_hunter", "boss_hunter", "mimic_hunter", "daily_collector", "play_time", "quest_master",
    "chest_opener",   "world_runner", "spec_levels", "max_zone",        "buy_upgrade"};

// Registers every default; the last key of each file carries the write request, so
// every file is rewritten once, shortly after start, with its "defaults" member.
void registerAll(int64_t now);

}  // namespace saveDefaults
