/*
 * Reads the three daily-reward values of the quest file and rewrites in place those that break
 * their rules, leaving absent or valid ones untouched.
 */
#include "src/model/dailyKeys.h"

#include "engine/services/clock.h"
#include "engine/store/kvStore.h"
#include "src/model/rangeRules.h"
#include "src/model/saveDefaults.h"
#include "src/model/snapshotCheck.h"
#include "src/model/storeRead.h"

namespace dailyKeys {

void check() {
  auto& st = engine::store();
  const std::string& file = saveFile::quests;
  const int64_t now = engine::clock().wallSeconds();
  auto hold = [&](const char* key, rangeRules::Range range, double def) {
    const auto v = st.get(file, key);
    const double kept = storeRead::ranged(v, range, def, file, key);
    // An absent key stays absent, and a number equal to the kept value causes no write; a value of
    // another type is replaced.
    if (v && !(v->is_number() && v->get<double>() == kept)) st.set(file, key, kept);
  };
  hold("daily_reward_time", rangeRules::times(now, 0), 0);
  hold("daily_reward_collected", rangeRules::wholes(0, 6), 0);
  const auto list = st.get(file, "daily_reward_list");
  if (list && !isDailyList(*list)) {
    storeRead::reportBroken(file, "daily_reward_list", "the first list");
    st.set(file, "daily_reward_list", saveDefaults::dailyRewardList());
  }
}

}  // namespace dailyKeys
