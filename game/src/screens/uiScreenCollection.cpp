#include "libs/look.h"
#include "src/screens/panelHeader.h"
#include "src/screens/uiScreenCollection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/contentSize.h"
#include "src/ui/nineSlice.h"
#include "src/ui/sceneHost.h"
#include "src/ui/sfx.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

namespace {

float stripHeight() { return 0.0811f * W(); }

constexpr int kBorderPopMs = 50;
constexpr int kSortMoveMs = 100;
// Must stay above kSortMoveMs: moveBorder puts the frame straight on the card's final place, which
// the card has not reached while it still slides.
constexpr int kSortSettleMs = 101;  // after the cards have arrived

std::string textOf(const engine::Handle<engine::BitmapText>& t) {
  auto* p = t.get();
  return p ? p->text() : std::string();
}

}  // namespace

// One card is built for each id here, 22 in all, which fills seven rows of three and leaves
// scythe_01 alone in the eighth. A weapon missing from this list gets no card, even if the player
// owns it.
const std::vector<std::string>& uiScreenCollection::initialOrder() {
  static const std::vector<std::string> order = {
      "quest_w_3",  "noviceSword", "scythe_12", "polearm_18", "polearm_11", "mace_01",   "polearm_19", "axe_07",
      "quest_w_1",  "staff_16",    "sword_08",  "sword_eye_01", "sword_14", "sword_15",  "sword_05",   "staff_17",
      "axe_01",     "sword_09",    "quest_w_2", "sword_13",   "sword_10",   "scythe_01"};
  return order;
}

std::shared_ptr<uiScreenCollection> uiScreenCollection::create(const Options& o) {
  auto p = std::make_shared<uiScreenCollection>();
  p->buildTitle();
  p->buildGrid();
  placeComponent(p, o.parent, o.x, o.y, o.scale);
  p->isVisible = false;
  return p;
}

void uiScreenCollection::buildTitle() {
  const float w = W(), sh = stripHeight();
  const PanelHeader header = addPanelHeader(this, "collection");
  titleBg = header.strip;
  scaleTextToWidth(header.title.get(), 0.32f * w);

  // Left end: the bonus label over its figure on a dark plate.
  const float left = -w / 2 + 0.025f * w;
  const float plateW = 0.2f * w, plateH = 0.42f * sh;
  auto label = newBitmapText({.parent = this, .text = lang.getString("collection_bonus"), .x = left + plateW / 2,
                              .y = 0.27f * sh, .size = 0.3f * sh, .font = std::string(FONT[2])});
  scaleTextToWidth(label.get(), 0.3f * w);
  auto plate = engine::newRoundedRect(this, left + plateW / 2, 0.71f * sh, plateW, plateH, 5);
  plate->setFillColor(0, 0, 0, 0.45f);
  powerTxtNum = newBitmapText({.parent = this, .text = "+0%", .x = plate->x, .y = plate->y, .size = 0.34f * sh,
                               .font = std::string(FONT[2])});

  // Right end: the count with its icon, then the sort flag hanging from the strip.
  const float flagW = 40, flagH = 48;
  const float flagX = w / 2 - 0.025f * w - flagW / 2;
  const float iconSide = std::min(32.0f, 0.9f * sh);
  const float iconX = flagX - flagW / 2 - 8 - 48 - iconSide / 2;
  auto icon = engine::newImageRect(this, imgPath("ui_collection_icon"), iconSide, iconSide);
  icon->x = iconX;
  icon->y = sh / 2;
  collectionText = newBitmapText({.parent = this, .text = "0/0", .x = iconX + iconSide / 2 + 3, .y = sh / 2,
                                  .size = 0.42f * sh, .font = std::string(FONT[2]), .align = "left"});

  const float lw = w - 12;
  // The list starts under the strip but its height leaves the strip out, so its
  // bottom reaches under the main buttons; the padding lets the last row scroll
  // clear of them.
  auto list = engine::ScrollView::create(this, {.left = -lw / 2, .top = sh, .width = lw, .height = 100,
                                                .horizontalScrollDisabled = true, .backgroundColor = std::nullopt,
                                                .topPadding = 4, .bottomPadding = 4});
  list->name = "col_list";
  holderView = list;

  auto flag = std::make_shared<uiSortFlag>();
  flag->x = flagX;
  flag->y = flagH / 2;
  flag->name = "col_sort";
  engine::newImageRect(flag.get(), imgPath("ui_sorting_flag"), flagW, flagH);
  insert(flag);
  flag->addTouchListener(engine::tapListener(this, &uiScreenCollection::onSort));
  buttonSort = flag;
  updateSize(std::floor(0.55f * H() + 0.5f));
}

