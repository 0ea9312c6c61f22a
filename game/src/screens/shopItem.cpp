/*
 * Lays out the fixed shop rows as fractions of the list width and maps a potion row to the
 * player's buff it stands for.
 */
#include "src/screens/shopItem.h"

#include "src/model/playerStats.h"

std::vector<ShopItem> shopItems(float L) {
  // Three cards and three gaps of g fill the width: a list 320 wide gives cards of 100 and a g of
  // 6.67.
  const float c = L / 3.2f, g = (L - 3 * c) / 3;
  return {
      {"chest_01", "iap_chest_1", "ui_icon_chest_1_shadow", 1, "gems", 60, c, 0, g, 0},
      {"chest_02", "iap_chest_2", "ui_icon_chest_2_shadow", 2, "gems", 200, c, 0, 1.25f * g, 0},
      {"chest_03", "iap_chest_3", "ui_icon_chest_3_shadow", 3, "gems", 1000, c, 0, 1.25f * g, 0},
      {"chest_00", "iap_chest_0", "ui_icon_chest_0_shadow", 0, "free_chest", 0, L, 0.12f * L, 0, 12},
      {"buff_dmg", "potion_dmg", "ui_icon_potion_dmg", -1, "gems", 75, c, 0, g, -12 - 0.05f * c},
      {"buff_gold", "potion_gold", "ui_icon_potion_gold", -1, "gems", 75, c, 0, 1.25f * g, 0},
      {"buff_exp", "potion_exp", "ui_icon_potion_exp", -1, "gems", 75, c, 0, 1.25f * g, 0},
  };
}

// The pointer leads into the shared playerStats, so a write through it changes the player's buff
// itself.
double* potionBuff(const std::string& rowId) {
  if (rowId == "buff_dmg") return &playerStats.buffs.dmg;
  if (rowId == "buff_gold") return &playerStats.buffs.gold;
  if (rowId == "buff_exp") return &playerStats.buffs.exp;
  return nullptr;
}
