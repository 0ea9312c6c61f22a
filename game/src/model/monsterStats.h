#pragma once

// What the damage formulas read of a monster: its current and full hit points and
// whether it is a boss. The battle monster keeps one of these as its `stats`.
struct MonsterStats {
  double hp = 0;
  double hpMax = 0;
  double coins = 0;
  bool boss = false;
  bool mimic = false;
};
