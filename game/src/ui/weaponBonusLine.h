#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "libs/look.h"

// The one-line text of a weapon's passive bonus, shared by the weapon card's back and
// the upgrade rows: the stat's display name, then the value as a signed percentage.
// Stats kept in percent points are shown as they are, fractions times 100, and the
// monster and boss hit-point bonuses are reductions, shown with "-".

// The colour the line is drawn in.
inline const Color kWeaponBonusColor = MY_COLORS.uncommon;

// At the weapon's owned level; nothing for an unknown weapon or one without a bonus.
std::optional<std::string> weaponBonusLine(std::string_view weaponId);
// At a given level. A level below 1 (a weapon not owned yet) reads as level 1, so the
// line never shows less than the bonus the weapon starts with.
std::optional<std::string> weaponBonusLine(std::string_view weaponId, int level);

// A number as plain decimal text: the shortest form that holds it to 14 significant
// digits, no trailing zeros, no decimal point for whole values (0.07 * 100 -> "7").
std::string plainNumber(double value);
