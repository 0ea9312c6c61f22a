#pragma once
#include <string_view>

#include "src/model/gameGlobals.h"

// One number per bonus-stat name, in GL_BONUSES order. Fields hold the start
// values of a fresh player.
struct StatBlock {
  double tap_dmg = 0;
  double wep_slot_dmg = 0;
  double wep_slot_speed = 0;
  double crit_dmg = 1.5;
  double crit_chance = 1;
  double gold_monster_chance = 1;
  double gold_bonus = 1.5;
  double gold_offline = 0;
  double gold_hit = 0;
  double monster_hp = 0;
  double boss_hp = 0;
  double boss_time = 0;
  double boss_dmg = 0;
  double healthy_dmg = 0;
  double injured_dmg = 0;
  double spec_bonus = 0;
  double double_hit = 0;
  double upgrade_price = 0;
  double gem_chance_boss = 0;
  double class_exp = 1;
  double rebirth_bonus = 2;
  double crit_to_healthy = 0;

  // By GL_BONUSES index (0 to 21); nullptr outside.
  double* at(int index);
  const double* at(int index) const;
  // By name; nullptr for a name that is no stat.
  double* find(std::string_view name);
  const double* find(std::string_view name) const;
  // Value by name, 0 for a name that is no stat.
  double get(std::string_view name) const;
};
