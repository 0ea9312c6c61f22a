#include "src/ui/uiBaseButton.h"

#include <algorithm>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/plateFace.h"
#include "src/ui/sfx.h"
#include "src/ui/textFit.h"

namespace {

// Accepts null because the icon handle is empty on a button without one.
void setEffect(engine::DisplayObject* obj, engine::FillEffect effect) {
  if (obj) obj->effect = effect;
}

}  // namespace

std::shared_ptr<uiBaseButton> uiBaseButton::create(const Options& o) {
  auto b = std::make_shared<uiBaseButton>();
  b->sound = o.sound;
  b->buttonColor = o.color;
  const float w = o.w, h = o.h;
  b->w_ = w;
  b->h_ = h;

  buildNineSlice(b.get(),
                 {{"ui_button_center", "ui_button_top_middle", "ui_button_bottom_middle", "ui_button_middle_left",
                   "ui_button_middle_right", "ui_button_top_left", "ui_button_top_right", "ui_button_bottom_left",
                   "ui_button_bottom_right"},
                  w,
                  h,
                  0.149f * h,
                  0.149f * h,
                  0.0501f * w,
                  0.0501f * w},
                 *b);
  for (auto* piece : b->pieces())
    piece->setFillColor(static_cast<float>(o.color.r), static_cast<float>(o.color.g), static_cast<float>(o.color.b));

  auto labelGroup = engine::newGroup(b.get());
  b->labelGroup = labelGroup;
  auto label = newBitmapText(
      {.parent = labelGroup.get(), .text = o.label, .x = 0, .y = 0.15f * h, .size = 0.6f * h, .font = std::string(FONT[2])});
  b->label = label;

  // Every label is shrunk to fit inside the button; none grows past 64.
  if (!o.icon) {
    b->labelSize_ = std::floor(std::min(0.6f * h, 64.f) + 0.5f);
    b->fitWidth_ = kLabelShare * w;
    b->fitLabel();
  } else {
    const float labelHeight = label->height();
    b->labelSize_ = std::floor(std::min(0.6f * h, 64.f) + 0.5f);
    b->fitWidth_ = 0.8f * w - 1.12f * labelHeight;
    b->fitLabel();
    const float side = 1.12f * labelHeight;
    const float iconH = *o.icon == "ui_weapon_lock" ? 1.2f * side : side;
    auto icon = engine::newImageRect(labelGroup.get(), imgPath(*o.icon), side, iconH);
    icon->x = -label->width() / 2 - 0.8f * label->fontSize();
    icon->y = label->y + 0.12f * labelHeight;
    b->icon = icon;
    label->y = 0.3f * h - 0.62f * label->fontSize();
    labelGroup->x = icon->width() / 2;

    if (o.title) {
      label->y = 0.3f * h - 0.25f * label->fontSize();
      icon->y = label->y + 0.15f * icon->height();
      const float fitted = label->height();
      auto title = newBitmapText({.parent = labelGroup.get(),
                                  .text = *o.title,
                                  .y = label->y - 0.8f * fitted,
                                  .size = 0.8f * fitted,
                                  .font = std::string(FONT[2])});
      scaleTextToWidth(title.get(), kLabelShare * w);
      b->title = title;
      b->labelSize_ = 0.5f * h;
      const float s = 1.12f * b->labelSize_;
      // The price and its icon side by side fill the button at most.
      b->fitWidth_ = kLabelShare * w - 1.6f * s;
      b->fitLabel();
      icon->setWidth(s);
      icon->setHeight(s);
      // On a button whose price is not shrunk the title would stand on the rim.
      b->keepInFace(title.get(), title->fontSize());
    }
  }

  // Registered before any caller's listener, so the pop comes first. The listener lives
  // in the button, so the button outlives every call of it.
  b->addTouchListener([self = b.get()](engine::TouchEvent& e) {
    if (e.phase != engine::TouchPhase::Ended) return false;
    if (self->enabled && !self->sound.empty()) sfx::playSound(self->sound);
    self->pop();
    return false;
  });

  placeComponent(b, o.parent, o.x, o.y, o.scale);
  return b;
}

