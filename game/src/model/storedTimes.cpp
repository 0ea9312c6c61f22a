/*
 * Gathers the stored wall-clock times and shifts those that changed since an earlier look. A
 * caller keeps the result of read and later hands it to moveBack, which reads again and compares
 * entry by entry. Both walk keys, whose fixed order makes the positions match.
 */
#include "src/model/storedTimes.h"

#include <string>
#include <utility>

#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"

namespace storedTimes {
namespace {

std::vector<std::pair<std::string, std::string>> keys() {
  std::vector<std::pair<std::string, std::string>> k = {
      {saveFile::statistic, "lastLogin"},
      {saveFile::statistic, "freeChsetTime"},
      {saveFile::quests, "daily_reward_time"},
  };
  for (const char* stem : saveDefaults::kQuestStems) k.push_back({saveFile::quests, std::string(stem) + "_time"});
  return k;
}

}  // namespace

Values read() {
  Values out;
  for (const auto& [file, key] : keys()) out.push_back(engine::store().get(file, key));
  return out;
}

void moveBack(const Values& before, int64_t by) {
  const auto k = keys();
  const Values now = read();
  for (size_t i = 0; i < k.size(); ++i) {
    // An unchanged time was not written since the first look and must stay. A position that
    // `before` doesn't have counts as changed.
    if (i < before.size() && now[i] == before[i]) continue;
    const auto t = storeRead::finiteNumber(now[i]);
    if (!t) continue;
    // The fraction is dropped before the shift: 1000.7 moved by 300 is stored as 700.
    engine::store().set(k[i].first, k[i].second, static_cast<int64_t>(*t) - by, true);
  }
}

}  // namespace storedTimes