// Columns sit at -1, 0 and +1 steps of 1.1 card widths from the middle, rows 1.05 card heights
// apart. In a list 300 wide the cards are 90 wide with centres at 51, 150 and 249; k = 4 gives row
// 1, column 1, so x = 150 and y = 1.56 card heights.
engine::Point uiScreenCollection::gridPlace(size_t k) const {
  const auto* list = holderView.get();
  const float lw = list ? list->viewWidth() : W() - 12;
  const int row = int(k / 3), col = int(k % 3);
  return {lw / 2 + float(col - 1) * 1.1f * cardW_, 0.51f * cardH() + float(row) * 1.05f * cardH()};
}

void uiScreenCollection::buildGrid() {
  auto* list = holderView.get();
  cardW_ = list->viewWidth() / 3 * 0.9f;
  // Behind every card.
  auto frame = engine::newImageRect(list, imgPath("ui_weapon_back_active"), 1.078f * cardW_, 1.061f * cardH());
  border = frame;

  const auto self = engine::handleOf(this);
  engine::Handle<engine::ScrollView> weakList = holderView;
  const auto& order = initialOrder();
  for (size_t k = 0; k < order.size(); ++k) {
    const auto at = gridPlace(k);
    auto card = uiCollectionCard::create({.parent = list, .id = order[k], .w = cardW_, .x = at.x, .y = at.y});
    card->disable();
    card->name = "col_card_" + order[k];
    engine::Handle<uiCollectionCard> weakCard = card;
    card->addTouchListener([self, weakList, weakCard](engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Moved) {
        if (auto* l = weakList.get()) l->handOverIfMoved(e, 12);
      } else if (e.phase == engine::TouchPhase::Ended) {
        if (auto* p = self.get()) p->onCardTap(weakCard.get());
      }
      return true;
    });
    cards.push_back(card);
  }
  update();
}

uiCollectionCard* uiScreenCollection::cardOf(const std::string& weaponId) const {
  for (const auto& c : cards)
    if (auto* card = c.get(); card && card->wepId == weaponId) return card;
  return nullptr;
}

// Ownership is decided by comparing ids with the inventory entries. A card that was enabled but is
// no longer owned gets its status refreshed a second time, because the first loop ran while it was
// still enabled. The count takes inventory entries, not enabled cards, and its total comes from
// weaponTable, not from the grid.
void uiScreenCollection::update() {
  for (auto& c : cards)
    if (auto* card = c.get()) card->updateStatus();
  for (auto& c : cards) {
    auto* card = c.get();
    if (!card) continue;
    const bool owned = std::any_of(playerStats.playerInventory.begin(), playerStats.playerInventory.end(),
                                   [&](const InventoryEntry& e) { return e.id == card->wepId; });
    if (owned) card->enable();
    else if (card->enabled) card->disable(), card->updateStatus();
  }
  if (auto* t = collectionText.get())
    t->setText(std::to_string(playerStats.playerInventory.size()) + "/" + std::to_string(weaponTable().size()));
  if (auto* t = powerTxtNum.get()) t->setText("+" + plainNumber(playerStats.getTotalCollectionBonus()) + "%");
  moveBorder(false);
}

// Puts the frame behind the card of the weapon in hand, or hides it when no card matches. A
// running pop is cancelled and the scale put back to 1 first, because from() ends at the values
// the object has when called; a half-grown frame would otherwise stay too small.
void uiScreenCollection::moveBorder(bool pop) {
  activeCard = {};
  for (const auto& c : cards)
    if (c.get() && c->wepId == playerStats.currentWeapon) activeCard = c;
  auto* b = border.get();
  auto* card = activeCard.get();
  if (!b) return;
  b->isVisible = card != nullptr;
  if (!card) return;
  engine::transitions().cancel(b);
  // The card's resting place: a tapped card may still be popping or sliding.
  auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c.get() == card; });
  const auto at = gridPlace(size_t(it - cards.begin()));
  b->x = at.x;
  b->y = at.y;
  b->xScale = b->yScale = 1;
  if (pop) engine::transitions().from(b, {.xScale = 0.1, .yScale = 0.1, .time = kBorderPopMs});
}

