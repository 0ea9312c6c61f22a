#include "src/battle/objWeaponSlot.h"

#include "engine/core/contentArea.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/battle/battleHost.h"
#include "src/model/gameGlobals.h"
#include "src/model/tables.h"

std::shared_ptr<objWeaponSlot> objWeaponSlot::create(const Options& o) {
  auto s = std::make_shared<objWeaponSlot>();
  s->name = "weaponSlot";
  s->screen = o.screen;
  s->x = o.x;
  s->y = o.y;
  s->xScale = s->yScale = o.scale;
  if (o.parent) o.parent->insert(s);
  s->isVisible = true;
  return s;
}

void objWeaponSlot::spawn(int slot, const std::string& weaponId) {
  if (auto old = img.get()) old->removeSelf();
  img.reset();
  // Disarmed before the lookup, so an unknown id leaves an empty slot that does not strike, even
  // if it held a weapon before.
  armed_ = false;
  const WeaponDef* def = getWeaponDef(weaponId);
  if (!def) return;
  id = slot;
  wepId = weaponId;
  name = "weaponSlot_" + std::to_string(slot);
  auto image = engine::newImageRect(this, std::string(IMGPATH) + "/" + std::string(def->img), float(def->w),
                                    float(def->h));
  image->anchorY = 0.9f;
  img = image;
  // Out of sight until the first strike.
  y = 2 * engine::contentArea().height;
  attackProgress.progress = mRandom(1, 10);
  armed_ = true;
}

void objWeaponSlot::updateAttackProgress(double step, WeaponSlotPanel* panel) {
  if (!armed_) return;
  attackProgress.progress += step;
  screen = panel;
  if (panel && panel->isPanelVisible())
    if (WeaponSlotRow* row = panel->weaponSlotRow(id)) row->setAttackBar(attackProgress.progress, kPeriod);
  // From 1490 a step of 16 gives 1506: the bar above was already drawn with that value, one strike
  // follows, and counting restarts at 0.
  if (attackProgress.progress >= kPeriod) {
    // One strike per frame whatever the step: the overshoot is dropped.
    attackProgress.progress = 0;
    const float cx = engine::contentArea().width / 2;
    const float cy = engine::contentArea().height / 2;
    attack({float(mRandom(0.6 * cx, 1.4 * cx)), cy + float(mRandom(-400, -100))});
  }
}

void objWeaponSlot::attack(const Point& p) {
  // A strike may come before the last fade has ended; left running, that fade would go on
  // shrinking the new swing.
  engine::transitions().cancel(this);
  x = p.x;
  y = p.y;
  xScale = yScale = 0.25f;
  alpha = 1;
  rotation = 0;
  isVisible = true;
  const WeaponDef* def = getWeaponDef(wepId);
  const std::string_view side = def ? def->side : "any";
  if (p.x > engine::contentArea().width / 2) {
    engine::transitions().to(this, {.rotation = -90, .time = 120, .transition = "outBounce"});
    if (side == "right") xScale = -0.25f;
  } else {
    engine::transitions().to(this, {.rotation = 90, .time = 120, .transition = "outBounce"});
    if (side == "left") xScale = -0.25f;
  }
  // Practically invisible afterwards; it stays there until the next strike.
  engine::transitions().to(this, {.xScale = xScale < 0 ? -0.1 : 0.1, .yScale = 0.1, .alpha = 0.01, .time = 200,
                                  .delay = 100});
  // The damage is asked for as the swing starts, not when it ends. With no host found, the swing
  // is only shown.
  engine::Group* p1 = parent();
  if (auto host = battleHostOf(p1 ? p1->parent() : nullptr)) host->slotWeaponAttack(id);
}
