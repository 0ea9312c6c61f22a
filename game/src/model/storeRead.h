#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/store/kvStore.h"

// Typed reads of stored values. A value of the wrong type, a number that is not
// finite, or a missing key gives the caller's default, so a hand-edited or damaged
// save never reaches the game as NaN, infinity or a crash.
namespace storeRead {

std::optional<double> finiteNumber(const std::optional<engine::Json>& v);

double number(const std::optional<engine::Json>& v, double def);
// Whole numbers: the stored value cut towards zero and held within the int range.
int whole(const std::optional<engine::Json>& v, int def);
int64_t seconds(const std::optional<engine::Json>& v, int64_t def);
bool boolean(const std::optional<engine::Json>& v, bool def);
std::string text(const std::optional<engine::Json>& v, const std::string& def);

}  // namespace storeRead
