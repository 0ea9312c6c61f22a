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

namespace {
std::optional<engine::Json> stored(const snapshotFields::SavedValue& v) {
  return engine::store().get(*v.file, std::string(v.key));
}
void store(const snapshotFields::SavedValue& v, engine::Json value, bool write) {
  engine::store().set(*v.file, std::string(v.key), std::move(value), write);
}
const snapshotFields::SavedValue& timeRow() { return snapshotFields::row(&SaveSnapshot::dl_time); }
const snapshotFields::SavedValue& collectedRow() { return snapshotFields::row(&SaveSnapshot::dl_collected); }
}  // namespace

double time() { return storeRead::number(stored(timeRow()), 0); }
int collected() { return storeRead::whole(stored(collectedRow()), 0); }
std::optional<engine::Json> list() { return stored(snapshotFields::row(snapshotFields::Shaped::dailyList)); }

void storeDay(double time, int collected) {
  if (time == double(static_cast<int64_t>(time)))
    store(timeRow(), static_cast<int64_t>(time), false);
  else
    store(timeRow(), time, false);
  store(collectedRow(), collected, true);
}

void storeList(const engine::Json& list) { store(snapshotFields::row(snapshotFields::Shaped::dailyList), list, true); }

}  // namespace dailyKeys