void uiBaseButton::addTapListener(engine::TouchListener tap) {
  // Like the pop, held by the button itself. A disabled button still takes its touches;
  // it only does nothing.
  addTouchListener([this, tap = std::move(tap)](engine::TouchEvent& e) {
    return enabled || e.phase != engine::TouchPhase::Ended ? tap(e) : true;
  });
}

void uiBaseButton::pop() {
  // A tap during a running pop finds the scale below 1. from() ends at the current value, so
  // without the cancel and the reset the button would stay smaller after quick taps.
  engine::transitions().cancel(this);
  xScale = yScale = 1;
  engine::transitions().from(this, {.xScale = kPopFrom, .yScale = kPopFrom, .time = kPopMs, .transition = "inOutBounce"});
}

void uiBaseButton::fitLabel() {
  auto* l = label.get();
  if (!l) return;
  // Starts again from the full size, so a short text after a long one grows back. At size 24 with
  // room for 90, a text 120 wide gets 24 * 90 / 120 = 18.
  l->setFontSize(labelSize_);
  // Rounded down, so the fitted label never stands past its room by a rounding.
  if (l->width() > fitWidth_) l->setFontSize(std::max(1.f, std::floor(labelSize_ * fitWidth_ / l->width())));
}

void uiBaseButton::setLabel(const std::string& text) {
  auto* l = label.get();
  if (!l) return;
  l->setText(text);
  fitLabel();
  auto* i = icon.get();
  if (!i) return;
  // Uses the label's width after fitting, so this must follow fitLabel(). A label 60 wide with an
  // icon 20 wide puts the icon's centre at -42, which leaves a gap of 2 between them.
  i->x = -l->width() / 2 - 0.6f * i->width();
  if (auto* g = labelGroup.get()) g->x = i->width() / 2;
  if (auto* t = title.get()) t->x = -0.25f * i->width();
}

engine::Rect uiBaseButton::face() const {
  // The frame pieces' faces joined: the centre and what the edges leave of the frame.
  const float top = 0.149f * h_, side = 0.0501f * w_;
  const engine::Rect l = plateFaceRect("ui_button_middle_left", {-w_ / 2 - side, -h_ / 2, -w_ / 2, h_ / 2});
  const engine::Rect r = plateFaceRect("ui_button_middle_right", {w_ / 2, -h_ / 2, w_ / 2 + side, h_ / 2});
  const engine::Rect t = plateFaceRect("ui_button_top_middle", {-w_ / 2, -h_ / 2 - top, w_ / 2, -h_ / 2});
  const engine::Rect b = plateFaceRect("ui_button_bottom_middle", {-w_ / 2, h_ / 2, w_ / 2, h_ / 2 + top});
  return {l.xMin, t.yMin, r.xMax, b.yMax};
}

void uiBaseButton::keepInFace(engine::BitmapText* t, float maxSize) const {
  if (!t) return;
  engine::Rect f = face();
  // In the label group's points, clear of the rim by a little.
  if (const auto* g = labelGroup.get(); g && t->parent() == g)
    f = {f.xMin - g->x + 1, f.yMin - g->y + 2, f.xMax - g->x - 1, f.yMax - g->y - 1};
  fitTextToFace(t, f, {.maxSize = maxSize, .minSize = std::min(kMinTextSize, maxSize), .centreX = false,
                       .centreY = false});
}

void uiBaseButton::disable() {
  enabled = false;
  for (auto* piece : pieces()) setEffect(piece, engine::FillEffect::Desaturate);
  setEffect(icon.get(), engine::FillEffect::Desaturate);
}

void uiBaseButton::enable() {
  enabled = true;
  for (auto* piece : pieces()) setEffect(piece, engine::FillEffect::None);
  setEffect(icon.get(), engine::FillEffect::None);
  // disable() leaves the label alone, but an effect that a caller has put on the label ends here.
  if (auto* l = label.get()) l->effect = engine::FillEffect::None;
}
