#pragma once
#include <span>
#include <string_view>

#include "src/model/rangeRules.h"
#include "src/model/saveSnapshot.h"

// The plain members of a snapshot with the rule each value must meet, so that
// writing a code and checking one walk the same list.
namespace snapshotFields {

enum class Rule {
  amount,        // finite, 0 to the largest amount (gold, gems, experience, track points)
  count,         // whole counter, 0 to the int range
  zone,          // whole, 1 to the highest zone with finite hit points
  storedZone,    // the "max_zone" counter: 0 to the highest zone
  upgradeLevel,  // whole, 1 to the highest level of that upgrade with a finite price
  tutorialStep,  // whole, 1 to 8
  skillPoints,   // whole, 0 to one point per class level
  classLevel,    // whole, 1 to 100
  spec,          // whole, 0 to 3
  questId,       // a quest of the quest table
  questProgress, // finite, 0 or more; at most its quest's target (checked with the id)
  rewardRow,     // a row of the quest reward track, 1 to 6
  dailyDay,      // days claimed of the current list, 0 to 6
  buff,          // a potion: 0 or 1
  autoTap,       // seconds of auto-tap left, 0 to a century
  lastLogin,     // wall clock, at most now on a clock a century ahead
  dailyTime,     // likewise
  freeChestTime, // at most now plus the free chest's wait
  questTime,     // likewise plus a quest's life
  version,       // finite
};

struct NumberField {
  std::string_view name;
  double SaveSnapshot::*member;
  Rule rule;
  std::string_view upgrade = {};  // the upgrade id of an upgradeLevel
};

struct BoolField {
  std::string_view name;
  bool SaveSnapshot::*member;
};

std::span<const NumberField> numbers();
std::span<const BoolField> booleans();

// The values a member may hold, `now` being the wall clock of the check.
rangeRules::Range rangeOf(const NumberField& f, int64_t now);

// The wall-clock times among the members: the last login, the daily reward's time,
// the free chest's and the quests' ends.
bool isWallTime(Rule r);

}  // namespace snapshotFields
