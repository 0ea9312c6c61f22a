#include "src/battle/objLoot.h"

#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/images.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/battle/battleHost.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/sfx.h"

std::shared_ptr<objLoot> objLoot::create(const Options& o) {
  auto p = std::make_shared<objLoot>();
  p->name = "loot";
  p->type = o.type;
  p->amount = o.amount;
  p->forTutorial_ = o.forTutorial;
  if (o.parent) o.parent->insert(p);
  engine::Group* host = o.scene ? o.scene : (o.parent ? o.parent->parent() : nullptr);
  p->scene = engine::handleOf(host);

  const float cw = engine::contentArea().width;
  const float x = o.x, y = o.y;
  p->x = x + float(mRandom(-40, 40));
  p->y = y + float(mRandom(-40, 40));
  const float dy = y + float(mRandom(2, 18));
  const float refX = x + float(mRandom(-2, 2));

  const float cx = cw / 2;
  const float side = p->type == "gems" ? 60.f : -60.f;
  p->targetX = cx + side + float(mRandom(-32, 32));
  p->targetY = 32 + float(mRandom(-12, 12));

  const float k = float(mRandom(-4, 6));
  const std::string picture = std::string(IMGPATH) + (p->type == "gems" ? "/gems.png" : "/coin_no_shadow.png");
  const float s = (p->type == "gems" ? 0.08f : 0.06f) * cw + k;
  engine::imageSize(picture);  // a missing file is reported at creation
  p->setImage(picture, s, s);
  if (p->type != "gems") p->rotation = float(mRandom(0, 360));
  p->xScale = p->yScale = o.scale;

  const float px = float(mRandom(-66, 66));
  const float py = float(mRandom(-200, -100));
  const float burstX = p->x + px, burstY = p->y + py;
  const int burstMs = int(std::hypot(px, py) / 0.8f);
  const int fallMs = int(std::hypot(refX - burstX, dy - burstY));
  engine::Handle<objLoot> self = p;
  engine::transitions().to(p, {.x = burstX, .y = burstY, .time = burstMs,
                               .onComplete = [self, px, dy, fallMs](engine::DisplayObject*) {
                                 auto pile = self.lock();
                                 if (!pile) return;
                                 engine::transitions().to(pile, {.x = pile->x + px, .y = dy, .time = fallMs,
                                                                 .transition = "outBounce",
                                                                 .onComplete = [self](engine::DisplayObject*) {
                                                                   if (auto l = self.get()) l->land();
                                                                 }});
                               }});
  return p;
}

void objLoot::land() {
  landed_ = true;
  auto self = engine::handleOf(this);
  addTouchListener([self](engine::TouchEvent& e) {
    auto pile = self.get();
    return pile ? pile->onTouch(e) : true;
  });
  enable = true;
  if (forTutorial_) return;
  timer = engine::timers().start(
      2500 + int(mRandom(-100, 500)),
      [self](engine::TimerEvent&) {
        if (auto pile = self.get()) pile->fly();
      },
      1, {}, shared_from_this());
}

void objLoot::fly() {
  enable = false;
  const int ms = int(std::hypot(x, y) / 1.4f);
  auto self = engine::handleOf(this);
  engine::transitions().to(shared_from_this(), {.x = targetX, .y = targetY, .time = ms,
                                                .onComplete = [self](engine::DisplayObject*) {
                                                  if (auto pile = self.get()) pile->collect();
                                                }});
}

bool objLoot::onTouch(engine::TouchEvent& e) {
  // The pile took this tap, so a weak-point bonus armed by the same touch must not
  // wait for the next hit.
  if (e.phase == engine::TouchPhase::Ended) playerStats.lastTapIsWeakPoint = false;
  // A pile in flight still swallows the touch but is not collected by it.
  if (!enable) return true;
  engine::transitions().cancel(this);
  // Without this the waiting timer could still start a flight for a pile that was tapped.
  engine::timers().cancel(timer);
  enable = false;
  collect();
  return true;
}

void objLoot::collect() {
  if (collected_) return;
  collected_ = true;
  if (type == "gold") sfx::playSound("sCoin_" + std::to_string(int(mRandom(1, 3))));
  // The amount is added before the host refreshes, so the counters show the new total. It is paid
  // even when the host is gone. Removal comes last.
  resources.add(type, amount);
  if (auto host = battleHostOf(scene.get())) host->updateRes();
  removeSelf();
}
