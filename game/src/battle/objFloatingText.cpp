#include "src/battle/objFloatingText.h"

#include "engine/core/transitions.h"
#include "libs/quenlith.h"

std::shared_ptr<objFloatingText> objFloatingText::create(const FloatingTextOptions& o) {
  auto g = std::make_shared<objFloatingText>();
  g->name = "floatingText";
  g->setUp({.text = o.text.value_or("Floating Text"), .font = o.font, .fontSize = o.size, .anchorX = o.anchorX});
  if (o.color) g->setColor(float(o.color->r), float(o.color->g), float(o.color->b));
  // The handle refers to the object itself, and runAnim works through it, so it must be set before
  // the first run.
  g->text = std::static_pointer_cast<engine::BitmapText>(g);
  if (o.parent) o.parent->insert(g);
  g->runAnim(o);
  return g;
}

void objFloatingText::startAnim(const FloatingTextOptions& o) {
  auto t = text.lock();
  if (!t) return;
  t->setText(o.text.value_or("-"));
  if (o.color) t->setColor(float(o.color->r), float(o.color->g), float(o.color->b));
  runAnim(o);
}

void objFloatingText::runAnim(const FloatingTextOptions& o) {
  auto t = text.lock();
  if (!t) return;
  engine::transitions().cancel(t.get());
  t->x = o.x;
  t->y = o.y;
  t->xScale = t->yScale = 1;
  t->alpha = 1;
  t->isVisible = true;

  engine::Tween rise{.time = o.time, .delay = o.delay};
  if (o.scaled) {
    rise.xScale = rise.yScale = 1.8;
  } else {
    rise.x = o.x + mRandom(o.float_[0], o.float_[1]);
    rise.y = o.y + o.height - mRandom(-o.randomH, o.randomH);
    if (o.scaled_and_moved) rise.xScale = rise.yScale = 2.4;
  }
  engine::transitions().to(t, rise);

  auto self = engine::handleOf(this);
  engine::transitions().to(t, {.xScale = 0.25, .yScale = 0.25, .alpha = 0, .time = 500, .delay = o.time,
                               .onComplete = [self](engine::DisplayObject*) {
                                 if (auto g = self.get()) g->removeSelf();
                               }});
}
