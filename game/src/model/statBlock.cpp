/*
 * Reaches the stats of a block by position or by name through one table of member pointers, so the
 * named fields and the GL_BONUSES index are two views of the same numbers. A name is first turned
 * into an index by bonusIndex, then passes the bounds check in at, and get turns a missing stat
 * into 0.
 */
#include "src/model/statBlock.h"

namespace {

using Field = double StatBlock::*;

// Same order as GL_BONUSES.
constexpr Field kFields[GL_BONUS_COUNT] = {
    &StatBlock::tap_dmg,         &StatBlock::wep_slot_dmg,   &StatBlock::wep_slot_speed,
    &StatBlock::crit_dmg,        &StatBlock::crit_chance,    &StatBlock::gold_monster_chance,
    &StatBlock::gold_bonus,      &StatBlock::gold_offline,   &StatBlock::gold_hit,
    &StatBlock::monster_hp,      &StatBlock::boss_hp,        &StatBlock::boss_time,
    &StatBlock::boss_dmg,        &StatBlock::healthy_dmg,    &StatBlock::injured_dmg,
    &StatBlock::spec_bonus,      &StatBlock::double_hit,     &StatBlock::upgrade_price,
    &StatBlock::gem_chance_boss, &StatBlock::class_exp,      &StatBlock::rebirth_bonus,
    &StatBlock::crit_to_healthy};

}  // namespace

double* StatBlock::at(int index) {
  if (index < 0 || index >= GL_BONUS_COUNT) return nullptr;
  // The pointer leads into this block, so a write through it changes the field itself, and it
  // lives no longer than the block. Index 3 reaches crit_dmg, which is 1.5 in a fresh block.
  return &(this->*kFields[index]);
}

const double* StatBlock::at(int index) const {
  if (index < 0 || index >= GL_BONUS_COUNT) return nullptr;
  return &(this->*kFields[index]);
}

double* StatBlock::find(std::string_view name) { return at(bonusIndex(name)); }

const double* StatBlock::find(std::string_view name) const { return at(bonusIndex(name)); }

// A 0 from here may be a real value or an unknown name; find tells the two apart.
double StatBlock::get(std::string_view name) const {
  const double* v = find(name);
  return v ? *v : 0;
}