void uiScreenCollection::onCardTap(uiCollectionCard* card) {
  if (!card) return;
  sfx::playSound(sfx::bank().sCardSelect);
  const std::string id = card->wepId;
  SceneHost* scene = sceneHostOf(this);
  if (card->enabled) {
    for (int s = MAX_WEAPON_SLOT; s >= 1; --s) {
      auto it = playerStats.weaponSlots.find(s);
      if (it == playerStats.weaponSlots.end() || it->second != id) continue;
      it->second = playerStats.currentWeapon;
      if (scene) scene->updateWeaponSlot(s, it->second);
      break;
    }
    playerStats.swapWeapon(id);
    if (scene) scene->swapWeapon(id);
  } else if (scene) {
    scene->showBigCollectionCard(id);
  }
  // Back to its grid place first: the tap may land while a sort slides it.
  engine::transitions().cancel(card);
  auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c.get() == card; });
  if (it != cards.end()) {
    const auto at = gridPlace(size_t(it - cards.begin()));
    card->x = at.x;
    card->y = at.y;
  }
  card->xScale = card->yScale = 1;
  engine::transitions().from(card, {.xScale = 1.2, .yScale = 1.2, .time = 200, .transition = "inOutBounce"});
  update();
  if (card->enabled) moveBorder(true);
}

// Each key answers whether its first card goes before its second. Handles whose card is gone go to
// the end. The sort is stable, so presses build on each other: sorting by damage and then by level
// leaves cards of equal level ordered by damage.
void uiScreenCollection::sortCards(std::vector<engine::Handle<uiCollectionCard>>& list, int mode) {
  auto by = [&](auto key) {
    std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) {
      const auto* x = a.get();
      const auto* y = b.get();
      if (!x || !y) return x != nullptr;
      return key(*x, *y);
    });
  };
  switch (mode) {
    case 1: by([](const uiCollectionCard& a, const uiCollectionCard& b) { return a.enabled && !b.enabled; }); break;
    case 2: by([](const uiCollectionCard& a, const uiCollectionCard& b) { return a.dmg > b.dmg; }); break;
    case 3: by([](const uiCollectionCard& a, const uiCollectionCard& b) { return a.level > b.level; }); break;
    case 4:
      by([](const uiCollectionCard& a, const uiCollectionCard& b) { return textOf(a.txtName) < textOf(b.txtName); });
      break;
    case 5:
      by([](const uiCollectionCard& a, const uiCollectionCard& b) {
        return textOf(a.txtQuality) < textOf(b.txtQuality);
      });
      break;
    // Mode 0 and values outside 1 to 5 move the weapon in hand to the front and leave the rest in
    // their order.
    default: {
      const std::string& hand = playerStats.currentWeapon;
      by([&](const uiCollectionCard& a, const uiCollectionCard& b) { return a.wepId == hand && b.wepId != hand; });
    }
  }
}

void uiScreenCollection::onSort() {
  auto* flag = buttonSort.get();
  if (!flag) return;
  sfx::playSound(sfx::bank().sCardSlide);
  sortCards(cards, flag->id);
  flag->id = flag->id == 5 ? 0 : flag->id + 1;
  for (size_t k = 0; k < cards.size(); ++k) {
    auto* card = cards[k].get();
    if (!card) continue;
    const auto at = gridPlace(k);
    engine::transitions().to(card, {.x = at.x, .y = at.y, .time = kSortMoveMs});
  }
  engine::delayedCall(kSortSettleMs, [self = engine::handleOf(this)] {
    if (auto* p = self.get()) p->moveBorder(true);
  });
}

void uiScreenCollection::updateSize(float top) {
  auto* list = holderView.get();
  if (!list) return;
  // The list starts under the panel's strip and ends above the bottom buttons.
  const float h = uiMainButtons::top() - (top + list->y) - 2;
  list->setSize(W() - 12, std::max(h, 1.0f));
}

// Running transitions are stopped before the panel leaves its parent. removeSelf stays last, since
// the parent may hold the last reference to the panel.
void uiScreenCollection::closeScreen() {
  engine::transitions().cancel(this);
  isVisible = false;
  removeSelf();
}
