#include "src/ui/uiMainButtons.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/sfx.h"
#include "src/ui/upperText.h"

namespace {

// id is the key in the buttons map and the tail of the object's name; textKey is looked up
// separately and may differ from it, as for "menu".
struct ButtonLook {
  const char* id;
  const char* icon;
  const char* textKey;
  int column;  // from the centre
};

constexpr ButtonLook kLooks[] = {
    {"collection", "ui_equipment", "collection", -2}, {"talents", "ui_talents", "talents", -1},
    {"upgrade", "ui_training", "upgrades", 0},        {"shop", "ui_shop", "shop", 1},
    {"menu", "ui_settings", "about", 2},
};

}  // namespace

// Puts the button back at rest before animating, because from() ends at the current values.
// Without that, a second tap during the bounce would leave the button lowered or shrunk for good.
void uiMainButton::press() {
  sfx::playSound("sClickMaBtn");
  auto& tr = engine::transitions();
  tr.cancel(this);
  x = origPos.x;
  y = origPos.y;
  xScale = yScale = 1;
  tr.from(this, {.y = origPos.y + kPressDrop,
                 .xScale = kPressScale,
                 .yScale = kPressScale,
                 .time = kPressMs,
                 .transition = "inOutBounce"});
}

namespace {

// The buttons stand this far above the bar's middle; the upgrade button is the big one.
constexpr float kButtonLift = 16;
constexpr float kIconShare = 0.11f, kBigIcon = 1.2f;
// The bar's middle above the y it is made at, as a share of the visible width.
constexpr float kBarLift = 0.07f;

}  // namespace

float uiMainButtons::restingY() {
  return engine::contentArea().visible().yMax - 0.5f * static_cast<float>(bottomInset);
}

float uiMainButtons::top() {
  const auto& area = engine::contentArea();
  const float origin = restingY() - kBarLift * area.actualWidth();
  const float barTop = origin - 0.5f * static_cast<float>(bottomPanelHeight);
  const float iconTop = origin - kButtonLift - 0.5f * kBigIcon * kIconShare * area.width;
  return std::min(barTop, iconTop);
}

std::shared_ptr<uiMainButtons> uiMainButtons::create(const Options& o) {
  auto bar = std::make_shared<uiMainButtons>();
  const auto& area = engine::contentArea();
  const float cw = area.width;
  const float fvw = area.actualWidth();
  const float inset = static_cast<float>(bottomInset);
  const float barH = static_cast<float>(bottomPanelHeight);
  const float colW = cw / 5;
  bar->barHeight = barH;
  bar->columnWidth = colW;
  bar->glowY = 0.25f * inset;

  // Continues the bar's colour down to the screen edge under the home indicator.
  auto bbg = engine::newRect(bar.get(), 0, 0.5f * inset, fvw, barH);
  bbg->anchorY = 0;
  bbg->setFillColor(0.0745f, 0.23921f, 0.3529f);
  bar->bbg = bbg;

  bar->bg = engine::newImageRect(bar.get(), imgPath("ui_main_down"), fvw, barH);

  auto glow = engine::newImageRect(bar.get(), imgPath("ui_main_down_glow"), 1.01f * colW, barH + 0.5f * inset);
  glow->y = bar->glowY;
  bar->glow = glow;

  for (int i = 0; i < 4; ++i) {
    auto line = engine::newImageRect(bar.get(), imgPath("ui_main_down_line"), 0.005f * cw, 0.7f * barH);
    line->x = (i - 1.5f) * colW;
    bar->lines[i] = line;
  }

  const float iconSide = kIconShare * cw;
  for (const auto& look : kLooks) {
    auto b = std::make_shared<uiMainButton>();
    b->id = look.id;
    b->name = std::string("btn_") + look.id;

    auto area = engine::newRect(b.get(), 0, 12, cw / 5.2f, 76);
    area->setFillColor(0, 0, 0, 0.01f);
    b->bg = area;

    const bool big = b->id == "upgrade";
    const float side = big ? kBigIcon * iconSide : iconSide;
    auto icon = engine::newImageRect(b.get(), imgPath(look.icon), side, side);
    if (big) icon->x = 6;
    b->icon = icon;

    b->txt = newBitmapText({.parent = b.get(),
                            .text = upperText(lang.getString(look.textKey)),
                            .x = 0,
                            .y = 0.7f * side,
                            .size = 0.22f * side,
                            .font = std::string(FONT[2])});

    b->x = look.column * colW;
    b->y = -kButtonLift;
    b->origPos = {b->x, b->y};
    bar->insert(b);

    b->addTouchListener(engine::tapListener(b.get(), &uiMainButton::press));
    bar->buttons[b->id] = b;
  }

  placeComponent(bar, o.parent, o.x, o.y - kBarLift * fvw, o.scale);
  return bar;
}

// Returns null for an unknown id; the callers here check for it.
uiMainButton* uiMainButtons::button(const std::string& id) const {
  auto it = buttons.find(id);
  return it == buttons.end() ? nullptr : it->second.get();
}

void uiMainButtons::moveGlow(const std::string& id) {
  auto* b = button(id);
  auto* g = glow.get();
  if (!b || !g) return;
  auto& tr = engine::transitions();
  // A slide still running would otherwise become the new resting place.
  tr.cancel(g);
  // The glow jumps to the new column at once; only its height and alpha are animated.
  g->x = b->origPos.x;
  g->y = glowY;
  g->alpha = 1;
  g->setWidth(columnWidth);
  tr.from(g, {.y = glowY + kGlowDrop, .alpha = 0.1, .time = kGlowMs});
}

void uiMainButtons::addAlert(const std::string& id) {
  auto* b = button(id);
  if (!b) return;
  // Keeps one marker per id. Otherwise the old marker would stay on the bar after its handle was
  // overwritten.
  removeAlert(id);
  const float side = 0.044f * engine::contentArea().width;
  auto marker = engine::newImageRect(this, imgPath("ui_marker"), side, side);
  // The marker belongs to the bar, not the button, so it stays still while the button bounces.
  marker->x = b->origPos.x + 0.34f * b->width();
  marker->y = -0.45f * barHeight;
  marker->name = "alert_" + id;
  alerts[id] = marker;
}

void uiMainButtons::removeAlert(const std::string& id) {
  auto it = alerts.find(id);
  if (it == alerts.end()) return;
  if (auto* m = it->second.get()) m->removeSelf();
  // The entry goes even when its marker has already been removed.
  alerts.erase(it);
}

void uiMainButtons::clearAlerts() {
  for (auto& [id, marker] : alerts)
    if (auto* m = marker.get()) m->removeSelf();
  // Cleared after the loop, since erasing entries inside it would invalidate the iteration.
  alerts.clear();
}
