#include "src/model/dailyKeys.h"

#include "engine/services/clock.h"
#include "engine/store/kvStore.h"
#include "src/model/rangeRules.h"
#include "src/model/saveDefaults.h"
#include "src/model/snapshotCheck.h"
#include "src/model/snapshotFields.h"
#include "src/model/storeRead.h"

namespace dailyKeys {

void check() {
  auto& st = engine::store();
  const int64_t now = engine::clock().wallSeconds();
  for (const auto& row : snapshotFields::all()) {
    if (row.reader != snapshotFields::Reader::dailyKeys) continue;
    const std::string key(row.key);
    const auto v = st.get(*row.file, key);
    const double kept = snapshotFields::readStored(row, now);
    if (v && !(v->is_number() && v->get<double>() == kept)) st.set(*row.file, key, kept);
  }
  const auto& daily = snapshotFields::row(snapshotFields::Shaped::dailyList);
  const std::string key(daily.key);
  const auto list = st.get(*daily.file, key);
  if (list && !isDailyList(*list)) {
    storeRead::reportBroken(*daily.file, key, "the first list");
    st.set(*daily.file, key, saveDefaults::dailyRewardList());
  }
}

}  // namespace dailyKeys
