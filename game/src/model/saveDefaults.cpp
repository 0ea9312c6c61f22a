#include "src/model/saveDefaults.h"

#include "engine/store/kvStore.h"
#include "src/model/snapshotFields.h"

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
  // The values that are no plain number or flag, each with its start.
  const Key structured[] = {
      {player, "currentWeapon", "noviceSword"},
      {player, "playerInventory", inventory},
      {player, "weaponSlots", json::object()},
      {player, "buffs", {{"dmg", 0}, {"gold", 0}, {"exp", 0}}},
      {currentWeaponCopy, "currentWeapon", "noviceSword"},
      {inventoryCopy, "playerInventory", inventory},
      {slotsCopy, "weaponSlots", json::object()},
      {quests, "daily_reward_list", dailyRewardList()},
      {spec, "unlocked_talents", json::array()},
  };
  std::vector<Key> keys;
  for (const auto& file : saveFile::all()) {
    for (const auto& k : structured)
      if (k.file == file) keys.push_back(k);
    for (const auto& v : snapshotFields::all())
      if (*v.file == file || (v.copy && *v.copy == file)) keys.push_back({file, std::string(v.key), snapshotFields::startValue(v, now)});
    if (file == achievements)
      for (const char* id : kAchievementKeys) keys.push_back({achievements, id, json::array({0, 1, false})});
  }
  return keys;
}

void registerAll(int64_t now) {
  const auto keys = all(now);
  for (size_t i = 0; i < keys.size(); ++i) {
    const bool lastOfFile = i + 1 == keys.size() || keys[i + 1].file != keys[i].file;
    engine::store().setDefault(keys[i].file, keys[i].key, keys[i].value, lastOfFile);
  }
}

}  // namespace saveDefaults
