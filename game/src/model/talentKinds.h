#pragma once
#include <array>
#include <string_view>

// What a node kind (0 to 36) is called and what an unlocked node of it gives.
struct TalentBonus {
  std::string_view stat;  // a GL_BONUSES name
  double amount = 0;
};

struct TalentKind {
  std::string_view name;  // also the name of its tile module
  std::array<TalentBonus, 3> bonuses{};  // unused entries have an empty stat
  bool critToHealthy = false;            // sets crit_to_healthy to 1
};

// By kind number; 0 and 1 are empty cells, 2 the start node.
const TalentKind& talentKind(int number);
