/*
 * Shows a monster's health as a uiProgressBar with two hearts at its left end, one healthy and one
 * injured. create reshapes the bar's fill to suit the framed background; setProgres then drives
 * the bar and swaps the hearts. Until the first setProgres the healthy heart shows, whatever the
 * health is.
 */
#include "src/ui/uiMonsterHpBar.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

bool uiMonsterHpBar::isInjured(double value, double max) {
  // Scaled to whole factors so that a value of exactly 30 % in decimal (28.05 of
  // 93.5) is not pushed over the line by the rounding of 0.3.
  return value * 10 <= max * 3;
}

std::shared_ptr<uiMonsterHpBar> uiMonsterHpBar::create(const Options& o) {
  auto hp = std::make_shared<uiMonsterHpBar>();
  hp->name = "monster_hp";
  const float cw = engine::contentArea().width;
  const float w = 0.4f * cw, h = 0.04f * cw;

  auto bar = uiProgressBar::create(
      {.parent = hp.get(), .max = o.max, .animated = true, .w = w, .h = h, .bgImg = std::string("ui_hp_bar_bg")});
  hp->bar = bar;

  // The fill lies inside the frame of the background image.
  if (auto* fill = bar->fillPart.get()) {
    // The fill is resized before the corner piece is made, since that piece takes its size and
    // place from the final fill.
    fill->setWidth(0.9215f * fill->width());
    fill->setHeight(0.6f * fill->height());
    fill->x += 2;
    auto end = engine::newImageRect(bar.get(), imgPath("ui_hp_bar_fill_corner"), 0.045f * fill->width(), fill->height());
    end->anchorX = 0;
    end->x = fill->x + fill->width();
    end->setFillColor(0.996f, 0.517f, 0);
    // From here on the bar's own setProgres moves the corner along with the fill's right edge.
    bar->fillPartEnd = end;
  }
  if (auto* text = bar->bmpText.get()) text->toFront();

  const float heart = 0.072f * cw;
  auto icon = engine::newImageRect(hp.get(), imgPath("ui_icon_hearth"), heart, heart);
  icon->x = -w / 2;
  hp->icon = icon;

  const float hurt = 0.073f * cw;
  auto injured = engine::newImageRect(hp.get(), imgPath("ui_icon_hearth_injured"), hurt, hurt);
  injured->x = 1.01f * icon->x;
  injured->xScale = -1;
  injured->isVisible = false;
  hp->icon_injured = injured;

  placeComponent(hp, o.parent, o.x, o.y, o.scale);
  return hp;
}

void uiMonsterHpBar::setProgres(double value, std::optional<double> max) {
  auto* b = bar.get();
  if (!b) return;
  b->setProgres(value, max);
  // Read after the bar has stored a new max, so the heart follows the maximum now in force: 30 of
  // 100 is injured, 31 is not.
  const bool injured = isInjured(value, b->maxNum);
  if (auto* i = icon_injured.get()) i->isVisible = injured;
  if (auto* i = icon.get()) i->isVisible = !injured;
}

// The hearts keep their state until the next setProgres.
void uiMonsterHpBar::setMax(double max) {
  if (auto* b = bar.get()) b->setMax(max);
}
