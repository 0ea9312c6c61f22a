#pragma once
#include <string>
#include <vector>

// One row of the shop: a chest or a potion sold for gems, or the advert-paid chest.
struct ShopItem {
  std::string id;    // also the chest id for chests
  std::string name;  // text key of the title
  std::string img;   // icon image, without ".png"
  int chestId = -1;  // chests: the number of their "ui_icon_chest_" image
  std::string type;  // "gems" or "free_chest"
  double price = 0;
  float w = 0, h = 0;  // h 0: 1.315 w
  float offsetX = 0;   // gap before the card when it continues a row
  float offsetY = 0;   // gap before it when it starts a new row
};

// The rows in shop order, laid out for a list listWidth wide.
std::vector<ShopItem> shopItems(float listWidth);

// A potion's buff flag (dmg, gold or exp of the player's buffs); nullptr for a
// row that is no potion.
double* potionBuff(const std::string& rowId);
