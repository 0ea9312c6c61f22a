/*
 * Builds the power bars of two classes through one shared build(), which takes everything that
 * differs from a Look. Each create() makes its own type, lets build() fill it with a progress bar
 * and an icon, and places it last. Later values are passed straight on to the inner bar.
 */
#include "src/ui/uiClassPowerBar.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

void uiClassPowerBar::build(uiClassPowerBar& b, const Options& o, const Look& look) {
  // All sizes follow the content width: at 1000 the bar is 250 by 12.
  const float cw = engine::contentArea().width;
  const float w = 0.25f * cw, h = 0.012f * cw;
  // Angle 180: the gradient runs leftward from its first colour.
  auto bar = uiProgressBar::create({.parent = &b,
                                    .max = o.max,
                                    .animated = true,
                                    .w = w,
                                    .h = h,
                                    .fill = uiProgressBar::Paint{.gradient = engine::Gradient{look.first, look.second, 180}},
                                    .hideText = true});
  b.bar = bar;

  const float side = look.iconSide * cw;
  auto icon = engine::newImageRect(&b, imgPath(look.iconImage), side, side);
  // The icon is centred on the bar's left end and then nudged by iconDx, which is in plain units
  // and does not scale. At a content width of 1000 the wizard's icon stands at -123 and the
  // crusher's at -129.
  icon->x = -w / 2 + look.iconDx;
  icon->y = look.iconDy;
  b.icon = icon;
}

// A call after the inner bar is gone is ignored.
void uiClassPowerBar::setProgres(double value, std::optional<double> max) {
  if (auto* b = bar.get()) b->setProgres(value, max);
}

void uiClassPowerBar::setMax(double max) {
  if (auto* b = bar.get()) b->setMax(max);
}

std::shared_ptr<uiProgressBarWizard> uiProgressBarWizard::create(const Options& o) {
  auto b = std::make_shared<uiProgressBarWizard>();
  b->name = "wizard_bar";
  build(*b, o, {{0.09f, 0.53f, 0.91f, 1}, {0.04f, 0.2f, 0.81f, 1}, "ui_icon_energy", 0.058f, 2, 0});
  placeComponent(b, o.parent, o.x, o.y, o.scale);
  return b;
}

std::shared_ptr<uiProgressBarCrusher> uiProgressBarCrusher::create(const Options& o) {
  auto b = std::make_shared<uiProgressBarCrusher>();
  b->name = "crusher_bar";
  build(*b, o, {{0.95f, 0.14f, 0.2f, 1}, {0.68f, 0.16f, 0.02f, 1}, "ui_icon_rage", 0.052f, -4, -4});
  placeComponent(b, o.parent, o.x, o.y, o.scale);
  return b;
}
