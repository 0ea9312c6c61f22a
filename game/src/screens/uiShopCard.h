#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "src/screens/shopItem.h"
#include "src/screens/uiShopItem.h"

// A card of the shop that sells a chest or a potion for gems.
class uiShopCard : public uiShopItem {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    int numId = 0;
    ShopItem item{};
    float x = 0, y = 0;
    float w = 100;
    float scale = 1;
  };
  static std::shared_ptr<uiShopCard> create(const Options& o);

  engine::Handle<engine::BitmapText> txtName;
  engine::Handle<engine::DisplayObject> qDotMin, qDotMax;              // chests
  engine::Handle<engine::BitmapText> txtInfo, txtInfoDuration;         // potions
  engine::Handle<engine::DisplayObject> checkMark;                     // potions

  bool isPotion() const { return potion_; }
  void enable();
  void disable();
  // A potion already drunk shows its check mark in place of the buy button.
  void update() override;

  // The rarities a chest can give, lowest and highest; empty for another row.
  static std::pair<std::string, std::string> chestRarities(const std::string& rowId);

 private:
  void build(const ShopItem& item);
  bool potion_ = false;
  float drawScale_ = 1;  // the scale the card is drawn at
};
