/*
 * Derives the limits for saved and played values and provides additions that stop at them. The
 * highest zone and upgrade levels are searched for with the game's own formulas and constants, so
 * they follow when those change. The search relies on each formula staying too large once it has
 * become so.
 */
#include "src/model/rangeRules.h"

#include <algorithm>
#include <cmath>

#include "src/model/gameGlobals.h"

namespace rangeRules {
namespace {

bool finite(double d) { return std::isfinite(d); }

// Largest n in [lo, hi] for which ok(n) holds, ok being true up to some point and
// false after it; lo itself is taken to hold.
template <class Ok>
int64_t lastTrue(int64_t lo, int64_t hi, Ok ok) {
  // mid is rounded up so that the range shrinks on each pass: for 4 and 5 it is 5, while 4 would
  // leave lo unchanged forever.
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo + 1) / 2;
    if (ok(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// Uses the largest hit point factor in the monster table, so a zone that passes does so for each
// monster.
bool zoneFinite(int64_t z) {
  const double zd = static_cast<double>(z);
  double hpMod = 1;
  for (const MonsterDef& m : monsterTable()) hpMod = std::max(hpMod, m.hpMod);
  const double gold = std::floor(GB_MONSTER_GOLD_BASE * std::pow(GB_MONSTER_GOLD_MULT, zd) + zd);
  return finite(GB_MONSTER_HP_BASE * std::pow(GB_MONSTER_HP_MULT, zd) * hpMod) &&
         finite(GB_BOSS_HP_BASE * std::pow(GB_BOSS_HP_MULT, zd) * hpMod) &&
         finite(gold * GB_BOSS_GOLD_MULT);
}

// Weapon damage times its percent sum stays far below this at every level.
constexpr double kDamageRoom = 1e30;

// Upgrades without a damage factor get 1, which leaves their price to set the limit.
double damageGrowth(std::string_view id) {
  if (id == "dmgBase") return GB_UPG_TAP_DMG_MULT;
  for (int n = 1; n <= MAX_WEAPON_SLOT; ++n)
    if (id == "weapSlot_" + std::to_string(n)) return GB_UPG_WS_DMG_MULT[n];
  return 1;
}

}  // namespace

bool Range::contains(double d) const {
  return finite(d) && d >= lo && d <= hi && (!whole || d == std::trunc(d));
}

int maxSkillPoints() { return 3 * MAX_SPEC_LEVEL; }

int maxZone() {
  static const int z = static_cast<int>(lastTrue(1, kMaxWhole, zoneFinite));
  return z;
}

int maxUpgradeLevel(std::string_view id) {
  if (!GB_UPG_PRICE_BASE.contains(id)) return 0;
  const double growth = damageGrowth(id);
  return static_cast<int>(lastTrue(1, kMaxWhole, [&](int64_t level) {
    const double above = static_cast<double>(level) - 1;
    return finite(getUpgradePrice(id, static_cast<double>(level), 0)) &&
           std::pow(growth, above) * kDamageRoom <= std::numeric_limits<double>::max();
  }));
}

int64_t latestTime(int64_t now, double playOffset) {
  return now + kCentury + static_cast<int64_t>(playOffset);
}

int addWhole(int value, double n, int hi) {
  const double sum = static_cast<double>(value) + n;
  // Written as a negation so that a NaN sum also ends at hi and never reaches the cast.
  if (!(sum < hi)) return hi;
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

double addAmount(double value, double n, double hi) {
  const double sum = value + n;
  return sum > hi ? hi : sum;
}

}  // namespace rangeRules
