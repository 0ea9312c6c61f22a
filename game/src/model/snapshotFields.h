#pragma once
#include <span>
#include <string_view>

#include "src/model/saveSnapshot.h"

// The plain members of a snapshot with the rule each value must meet, so that
// writing a code and checking one walk the same list.
namespace snapshotFields {

enum class Rule {
  amount,      // finite, 0 or more (gold, experience, progress, seconds left)
  count,       // whole, 0 or more
  level,       // whole, 1 or more
  classLevel,  // whole, 1 to 100
  seconds,     // wall-clock time: finite, 0 or more
  spec,        // whole, 0 to 3
  questId,     // a quest of the quest table
  rewardRow,   // a row of the quest reward track, 1 to 6
  dailyDay,    // days claimed of the current list, 0 to 6
  version,     // finite
  flag,        // a plain finite number (potion buffs: only > 0 is tested)
};

struct NumberField {
  std::string_view name;
  double SaveSnapshot::*member;
  Rule rule;
};

struct BoolField {
  std::string_view name;
  bool SaveSnapshot::*member;
};

std::span<const NumberField> numbers();
std::span<const BoolField> booleans();

// Largest whole value a counter or level may hold (it ends up in an int).
inline constexpr double kMaxWhole = 2147483647.0;
// Far beyond any real wall-clock second, but safe to hold in 64 bits.
inline constexpr double kMaxSeconds = 1e15;

}  // namespace snapshotFields
