#include "src/battle/objWeapon.h"

#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/battle/particles.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/ui/sfx.h"

std::shared_ptr<objWeapon> objWeapon::create(const Options& o) {
  auto w = std::make_shared<objWeapon>();
  w->name = "tapWeapon";
  auto trail = newEmitter({.parent = w.get(), .name = "weapon_trial"});
  trail->pause();
  w->emitter = trail;
  auto slash = engine::newImageRect(w.get(), std::string(IMGPATH) + "/vfx_slash.png", 12, 24);
  slash->anchorX = 0;
  slash->isVisible = false;
  w->slash_vfx = slash;
  // Comes after both handles are set, because swapSkin fits the streak and the trail to the
  // picture and skips whichever is missing.
  w->swapSkin();
  w->x = o.x;
  w->y = o.y;
  w->xScale = w->yScale = o.scale;
  if (o.parent) o.parent->insert(w);
  w->isVisible = true;
  return w;
}

void objWeapon::swapSkin() {
  // A swing cut short by the swap never reaches its end, which stops the trail.
  if (auto* trail = emitter.get(); trail && trail->state() == engine::ParticleEmitter::State::Playing) trail->stop();
  if (auto old = img.get()) old->removeSelf();
  const WeaponDef& def = playerStats.getCurrentWeapon();
  // Drawn at a quarter of the picture's pixel size.
  auto image = engine::newImageRect(this, std::string(IMGPATH) + "/" + std::string(def.img), float(def.w),
                                    float(def.h));
  image->xScale = image->yScale = 0.25f;
  image->anchorY = 0.5f;
  image->isVisible = false;
  // A 400 by 800 picture counts as 100 by 200 here: it sits at y -94, and the streak below becomes
  // 150 by 100 at y -144.
  quarterW_ = float(def.w) / 4;
  quarterH_ = float(def.h) / 4;
  image->y = -0.47f * quarterH_;
  img = image;

  if (auto slash = slash_vfx.get()) {
    const float h = quarterH_ / 2;
    slash->setHeight(h);
    slash->setWidth(1.5f * h);
    slash->y = image->y - h / 2;
  }
  if (auto trail = emitter.get()) {
    trail->params.sourcePositionVariancex = 0.1 * quarterW_;
    trail->params.sourcePositionVariancey = 0.1 * quarterH_;
  }
}

void objWeapon::attack(const Point& p) {
  auto image = img.lock();
  auto slash = slash_vfx.lock();
  auto trail = emitter.lock();
  if (!image || !slash) return;
  engine::transitions().cancel(image.get());
  engine::transitions().cancel(slash.get());
  engine::transitions().cancel(this);

  x = p.x;
  y = p.y;
  image->xScale = image->yScale = 0.25f;
  image->alpha = 1;
  image->isVisible = true;
  rotation = 0;
  slash->alpha = 0.75f;
  slash->xScale = 0.2f;
  slash->yScale = 1;
  slash->isVisible = true;
  if (trail) {
    trail->start();
    trail->y = -0.6f * quarterH_;
    trail->xScale = 1;
    trail->x = trail->width() / 2;
  }

  const std::string_view side = playerStats.getCurrentWeapon().side;
  const bool right = p.x > engine::contentArea().width / 2;
  float slashTo = 1;
  if (right) {
    engine::transitions().to(this, {.rotation = -90, .time = 120, .transition = "outBounce"});
    image->xScale = side == "right" ? -0.25f : 0.25f;
  } else {
    engine::transitions().to(this, {.rotation = 90, .time = 120, .transition = "outBounce"});
    image->xScale = side == "left" ? -0.25f : 0.25f;
    if (trail) {
      trail->xScale = -1;
      trail->x = -trail->width() / 2;
    }
    slashTo = -1;
  }
  engine::transitions().to(slash, {.xScale = slashTo, .time = 60});

  sfx::playSound("sHit_" + std::to_string(int(mRandom(1, 5))));

  // Shrinking keeps the mirroring, so the picture does not flip as it fades.
  const double imgEnd = image->xScale < 0 ? -0.01 : 0.01;
  auto self = engine::handleOf(this);
  engine::transitions().to(image, {.xScale = imgEnd, .yScale = 0.01, .alpha = 0.1, .time = 200, .delay = 100,
                                   .onComplete = [self](engine::DisplayObject* o) {
                                     o->isVisible = false;
                                     if (auto w = self.get())
                                       if (auto t = w->emitter.get()) t->stop();
                                   }});
  engine::transitions().to(slash, {.xScale = slashTo * 0.01, .yScale = 0.01, .alpha = 0.1, .time = 200, .delay = 100,
                                   .onComplete = [](engine::DisplayObject* o) { o->isVisible = false; }});
}
