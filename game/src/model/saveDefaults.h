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

namespace snapshotFields {
struct SavedValue;
}

namespace saveDefaults {

struct Key {
  std::string file;
  std::string key;
  nlohmann::json value;
  const snapshotFields::SavedValue* row = nullptr;
};

// Every key with its start value, file by file in registration order and, within a
// file, in the order of its table. `now` is the wall clock in whole seconds.
std::vector<Key> all(int64_t now);

// The daily list of a new game, day 1 first.
nlohmann::json dailyRewardList();


// Registers every default; the last key of each file carries the write request, so
// every file is rewritten once, shortly after start, with its "defaults" member.
void registerAll(int64_t now);

}  // namespace saveDefaults
