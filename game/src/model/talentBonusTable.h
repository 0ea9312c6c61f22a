#pragma once
#include <array>
#include <string_view>

#include "src/model/gameGlobals.h"

// One number per GL_BONUSES name, all 0 to start with: what the unlocked talents add.
struct TalentBonusTable {
  std::array<double, GL_BONUS_COUNT> values{};

  double& operator[](int index) { return values[index]; }
  double operator[](int index) const { return values[index]; }
  // 0 for a name that is no stat.
  double get(std::string_view name) const {
    const int i = bonusIndex(name);
    return i < 0 ? 0 : values[i];
  }
};
