#include "src/model/storedTimes.h"

#include <string>
#include <utility>

#include "src/model/snapshotFields.h"
#include "src/model/storeRead.h"

namespace storedTimes {
namespace {

std::vector<std::pair<std::string, std::string>> keys() {
  std::vector<std::pair<std::string, std::string>> k;
  for (const auto& v : snapshotFields::all())
    if (snapshotFields::isWallTime(v.rule)) k.push_back({*v.file, std::string(v.key)});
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
