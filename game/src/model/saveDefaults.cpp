/*
 * Lists the save files and the start value of each save key, and hands those values to the store.
 * all builds the list afresh for a given time, and registerAll walks it in order. Keys of the same
 * file must stay next to each other, because the end of a file is recognised by the file name
 * changing.
 */
#include "src/model/saveDefaults.h"

#include "engine/store/kvStore.h"
#include "src/model/gameGlobals.h"

namespace saveFile {
const std::vector<std::string>& all() {
  static const std::vector<std::string> files = {
      settings, player,   currentWeaponCopy, inventoryCopy, slotsCopy,   goldCopy,
      gemsCopy, upgrades, statistic,         quests,        spec,        achievements};
  return files;
}
}  // namespace saveFile

namespace saveDefaults {

using nlohmann::json;

// The largest gem amount here equals rangeRules::kMaxDailyGems, so a bigger reward needs that
// bound raised with it.
json dailyRewardList() {
  return json::array({
      {{"type", "gems"}, {"amount", 50}},
      {{"type", "weapon"}, {"id", "sword_14"}},
      {{"type", "gems"}, {"amount", 100}},
      {{"type", "gems"}, {"amount", 200}},
      {{"type", "weapon"}, {"id", "sword_08"}},
      {{"type", "gems"}, {"amount", 300}},
      {{"type", "weapon"}, {"id", "sword_09"}},
  });
}

std::vector<Key> all(int64_t now) {
  using namespace saveFile;
  const json inventory = json::array({{{"id", "noviceSword"}, {"lvl", 1}}});
  // One expiry for all three quest slots, counted from the time passed in; the cast drops any
  // fraction of a second.
  const int64_t questTime = now + static_cast<int64_t>(GB_QUEST_RESET_TIME);

  std::vector<Key> keys = {
      {settings, "sound", true},
      {settings, "music", true},
      {settings, "auto_boss_fight", false},
      {settings, "hd_graphic", true},

      {player, "currentWeapon", "noviceSword"},
      {player, "playerInventory", inventory},
      {player, "weaponSlots", json::object()},
      {player, "gold", 0},
      {player, "gems", 0},
      {player, "buffs", {{"dmg", 0}, {"gold", 0}, {"exp", 0}}},
      {player, "autoTap", 0},

      {currentWeaponCopy, "currentWeapon", "noviceSword"},
      {inventoryCopy, "playerInventory", inventory},
      {slotsCopy, "weaponSlots", json::object()},
      {goldCopy, "gold", 0},
      {gemsCopy, "gems", 0},
  };
  for (const char* id : kUpgradeIds) keys.push_back({upgrades, id, 1});

  // The value type is json so that plain numbers and 64-bit times fit in one list. With lastLogin
  // at now, a new game starts with no time away.
  for (const auto& [key, value] : std::initializer_list<std::pair<const char*, json>>{
           {"cur_zone", 1},
           {"cur_zone_progress", 0},
           {"max_zone", 0},
           {"tutorial_step", 1},
           {"totalLogins", 0},
           {"rebirths", 0},
           {"qRewCollected", 0},
           {"freeChsetTime", now},
           {"lastLogin", now}})
    keys.push_back({statistic, key, value});

  keys.push_back({quests, "daily_reward_time", 0});
  keys.push_back({quests, "daily_reward_collected", 0});
  keys.push_back({quests, "daily_reward_list", dailyRewardList()});
  keys.push_back({quests, "q_reward_id", 1});
  keys.push_back({quests, "q_reward_progress", 0});
  // Paired by position with kQuestStems, so each slot starts with a different quest. Reordering
  // the stems would move the quests to other slots.
  const int questIds[3] = {1, 3, 6};
  for (int i = 0; i < 3; ++i) keys.push_back({quests, std::string(kQuestStems[i]) + "_id", questIds[i]});
  for (const char* stem : kQuestStems) keys.push_back({quests, std::string(stem) + "_progress", 0});
  for (const char* stem : kQuestStems) keys.push_back({quests, std::string(stem) + "_claimed", false});
  for (const char* stem : kQuestStems) keys.push_back({quests, std::string(stem) + "_time", questTime});

  keys.push_back({spec, "tree_version", 1});
  keys.push_back({spec, "current_spec", 0});
  for (const char* cls : {"wizard", "duelist", "crusher"}) keys.push_back({spec, std::string(cls) + "_level", 1});
  for (const char* cls : {"wizard", "duelist", "crusher"}) keys.push_back({spec, std::string(cls) + "_exp", 0});
  keys.push_back({spec, "skill_points", 3});
  keys.push_back({spec, "unlocked_talents", json::array()});

  for (const char* id : kAchievementKeys) keys.push_back({achievements, id, json::array({0, 1, false})});
  return keys;
}

void registerAll(int64_t now) {
  const auto keys = all(now);
  for (size_t i = 0; i < keys.size(); ++i) {
    // True on the last key of each run with the same file: files A, A, B give false, true, true.
    // The size test comes first, so the entry past the end is not read.
    const bool lastOfFile = i + 1 == keys.size() || keys[i + 1].file != keys[i].file;
    engine::store().setDefault(keys[i].file, keys[i].key, keys[i].value, lastOfFile);
  }
}

}  // namespace saveDefaults
