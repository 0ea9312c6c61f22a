#include "src/windows/uiWindowHowToPlay.h"

#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiWindowHowToPlay> uiWindowHowToPlay::create(const Options& o) {
  auto w = std::make_shared<uiWindowHowToPlay>();
  placeComponent(w, o.parent, o.x, o.y, 1);
  w->isVisible = false;
  const float bgW = o.bg ? o.bg->width() : 300, bgH = o.bg ? o.bg->height() : 330;
  w->imgW_ = 0.9f * bgW;
  w->imgH_ = 0.46f * bgH;
  w->showStep();

  // Halfway between the picture and the menu's back button.
  auto next = uiBaseButton::create({.parent = w.get(), .y = w->imgH_ / 2 + 0.09f * bgH, .w = 0.4f * bgW,
                                    .h = 0.08f * bgH, .label = upperText(lang.getString("next"))});
  next->name = "helpNext";
  next->onTap(w.get(), &uiWindowHowToPlay::nextStep);
  return w;
}

void uiWindowHowToPlay::nextStep() {
  step = step >= kSteps ? 1 : step + 1;
  showStep();
}

void uiWindowHowToPlay::showStep() {
  if (auto* old = image.get()) old->removeSelf();
  if (auto* old = text.get()) old->removeSelf();
  if (auto* old = findByName("helpStrip")) old->removeSelf();
  const std::string n = std::to_string(step);
  auto img = engine::newImageRect(this, imgPath("ui_tutorial_mini_s_" + n), imgW_, imgH_);
  img->name = "helpImage";
  image = img;
  const float stripH = 0.36f * imgH_;
  auto strip = engine::newRect(this, 0, imgH_ / 2 - stripH / 2, imgW_, stripH);
  strip->setFillColor(0, 0, 0);
  strip->alpha = 0.5f;
  strip->name = "helpStrip";
  auto t = newBitmapText({.parent = this, .text = lang.getString("tutorial_m_step_" + n), .y = strip->y,
                          .size = 16, .font = std::string(FONT[1]), .width = 0.92f * imgW_});
  // Long steps take a smaller size until all their lines lie on the strip.
  for (float size = 16; t->height() > 0.94f * stripH && size > 9; t->setFontSize(--size)) {
  }
  t->y = strip->y;
  t->name = "helpText";
  text = t;
}
