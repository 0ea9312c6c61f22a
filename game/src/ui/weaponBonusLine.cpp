#include "src/ui/weaponBonusLine.h"

#include <algorithm>
#include <cstdio>

#include "libs/lang.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"

std::string plainNumber(double value) {
  char buf[64];
  // %.14g drops trailing zeros; + 0.0 turns -0 into 0.
  std::snprintf(buf, sizeof buf, "%.14g", value + 0.0);
  return buf;
}

std::optional<std::string> weaponBonusLine(std::string_view weaponId) {
  return weaponBonusLine(weaponId, playerStats.getWeaponLevel(weaponId));
}

std::optional<std::string> weaponBonusLine(std::string_view weaponId, int level) {
  const WeaponDef* def = getWeaponDef(weaponId);
  if (def == nullptr || !def->bonus) return std::nullopt;
  const WeaponBonus& b = *def->bonus;
  const double v = b.base + b.level * (std::max(level, 1) - 1);
  const std::string name = lang.getString(std::string(b.type));
  if (isStatInPracantage(b.type)) return name + ": +" + plainNumber(v) + "%";
  if (b.type == "monster_hp" || b.type == "boss_hp") return name + ": -" + plainNumber(v * 100) + "%";
  return name + ": +" + plainNumber(v * 100) + "%";
}
