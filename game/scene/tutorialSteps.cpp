// The first-run tutorial's seven steps: when each is due, which panel it shows, what it
// lifts and where its bubble, hand and tap zone go.
#include "engine/core/contentArea.h"
#include "engine/core/scenes.h"
#include "engine/core/scrollView.h"
#include "scene/gameScene.h"
#include "scene/tutorial.h"
#include "src/battle/objMonster.h"
#include "src/model/playerStats.h"
#include "src/screens/uiScreenCollection.h"
#include "src/screens/uiScreenShop.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/ui/contentSize.h"
#include "src/ui/uiBossButton.h"

namespace {


// Steps 1, 2 and 4 fall to the default and give an empty name, which showTutorialStep takes as
// leaving the current panel alone.
const char* panelOf(int n) {
  switch (n) {
    case 3:
    case 6: return "upgrade";
    case 5: return "collection";
    case 7: return "shop";
    default: return "";
  }
}

// The result is null when the panel is absent, is of another type or has too few rows:
// dynamic_cast passes a null pointer through, and the index is checked before use. The pointer is
// borrowed from the panel's own list, so it must not be kept.
uiUpgradeTab* upgradeRow(GScene& s, size_t i) {
  auto* up = dynamic_cast<uiScreenUpgrade*>(s.panel("upgrade"));
  return up && i < up->tabs.size() ? up->tabs[i].get() : nullptr;
}

uiCollectionCard* collectionCard(GScene& s, size_t i) {
  auto* col = dynamic_cast<uiScreenCollection*>(s.panel("collection"));
  return col && i < col->cards.size() ? col->cards[i].get() : nullptr;
}

uiShopItem* shopItem(GScene& s, size_t i) {
  auto* shop = dynamic_cast<uiScreenShop*>(s.panel("shop"));
  return shop && i < shop->items.size() ? shop->items[i].get() : nullptr;
}

// How far below a bubble's middle its tail reaches, in bubble heights.
constexpr float kTailReach = 0.8f;

// Size after the object's own scale: a width of 200 at xScale 0.5 gives 100. A missing object
// gives 0, which scrollListUp treats as no scrolling.
float scaledW(const engine::DisplayObject* o) { return o ? o->width() * o->xScale : 0; }
float scaledH(const engine::DisplayObject* o) { return o ? o->height() * o->yScale : 0; }

// The step's record; a target that is missing leaves the step centred on the screen,
// still with its tap zone, so it can always be ended.
TutorialStep stepRecord(GScene& s, int n) {
  const float w = W(), h = H();
  TutorialStep t{.stepId = n, .info = "tutorial_step_" + std::to_string(n), .screen = panelOf(n)};
  switch (n) {
    case 1:
      t.bubble = {.x = 0, .y = 0.03f * h, .w = 0.48f * w, .h = 0.08f * h, .corner = "top"};
      t.pointer = {.x = 0.2f * w, .y = -0.12f * h, .animation = "point"};
      t.tapZone = {.x = 0, .y = -0.2f * h, .w = 0.99f * w, .h = 0.5f * h};
      t.objToShow = engine::handleOf(s.monster());
      break;
    case 2:
      t.bubble = {.x = 0.12f * w, .y = -0.15f * h, .w = 0.5f * w, .h = 0.08f * h, .corner = "bottomLeft"};
      t.pointer = {.x = -0.24f * w, .y = -0.03f * h, .animation = "move", .endX = 0.2f * w, .endY = -0.03f * h,
                   .time = 2000};
      t.tapZone = {.x = 0, .y = -0.04f * h, .w = 0.9f * w, .h = 0.1f * h};
      break;
    case 3: {
      auto* row = upgradeRow(s, 0);
      const auto m = row ? row->metrics() : UpgradeRowMetrics::current();
      auto* buy = row ? row->buttonUpgrade.get() : nullptr;
      t.bubble = {.x = -0.05f * w, .y = -0.1f * h, .w = 0.5f * w, .h = 0.09f * h, .corner = "bottomRight"};
      t.pointer = {.x = 0.34f * m.w, .y = 0.18f * m.rowH, .animation = "point"};
      t.tapZone = {.x = buy ? buy->x : m.buttonX, .y = 4, .w = scaledW(buy), .h = scaledH(buy)};
      t.objToShow = engine::handleOf(row);
      break;
    }
    case 4:
      t.bubble = {.x = -0.15f * w, .y = -0.1f * h, .w = 0.54f * w, .h = 0.09f * h, .corner = "bottomRight"};
      t.pointer = {.x = 0.1f * w, .y = 0, .animation = "point"};
      t.tapZone = {.x = 0, .y = 0, .w = 0.4f * w, .h = 0.08f * h};
      t.objToShow = engine::handleOf(s.bossButtonView());
      break;
    case 5:
      t.bubble = {.x = -0.24f * w, .y = -0.14f * h, .w = 0.48f * w, .h = 0.08f * h, .corner = "bottomRight"};
      t.pointer = {.x = -0.05f * w, .y = 0, .animation = "point"};
      t.tapZone = {.x = 0, .y = 0, .w = 0.99f * w, .h = 0.3f * h};
      t.objToShow = engine::handleOf(collectionCard(s, 5));
      break;
    case 6: {
      auto* row = upgradeRow(s, 1);
      const auto m = row ? row->metrics() : UpgradeRowMetrics::current();
      auto* icon = row ? row->iconBg.get() : nullptr;
      // The tail's tip stops above the row, clear of its name.
      const float bh = 0.08f * h;
      t.bubble = {.x = 0.05f * w, .y = -0.5f * m.rowH - kTailReach * bh - 4, .w = 0.5f * w, .h = bh,
                  .corner = "bottomLeft"};
      t.pointer = {.x = -0.36f * m.w, .y = 0.2f * m.rowH, .animation = "point"};
      t.tapZone = {.x = icon ? icon->x : m.frameX, .y = 0, .w = scaledW(icon), .h = scaledH(icon)};
      t.objToShow = engine::handleOf(row);
      break;
    }
    case 7: {
      // The step is the purchase: only the price button ends it, and the same tap buys.
      auto* item = shopItem(s, 0);
      auto* buy = item ? item->buttonBuy.get() : nullptr;
      const float iw = item ? item->cardWidth() : 0, ih = item ? item->cardHeight() : 0;
      const float scale = item ? item->yScale : 1;
      // The tail's tip stops above the card, clear of the chest's name on its top strip.
      const float bh = 0.09f * h;
      const float bubbleY = item ? -0.5f * scaledH(item) - kTailReach * bh - 4 : -0.14f * h;
      t.bubble = {.x = 0.3f * w, .y = bubbleY, .w = 0.54f * w, .h = bh, .corner = "bottomLeft"};
      t.pointer = {.x = 4, .y = 0.4f * ih, .animation = "point"};
      t.tapZone = buy ? TutorialStep::Zone{.x = buy->x * scale, .y = buy->y * scale, .w = scaledW(buy) * scale,
                                           .h = scaledH(buy) * scale}
                      : TutorialStep::Zone{.x = 0, .y = 0, .w = iw, .h = ih};
      t.objToShow = engine::handleOf(item);
      break;
    }
    default:
      break;
  }
  return t;
}

// The panel's list moves up by dy in 11 ms, from its top.
void scrollListUp(uiScreenPanel* panel, float dy) {
  auto* list = panel ? panel->holder() : nullptr;
  // A missing card arrives here as a distance of 0, and the list then stays where it is.
  if (!list || dy <= 0) return;
  // The target is counted from the list's top limit and not from where it stands now, so repeated
  // calls end at the same place: with yMax at 0 and dy at 120 the content goes to -120.
  const auto lim = list->limits();
  list->scrollToPosition(list->contentPosition().x, lim.yMax - dy, 11);
}

}  // namespace

void GScene::showTutorialStep(int n) {
  if (!tutorial.exists() || tutorial.inProgressToShow || playerStats.statistic.tutorial_step != n) return;
  if (n < 1 || n > 7) return;
  tutorial.inProgressToShow = true;
  const std::string panelName = panelOf(n);
  if (!panelName.empty()) showScreen(panelName, false, true);
  TutorialStep step = stepRecord(*this, n);
  if (n == 5) scrollListUp(panel("collection"), scaledH(collectionCard(*this, 4)));
  if (n == 6)
    if (auto* row = upgradeRow(*this, 1)) scrollListUp(panel("upgrade"), row->metrics().rowH);
  if (n == 7)
    if (auto* item = shopItem(*this, 0)) scrollListUp(panel("shop"), 0.2f * item->cardHeight());

  auto self = engine::handleOf(this);
  engine::Handle<tutorialLayer> layer = tutorial.g;
  engine::delayedCall(32, [self, layer, step] {
    // A scene left meanwhile, or a tutorial built afresh, has nothing to show.
    if (!self.get() || !layer.get() || tutorial.g.get() != layer.get() || !tutorial.inProgressToShow) return;
    tutorial.showStep(step);
  });
}
