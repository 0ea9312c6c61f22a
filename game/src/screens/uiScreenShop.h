#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/scrollView.h"
#include "src/windows/screenProtocol.h"
#include "src/screens/shopItem.h"
#include "src/screens/uiShopItem.h"

// The "shop" panel: three chests and three potions for gems, and the free chest.
class uiScreenShop : public uiShopPanel {
 public:
  // What the panel asks of the game scene. Left empty, the scene above the panel's
  // parent layer answers; the chest window comes from the scene's screen registry.
  struct SceneCalls {
    std::function<void()> updateRes;
    std::function<void()> updateBuffsIndicator;
  };
  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    float scale = 1;
    SceneCalls scene{};
  };
  static std::shared_ptr<uiScreenShop> create(const Options& o);

  std::vector<engine::Handle<uiShopItem>> items;  // one per row, in shop order
  std::vector<ShopItem> rows;
  engine::Handle<engine::ScrollView> holderView;
  engine::Handle<engine::DisplayObject> titleBg;

  // --- the panel protocol
  void update() override;
  void updateSize(float top) override;
  void closeScreen() override;
  engine::ScrollView* holder() override { return holderView.get(); }
  void updateFreeChest() override;

  // What a press of row i's buy button does once it ended.
  void onBuy(size_t i);

 private:
  void build();
  void buildItems();
  void buy(const ShopItem& row);
  SceneCalls scene_;
  float stripH_ = 0;
};
