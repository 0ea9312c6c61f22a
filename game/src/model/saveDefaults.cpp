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
  std::vector<Key> keys;
  for (const auto& file : saveFile::all()) {
    for (const auto& v : snapshotFields::all())
      if (*v.file == file || (v.copy && *v.copy == file))
        keys.push_back({file, std::string(v.key), snapshotFields::startValue(v, now), &v});
  }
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
