#include "src/screens/panelHeader.h"
#include "src/screens/uiScreenShop.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/resources.h"
#include "src/screens/uiShopCard.h"
#include "src/screens/uiShopFreeChest.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/contentSize.h"
#include "src/ui/sceneHost.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/upperText.h"
#include "src/windows/windowRegistry.h"

// The panel is returned hidden, so whoever opens it has to make it visible. The cards need the
// list from build, and update needs the cards, which fixes the order of the calls.
std::shared_ptr<uiScreenShop> uiScreenShop::create(const Options& o) {
  auto p = std::make_shared<uiScreenShop>();
  p->scene_ = o.scene;
  p->build();
  p->buildItems();
  p->update();
  placeComponent(p, o.parent, o.x, o.y, o.scale);
  p->isVisible = false;
  return p;
}

// The list's height of 100 is provisional: the closing updateSize call replaces it.
void uiScreenShop::build() {
  const float w = W();
  const PanelHeader header = addPanelHeader(this, "shop");
  stripH_ = header.stripHeight;
  titleBg = header.strip;

  const float lw = w - 12;
  auto list = engine::ScrollView::create(this, {.left = -lw / 2, .top = stripH_, .width = lw, .height = 100,
                                                .horizontalScrollDisabled = true, .backgroundColor = std::nullopt,
                                                .topPadding = 4, .takeOverDistance = 12});
  list->name = "shop_list";
  holderView = list;
  updateSize(std::floor(0.55f * H() + 0.5f));
}

void uiScreenShop::buildItems() {
  auto* list = holderView.get();
  const float L = W() - 12;
  rows = shopItems(L);
  float px = 0, py = 0, pw = 0, ph = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const ShopItem& row = rows[i];
    const float cw = row.w, chh = row.h > 0 ? row.h : 1.315f * row.w;
    float x, y;
    if (i == 0) {
      x = cw / 2 + 3;
      y = 0.65f * cw;
    } else if (ph == chh && px + pw <= L) {
      x = px + pw + row.offsetX;
      y = py;
    } else {
      x = cw / 2 + 3;
      y = py + ph / 2 + chh / 2 + row.offsetY;
    }
    std::shared_ptr<uiShopItem> item;
    const int numId = static_cast<int>(i + 1);
    if (row.type == "free_chest") {
      item = uiShopFreeChest::create({.parent = list, .numId = numId, .item = row, .x = x, .y = y, .w = cw, .h = chh});
    } else {
      item = uiShopCard::create({.parent = list, .numId = numId, .item = row, .x = x, .y = y, .w = cw});
      if (auto* b = item->buttonBuy.get()) {
        // Not onTap: a tap on a disabled button still refreshes the counters.
        b->addTouchListener(engine::tapListener(this, [i](uiScreenShop& s) { s.onBuy(i); }));
      }
    }
    item->name = "shopItem_" + row.id;
    items.emplace_back(item);
    px = x;
    py = y;
    pw = cw;
    ph = chh;
  }
  // Room below the last row so that it scrolls fully into view.
  auto spacer = engine::newRect(list, L / 2, py + 0.8f * ph, 10, 0.1f * H());
  spacer->alpha = 0;
}

// Having exactly the price is enough to enable a card. The items' own updates come second, so they
// run with the new state already set.
void uiScreenShop::update() {
  const double gems = resources.get("gems");
  for (size_t i = 0; i < items.size() && i < rows.size(); ++i) {
    auto* card = dynamic_cast<uiShopCard*>(items[i].get());
    if (!card || rows[i].type != "gems") continue;
    if (gems >= rows[i].price) card->enable();
    else card->disable();
  }
  for (auto& h : items)
    if (auto* item = h.get()) item->update();
}

void uiScreenShop::updateSize(float top) {
  auto* list = holderView.get();
  if (!list) return;
  // The list starts under the panel's strip and ends above the bottom buttons.
  const float h = uiMainButtons::top() - (top + list->y) - 2;
  list->setSize(W() - 12, std::max(h, 1.0f));
}

void uiScreenShop::closeScreen() {
  engine::transitions().cancel(this);
  isVisible = false;
  removeSelf();
}

// Index 3 is taken for the free chest, so this depends on the order of shopItems; with three items
// or fewer nothing happens.
void uiScreenShop::updateFreeChest() {
  if (items.size() > 3)
    if (auto* item = items[3].get()) item->update();
}

void uiScreenShop::onBuy(size_t i) {
  auto* item = i < items.size() ? items[i].get() : nullptr;
  auto* b = item ? item->buttonBuy.get() : nullptr;
  // A potion already drunk hides its button; a hidden button is never bought.
  if (b && b->enabled && b->isVisible && i < rows.size()) buy(rows[i]);
  if (scene_.updateRes) {
    scene_.updateRes();
  } else {
    if (auto* host = sceneHostOf(this)) host->updateRes();
  }
}

void uiScreenShop::buy(const ShopItem& row) {
  const double price = row.price;
  if (double* buff = potionBuff(row.id)) {
    persist::commit([&] {
      *buff = 1;
      resources.add("gems", -price);
    });
    if (scene_.updateBuffsIndicator) scene_.updateBuffsIndicator();
    else if (auto* s = sceneHostOf(this)) s->updateBuffsIndicator();
  } else if (row.chestId >= 0) {
    // The window pays with the weapon it grants: both reach the disk together.
    openWindow("openChest", {.parent = parent(),
                             .chest = {.id = row.id,
                                       .chestImg = "ui_icon_chest_" + std::to_string(row.chestId),
                                       .price = price,
                                       .pay = [price] {
                                         resources.add("gems", -price);
                                         mngQuests.addQuestProgress(7, 1);
                                       }}});
  }
}
