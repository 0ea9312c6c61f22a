#include "src/screens/uiQuestRewardLock.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/sfx.h"

namespace {

int nextLockId() {
  static int n = 0;
  return ++n;
}

}  // namespace

std::shared_ptr<uiQuestRewardLock> uiQuestRewardLock::create(const Options& o) {
  auto lock = std::make_shared<uiQuestRewardLock>();
  placeComponent(lock, o.parent, o.x, o.y, 1);
  lock->w = o.w;
  lock->h = o.h;
  // The counter starts at 1 and only grows, so no two locks share a tag.
  lock->tag = "questLock" + std::to_string(nextLockId());
  const float w = o.w, h = o.h;
  // Sizes are given as fractions of the lock: at 958 by 408 leaf 1 is 47.9 by 81.6, centred at
  // -383.2, -142.8.
  auto make = [&](Piece& p, int n, float fw, float fh, float px, float py) {
    auto img = engine::newImageRect(lock.get(), "img/ui_quest_throns_" + std::to_string(n) + ".png", fw * w, fh * h);
    img->x = px;
    img->y = py;
    p.obj = img;
    p.home = engine::Handle<engine::Group>(std::static_pointer_cast<engine::Group>(lock));
    p.homeX = px;
    p.homeY = py;
  };
  // Leaf 1 lies behind the lock, so it is made first.
  make(lock->leaf_1, 1, 0.05f, 0.2f, -0.4f * w, -0.35f * h);
  make(lock->bg, 0, 1, 1, 0, 0);
  make(lock->leaf_2, 2, 0.06f, 0.26f, 0.21f * w, 0.245f * h);
  make(lock->leaf_3, 3, 0.22f, 0.284f, 0, 0);
  make(lock->leaf_4, 4, 0.09f, 0.465f, 0, 0);
  make(lock->leaf_5, 5, 0.09f, 0.198f, -0.34f * w, -0.12f * h);
  return lock;
}

void uiQuestRewardLock::lendFrontLeaves(engine::Group* front, float x3, float y3, float x4, float y4) {
  if (!front) return;
  auto lend = [&](Piece& p, float px, float py) {
    auto* o = p.obj.get();
    if (!o) return;
    auto keep = o->shared_from_this();
    front->insert(keep);
    p.home = engine::handleOf(front);
    p.homeX = px;
    p.homeY = py;
    o->x = px;
    o->y = py;
  };
  lend(leaf_3, x3, y3);
  lend(leaf_4, x4, y4);
}

// A leaf falls to toY (in its own group) and fades.
void uiQuestRewardLock::drop(Piece& p, float toY, int delay) {
  if (auto* o = p.obj.get())
    engine::transitions().to(o, {.y = toY, .alpha = 0, .time = 500, .delay = delay, .tag = tag});
}

void uiQuestRewardLock::step_one() {
  if (leaf_1.isActive) return;
  leaf_1.isActive = true;
  // The turn and the fall are two transitions on one leaf; they change different properties and
  // run side by side.
  if (auto* o = leaf_1.obj.get()) engine::transitions().to(o, {.rotation = 45, .time = 500, .tag = tag});
  drop(leaf_1, 0.25f * engine::contentArea().height, 0);
}

void uiQuestRewardLock::step_two() {
  // The flag of leaf 2 stands for the whole step, leaf 3 included. The steps do not check each
  // other, so their order is up to the caller.
  if (leaf_2.isActive) return;
  leaf_2.isActive = true;
  const float ch = engine::contentArea().height;
  if (auto* o = leaf_3.obj.get()) engine::transitions().to(o, {.rotation = 45, .time = 500, .tag = tag});
  drop(leaf_2, 0.25f * ch, 0);
  // Leaf 3 stands in the overlay's group, whose origin is the overlay's centre.
  drop(leaf_3, 0.5f * ch, 150);
}

void uiQuestRewardLock::step_three() {
  if (leaf_4.isActive) return;
  leaf_4.isActive = true;
  const float ch = engine::contentArea().height;
  if (auto* o = leaf_4.obj.get()) engine::transitions().to(o, {.rotation = -45, .time = 500, .tag = tag});
  drop(leaf_5, 0.25f * ch, 0);
  drop(leaf_4, 0.5f * ch, 150);
}

void uiQuestRewardLock::step_four() {
  if (bg.isActive) return;
  bg.isActive = true;
  sfx::playSound(sfx::bank().sQuestSpark);
  // Grows and fades the lock as a group; leaves lent to another group are no longer its children
  // and are not affected.
  engine::transitions().to(this, {.xScale = 1.5f, .yScale = 1.5f, .alpha = 0, .time = 500, .tag = tag});
}

void uiQuestRewardLock::reset() {
  // Running transitions are cancelled first, or they would go on moving the pieces after they were
  // put back.
  engine::transitions().cancelTag(tag);
  xScale = yScale = 1;
  alpha = 1;
  for (Piece* p : pieces()) {
    p->isActive = false;
    auto* o = p->obj.get();
    if (!o) continue;
    o->x = p->homeX;
    o->y = p->homeY;
    o->rotation = 0;
    o->alpha = 1;
    o->xScale = o->yScale = 1;
  }
  // Both leaves return to the top of the group they stand in, with leaf 4 above leaf 3.
  for (Piece* p : {&leaf_3, &leaf_4})
    if (auto* o = p->obj.get()) o->toFront();
}
