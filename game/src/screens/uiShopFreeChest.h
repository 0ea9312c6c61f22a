#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "src/screens/shopItem.h"
#include "src/screens/uiShopItem.h"

// The strip of the shop that gives a chest for an advert, once every three hours.
class uiShopFreeChest : public uiShopItem {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    int numId = 0;
    ShopItem item{};
    float x = 0, y = 0;
    float w = 100, h = 40;
    float scale = 1;
  };
  static std::shared_ptr<uiShopFreeChest> create(const Options& o);

  bool allowToWatch = false;
  engine::Handle<engine::BitmapText> time;  // the countdown inside the button
  engine::Handle<engine::BitmapText> txtName;

  // The countdown while the chest is not ready; the watch button once it is (and
  // only with a connection).
  void update() override;
  // What a press of the watch button does once it ended.
  void watch();
};
