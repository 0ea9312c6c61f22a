#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/kvStore.h"
#include "src/model/rangeRules.h"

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

// A stored value held to the range play can reach. A missing key gives the default
// quietly; a value of another type or outside the range gives the default and a
// console line naming the file and the key.
double ranged(const std::optional<engine::Json>& v, rangeRules::Range range, double def,
              std::string_view file, std::string_view key);
int rangedWhole(const std::optional<engine::Json>& v, rangeRules::Range range, int def,
                std::string_view file, std::string_view key);
int64_t rangedTime(const std::optional<engine::Json>& v, rangeRules::Range range, int64_t def,
                   std::string_view file, std::string_view key);
// The console line for a stored value that breaks its rule; the value is noted for takeBroken.
void reportBroken(std::string_view file, std::string_view key, const std::string& fallback);

// The values reported broken since the last take, the key as the reader named it
// ("buffs.dmg" for a member of "buffs").
struct Broken {
  std::string file;
  std::string key;
  auto operator<=>(const Broken&) const = default;
};
std::vector<Broken> takeBroken();

}  // namespace storeRead
