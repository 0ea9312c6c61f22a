#include "src/model/gameGlobals.h"

#include <cmath>

#include "libs/quenlith.h"
#include "src/model/gameSettings.h"

double getUpgradePrice(std::string_view upgradeId, double level, double upgradePrice) {
  const double base = GB_UPG_PRICE_BASE[upgradeId];
  const double mult = GB_UPG_PRICE_MULT[upgradeId];
  // Level 1 costs the bare base, as the exponent is 0. For dmgBase at level 2 with no discount, 28
  // x 1.084 = 30.352, which rounds to 30.
  return std::floor(base * std::pow(mult, level - 1) * (1 - upgradePrice) + 0.5);
}

int bonusIndex(std::string_view name) {
  for (int i = 0; i < GL_BONUS_COUNT; ++i)
    if (GL_BONUSES[i] == name) return i;
  return -1;
}

bool isStatInPracantage(std::string_view name) {
  static constexpr std::string_view kPercent[] = {"gold_monster_chance", "gold_hit", "crit_chance",
                                                  "wep_slot_dmg",        "tap_dmg",  "double_hit",
                                                  "gem_chance_boss"};
  for (auto p : kPercent)
    if (p == name) return true;
  return false;
}

void loadGameGlobals() {
  static bool probed = false;
  if (!probed) {
    probed = true;
    internetConnection = networkConnection();
  }
}
