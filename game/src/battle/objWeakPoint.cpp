#include "src/battle/objWeakPoint.h"

#include "engine/core/contentArea.h"
#include "engine/core/timers.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/model/playerStats.h"

std::shared_ptr<objWeakPoint> objWeakPoint::create(const Options& o) {
  auto w = std::make_shared<objWeakPoint>();
  w->name = "weakPoint";
  const float s = 0.18f * engine::contentArea().width;
  w->img = engine::newImageRect(w.get(), std::string(IMGPATH) + "/fx_weak_point.png", s, s);
  w->isVisible = false;
  w->monster = engine::handleOf(o.monster);
  engine::Handle<objWeakPoint> self = w;
  w->addTouchListener([self](engine::TouchEvent& e) {
    auto p = self.get();
    return p ? p->onTouch(e) : false;
  });
  if (o.parent) o.parent->insert(w);
  // Leaving the scene cancels the pending clear below; a bonus left over from that
  // visit must not reach the first tap of the next one.
  playerStats.lastTapIsWeakPoint = false;
  return w;
}

void objWeakPoint::onTimerTick(double dt) {
  timer -= dt;
  if (timer < 0.1 && !isVisible) activate();
}

void objWeakPoint::activate() {
  engine::transitions().cancel(this);
  xScale = yScale = 1;
  rotation = 0;
  float mw = 0, mh = 0;
  if (auto m = monster.get()) {
    mw = m->width() * m->xScale;
    mh = m->height() * m->yScale;
  }
  const float cx = engine::contentArea().width / 2;
  const float cy = engine::contentArea().height / 2;
  x = cx + float(mRandom(-0.38 * mw, 0.38 * mw));
  y = 0.8f * cy - float(mRandom(5, 0.55 * mh));
  isVisible = true;
  engine::transitions().from(this, {.xScale = 0.1, .yScale = 0.1, .rotation = 180, .time = 200,
                                    .transition = "outBounce"});
  auto self = engine::handleOf(this);
  engine::transitions().to(this, {.xScale = 0.1, .yScale = 0.1, .time = 1200, .delay = 850,
                                  .onComplete = [self](engine::DisplayObject*) {
                                    if (auto p = self.get()) {
                                      p->isVisible = false;
                                      p->timer = kPeriod;
                                    }
                                  }});
}

bool objWeakPoint::onTouch(engine::TouchEvent& e) {
  if (e.phase != engine::TouchPhase::Ended) return false;
  engine::transitions().cancel(this);
  playerStats.lastTapIsWeakPoint = true;
  isVisible = false;
  timer = kPeriod;
  // The bonus belongs to this touch only. A counted tap below uses it at once; when
  // the touch is not counted (tap cap reached, a pile took it) it is dropped before
  // the next frame can strike with it.
  engine::timers().performWithDelay(0, [] { playerStats.lastTapIsWeakPoint = false; });
  return false;  // the tap zone below turns this touch into the tap
}
