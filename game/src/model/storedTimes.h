#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/store/kvStore.h"

// The wall-clock times kept in the save files: the last login, the free chest's
// time, the daily reward's time and the three quests' ends.
namespace storedTimes {

using Values = std::vector<std::optional<engine::Json>>;

// The stored values, in a fixed order.
Values read();

// Every time that differs from `before` is moved `by` seconds earlier and written:
// a run whose clock ran ahead leaves its times as though it had ended now.
void moveBack(const Values& before, int64_t by);

}  // namespace storedTimes
