#pragma once
#include <array>
#include <string_view>

// The upgrade panel's rows, top to bottom. A row opens from its zone on; milestone
// rows also wait for a number of rebirths. goldBonus and slots 4 and 5 have no row.
struct UpgradeRow {
  std::string_view id;    // upgrade id, or the milestone's name
  std::string_view type;  // "upgrade", "weaponSlot" or "bonus"
  int levelToUnlock = 0;  // zone; 0 = open from the start
  int wepSlotNum = 0;     // weapon-slot rows
  int newWorld = 0;       // milestone rows: rebirths needed
};

inline constexpr std::array<UpgradeRow, 10> UPGRADE_ROWS = {{
    {"dmgBase", "upgrade", 0, 0, 0},
    {"weapSlot_1", "weaponSlot", 4, 1, 0},
    {"goldMonsterChance", "upgrade", 8, 0, 0},
    {"weapSlot_2", "weaponSlot", 14, 2, 0},
    {"critChance", "upgrade", 18, 0, 0},
    {"weapSlot_3", "weaponSlot", 24, 3, 0},
    {"critDmg", "upgrade", 30, 0, 0},
    {"rebirth", "bonus", 50, 0, 0},
    {"quests", "bonus", 0, 0, 1},
    {"skills", "bonus", 0, 0, 3},
}};
