#include "src/ui/uiProgressBar.h"

#include <cmath>
#include <cstdio>

#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

namespace {

engine::Color toEngine(const Color& c) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1};
}

// Scaling works from the anchor, so a left anchor lets the fill shrink towards its left edge
// instead of its middle.
std::shared_ptr<engine::DisplayObject> leftAnchored(engine::Group* parent, const std::optional<std::string>& image,
                                                    float left, float w, float h) {
  auto obj = image ? engine::newImageRect(parent, imgPath(*image), w, h) : engine::newRect(parent, 0, 0, w, h);
  obj->anchorX = 0;
  obj->x = left;
  obj->y = 0;
  return obj;
}

}  // namespace

std::string progressPercentText(double value, double fraction) {
  // Needed because the fraction never drops below 0.001, which would read "0.1%" for an empty bar.
  if (value == 0) return "0%";
  // One third gives 3333.33, then 3333 after adding 0.5 and flooring, and so 33.33.
  double rounded = std::floor(fraction * 100 * 100 + 0.5) / 100;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14g", rounded + 0.0);
  return std::string(buf) + "%";
}

std::shared_ptr<uiProgressBar> uiProgressBar::create(const Options& o) {
  auto b = std::make_shared<uiProgressBar>();
  b->maxNum = o.max;
  b->animated = o.animated;
  b->textProcentage = o.textProcentage;
  const float w = o.w, h = o.h;
  const float strokeLeft = -w / 2 - 2;

  auto stroke = engine::newRect(b.get(), 0, 0, w + 4, h + 4);
  stroke->setFillColor(0.1f, 0.1f, 0.1f);
  stroke->isVisible = !o.bgImg;
  b->fakeStroke = stroke;

  auto bg = leftAnchored(b.get(), o.bgImg, o.bgImg ? strokeLeft : strokeLeft + 2, w, h);
  if (!o.bgImg) {
    engine::Color c = toEngine(MY_COLORS.ui_bg);
    bg->setFillColor(c.r, c.g, c.b);
  }
  b->bg = bg;

  auto fill = leftAnchored(b.get(), o.fillImg, o.fillImg ? strokeLeft : strokeLeft + 2, w, h);
  if (!o.fillImg) {
    if (o.fill && o.fill->gradient) {
      fill->setFillGradient(o.fill->gradient->from, o.fill->gradient->to, o.fill->gradient->angle);
    } else if (o.fill && o.fill->color) {
      engine::Color c = toEngine(*o.fill->color);
      fill->setFillColor(c.r, c.g, c.b);
    } else {
      // Runs leftward: the first colour sits at the right end.
      fill->setFillGradient({0.996f, 0.517f, 0, 1}, {1, 0.33f, 0.211f, 1}, 180);
    }
  }
  b->fillPart = fill;

  // With a shadow: the figure stands half on the fill, half on the empty track, and a
  // light fill left white letters unreadable.
  auto text = newBitmapText(
      {.parent = b.get(), .text = "", .y = 0, .size = 0.72f * h, .font = std::string(FONT[2]), .width = 400});
  text->isVisible = !o.hideText;
  b->bmpText = text;

  placeComponent(b, o.parent, o.x, o.y, o.scale);
  return b;
}

void uiProgressBar::setProgres(double value, std::optional<double> newMax) {
  if (value < 0) value = 0;
  if (newMax) maxNum = *newMax;
  const double fraction = getProgressBarScale(value, maxNum);
  auto* fill = fillPart.get();
  auto* text = bmpText.get();
  auto* end = fillPartEnd.get();
  if (!fill) return;
  // Taken from the target fraction, since the fill's scale may still be on its way. A fill 200
  // wide starting at -100 puts the end at -50 for a fraction of 0.25.
  const double endX = fill->x + fill->width() * fraction;

  if (animated) {
    auto& tr = engine::transitions();
    if (text) {
      // The pop ends at the scale the text has when it starts, so one cut short must be reset to 1
      // or the text would stay enlarged.
      text->xScale = text->yScale = 1;
      tr.cancel(text);
    }
    tr.cancel(fill);
    if (end) tr.cancel(end);
    tr.to(fill, {.xScale = fraction, .time = kFillMs});
    if (end) tr.to(end, {.x = endX, .time = kFillMs});
    if (text) tr.from(text, {.xScale = 1.5, .yScale = 1.5, .time = kTextPopMs, .transition = "outBounce"});
  } else {
    fill->xScale = static_cast<float>(fraction);
    if (end) end->x = static_cast<float>(endX);
  }

  if (text) text->setText(textProcentage ? progressPercentText(value, fraction) : convertNumber(value));
}
