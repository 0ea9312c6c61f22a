#pragma once
#include <cstdint>
#include <limits>
#include <string_view>

// What play can reach, value by value: the one set of bounds that save codes,
// backup files and the save files read at start are held to, and that the
// managers saturate at so the game never leaves them by itself.
namespace rangeRules {

// Whole-number counters live in an int.
inline constexpr int kMaxWhole = std::numeric_limits<int>::max();
// Counters kept as doubles: past 2^53 adding 1 no longer changes them.
inline constexpr double kMaxExactCount = 9007199254740992.0;
// Currencies and other amounts: far above what play reaches (the highest zone's
// boss pays about 1e138 gold), low enough that every sum play makes stays finite.
inline constexpr double kMaxAmount = 1e300;
// A century of seconds: no clock a save was made on is further ahead than that,
// and no run of play lasts it.
inline constexpr int64_t kCentury = 100LL * 36525 * 864;
// Seven tutorial steps; 8 means the tutorial is over.
inline constexpr int kMaxTutorialStep = 8;
// The largest gem day of the daily table.
inline constexpr double kMaxDailyGems = 300;
// Three classes of at most MAX_SPEC_LEVEL levels: one point per level is all there is.
int maxSkillPoints();

// The highest zone whose monster and boss hit points and gold are all finite.
int maxZone();
// The highest level of a gold upgrade whose price is finite and whose damage
// factor leaves room for any weapon's damage; an unknown id has no levels.
int maxUpgradeLevel(std::string_view upgradeId);

// Wall-clock times: play sets them to now plus an offset (0 for the last login
// and the daily reward, the free chest's wait, a quest's life). Anything later
// than that on a clock a century ahead is a value no clock can have reached.
int64_t latestTime(int64_t now, double playOffset);
inline constexpr double kFreeChestWait = 10800;
// The free chest's time is set to now plus its wait, and a save put on our clock
// (see snapshotCheck) can be no later than that: one further ahead would keep the
// chest shut for as long.
// Auto-tap time: 213 s per advert and the offer needs 255 s of play in between,
// so it never holds more than the time played.
inline constexpr double kMaxAutoTap = static_cast<double>(kCentury);

// A closed interval of finite numbers, whole ones only when `whole`.
struct Range {
  double lo = 0;
  double hi = 0;
  bool whole = false;
  bool contains(double d) const;
};
inline Range wholes(double lo, double hi) { return {lo, hi, true}; }
inline Range amounts() { return {0, kMaxAmount, false}; }
inline Range counts() { return wholes(0, kMaxWhole); }
inline Range zones() { return wholes(1, maxZone()); }
inline Range weaponLevels() { return wholes(1, kMaxWhole); }
inline Range times(int64_t now, double playOffset) {
  return {0, static_cast<double>(latestTime(now, playOffset)), false};
}
inline Range freeChestTimes(int64_t now) { return {0, static_cast<double>(now) + kFreeChestWait, false}; }

// Saturating steps for whole counters.
int addWhole(int value, double n, int hi = kMaxWhole);
inline int plusOne(int value) { return addWhole(value, 1); }
double addAmount(double value, double n, double hi = kMaxAmount);

}  // namespace rangeRules
