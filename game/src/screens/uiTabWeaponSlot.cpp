#include "src/screens/uiTabWeaponSlot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/textFit.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

namespace {

constexpr Color kFigureColor{0.5, 0.7, 1};
constexpr float kTapSize = 0.14f;  // of the frame

std::string weaponImage(const WeaponDef& def) { return std::string(IMGPATH) + "/" + std::string(def.img); }

}  // namespace

// Slots count from 1 and index the tables directly; others give 0 without a table read. Level 1
// shows the base alone, and from level 2 the power is added to it: a base of 0.5 and a multiplier
// of 1.1 give 50, then 160, then 171.
double uiTabWeaponSlot::figureAt(int slot, int level) {
  if (slot < 1 || slot > MAX_WEAPON_SLOT) return 0;
  const double base = GB_UPG_WS_DMG_BASE[slot] + GB_UPG_WS_DMG_PARMANENT_BONUS;
  const double v = level > 1 ? std::pow(GB_UPG_WS_DMG_MULT[slot], level - 1) + base : base;
  return truncateFigure(v * 100);
}

std::shared_ptr<uiTabWeaponSlot> uiTabWeaponSlot::create(const Options& o) {
  auto r = std::make_shared<uiTabWeaponSlot>();
  r->id = o.id;
  r->type = "wepSlot";
  r->slotId = o.wepSlot;
  r->price = o.price;
  r->lvlToUnlock = o.lvlToUnlock;
  r->screen_ = o.screen;
  const auto& m = r->metrics();

  r->buildLook("ui_upgrade_gold_back_icon");
  auto clip = engine::newGroup(r.get());
  clip->x = m.frameX;
  clip->y = m.frameY;
  clip->setMask(imgPath("ui_upgrade_gold_back_icon_mask"));
  const float maskScale = aspectRation < 1.5 ? 0.45f : 0.33f;
  clip->maskScaleX = clip->maskScaleY = maskScale;
  r->maskGroup = clip;
  if (auto* l = r->lvlBg.get()) l->toFront();
  if (auto* l = r->lvlNum.get()) l->toFront();

  if (auto* t = r->title.get()) {
    t->setText(upperText(lang.getString("weapon_slot") + "  " + toRoman(o.wepSlot)));
    scaleTextToWidth(t, 0.45f * m.plateW);
  }
  r->reservedBelow_ = 12;
  r->setInfo(lang.getString("weapon_slot_info"));
  if (auto* f = r->infoTextNum.get()) {
    recolorBitmapText(f, kFigureColor);
    f->isVisible = false;
  }
  r->buildButtons(true, "sUpgrade_5");

  auto tap = newBitmapText({.parent = r.get(), .text = "", .x = m.frameX, .y = m.frameY, .size = kTapSize * m.frame,
                            .font = std::string(FONT[2])});
  r->tapToSelect = tap;

  const float barW = 0.41f * m.w;  // ends short of the buy button
  auto bar = uiProgressBar::create(
      {.parent = r.get(), .x = m.textLeft + barW / 2 + 2, .y = m.bgY + m.bgH / 2 - 9, .max = 10, .animated = false,
       .w = barW, .h = 8,
       .fill = uiProgressBar::Paint{.gradient = engine::Gradient{{0.3f, 0.55f, 1, 1}, {0.55f, 0.9f, 1, 1}, 0}},
       .hideText = true});
  bar->setProgres(0, 10);
  bar->isVisible = false;
  r->attackBar = bar;

  auto pb = newBitmapText({.parent = r.get(), .text = "", .x = m.plateX + m.plateW / 2 - 10, .y = m.plateY + 1,
                           .size = 0.45f * m.plateH, .align = "right"});
  recolorBitmapText(pb.get(), kWeaponBonusColor);
  pb->isVisible = false;
  r->passiveBonus = pb;

  if (auto* frame = r->iconBg.get())
    frame->addTouchListener(engine::tapListener(r.get(), [](uiTabWeaponSlot& row) {
      if (!row.unlocked) return;
      if (auto* panel = row.screen_.get()) panel->showSlotSelection(row.slotId);
    }));
  r->buildEmitter();
  placeComponent(r, o.parent, o.x, o.y, o.scale);
  r->chekLevel();
  r->updateSelection();
  return r;
}

void uiTabWeaponSlot::chekLevel() {
  if (mngLevel.currentLevel >= lvlToUnlock) unlock();
  else lock();
}

void uiTabWeaponSlot::showWeaponInfo() {
  setInfo(lang.getString("increases_weapon_dmg") + " ");
  if (auto* f = infoTextNum.get()) f->isVisible = true;
  placeFigure(2);
}

// wepId is kept, so a later unlock() can bring back the weapon text and the bar.
void uiTabWeaponSlot::lock() {
  unlocked = false;
  setGreyed(true);
  if (auto* b = buttonUpgrade.get()) b->isVisible = false;
  if (auto* b = buttonLocked.get()) b->isVisible = true;
  if (auto* a = attackBar.get()) a->isVisible = false;
  if (auto* l = lvlNum.get()) l->setText("???");
  setInfo(lang.getString("unlocks_at_zone") + "  " + std::to_string(lvlToUnlock));
  if (auto* f = infoTextNum.get()) f->setText("");
}

void uiTabWeaponSlot::unlock() {
  unlocked = true;
  setGreyed(false);
  if (auto* b = buttonUpgrade.get()) b->isVisible = true;
  if (auto* b = buttonLocked.get()) b->isVisible = false;
  if (auto* t = tapToSelect.get()) {
    t->setFontSize(kTapSize * metrics().frame);
    t->setText(upperText(lang.getString("tap_to_select")));
    fitTapText();
  }
  if (wepId) {
    showWeaponInfo();
    if (auto* a = attackBar.get()) a->isVisible = true;
  } else {
    setInfo(lang.getString("weapon_slot_info"));
  }
}

void uiTabWeaponSlot::fitTapText() {
  auto* t = tapToSelect.get();
  if (!t) return;
  const auto& m = metrics();
  // On the disc inside the gold ring, over the weapon or the empty slot's silhouette:
  // one line where it fits there, else two.
  const float half = m.frame / 2;
  const engine::Rect face =
      plateFaceRect("ui_upgrade_gold_back_icon", {m.frameX - half, m.frameY - half, m.frameX + half, m.frameY + half});
  const FaceFit fit{.maxSize = kTapSize * m.frame};
  t->setWidth(0);
  fitTextToFace(t, face, fit);
  if (inkInParent(t).width() > face.width()) fitTextToFace(t, face, {.maxSize = fit.maxSize, .wrap = true});
}

void uiTabWeaponSlot::updateSelection() {
  if (auto* i = icon.get()) i->removeSelf();
  if (auto* b = bgIcon.get()) b->removeSelf();
  const std::string* inSlot = playerStats.slotWeapon(slotId);
  wepId = inSlot ? std::optional<std::string>(*inSlot) : std::nullopt;
  const auto& m = metrics();
  auto* tap = tapToSelect.get();
  const WeaponDef* def = wepId ? getWeaponDef(*wepId) : nullptr;

  if (wepId) {
    if (def && def->h > 0) {
      const float h = 0.82f * m.frame, w = h * float(def->w / def->h);
      auto pic = engine::newImageRect(this, weaponImage(*def), w, h);
      pic->x = m.frameX;
      pic->y = m.frameY;
      pic->rotation = 45;
      icon = pic;
      if (auto* clip = maskGroup.get()) {
        auto faded = engine::newImageRect(clip, weaponImage(*def), 1.8f * w, 1.8f * h);
        faded->x = 0.2f * m.frame;
        faded->y = 0.12f * m.frame;
        faded->rotation = 45;
        faded->alpha = 0.32f;
        bgIcon = faded;
      }
    }
    if (unlocked) showWeaponInfo();
    if (auto* a = attackBar.get()) a->isVisible = unlocked;
    if (auto* p = passiveBonus.get()) {
      const auto line = weaponBonusLine(*wepId);
      p->isVisible = line.has_value();
      if (line) {
        p->setFontSize(0.45f * m.plateH);
        p->setText(*line);
        scaleTextToWidth(p, 0.5f * m.plateW);
      }
    }
  } else {
    if (unlocked) setInfo(lang.getString("weapon_slot_info"));
    const float side = 0.64f * m.frame;
    auto pic = engine::newImageRect(this, imgPath("ui_equipment"), side, side);
    pic->x = m.frameX;
    pic->y = m.frameY;
    pic->setFillColor(0, 0, 0);
    icon = pic;
    if (auto* f = infoTextNum.get()) f->isVisible = false;
    if (auto* a = attackBar.get()) a->isVisible = false;
    if (auto* p = passiveBonus.get()) p->isVisible = false;
  }
  if (auto* i = icon.get()) i->effect = unlocked ? engine::FillEffect::None : engine::FillEffect::Desaturate;
  fitTapText();
  if (tap) tap->toFront();
  if (auto* l = lvlBg.get()) l->toFront();
  if (auto* l = lvlNum.get()) l->toFront();
  if (auto* e = emitter.get()) e->toFront();
}

void uiTabWeaponSlot::update(const UpgradeRowUpdate& u) {
  if (!unlocked) return;
  if (u.price) price = *u.price;
  setPriceLabel(price);
  if (u.level)
    if (auto* l = lvlNum.get()) l->setText(std::to_string(*u.level));
  // Taken from playerStats, which must already hold the new level. The figure is updated for an
  // empty slot too, though it stays hidden until a weapon is set.
  const int level = playerStats.getUpgradeLevel(id);
  if (auto* f = infoTextNum.get()) f->setText(lang.getString("by") + " " + convertNumber(figureAt(slotId, level)) + "%");
  if (wepId) placeFigure(2);
}

// Writes the fill's scale directly instead of going through setProgres(), and keeps maxNum in step
// by hand. Negative progress counts as 0.
void uiTabWeaponSlot::setAttackBar(double progress, double max) {
  // Every frame for every slot: the fill only, the value text is never shown here.
  auto* a = attackBar.get();
  if (!a) return;
  a->maxNum = max;
  if (auto* f = a->fillPart.get()) f->xScale = float(getProgressBarScale(std::max(progress, 0.0), max));
}

void uiTabWeaponSlot::showUpgAnim() {
  if (auto* e = emitter.get()) e->start();
  if (auto* l = lvlNum.get()) {
    // Back to scale 1 first, or a quick second purchase would settle at the scale the first had
    // reached.
    engine::transitions().cancel(l);
    l->xScale = l->yScale = 1;
    engine::transitions().from(l, {.xScale = 1.5, .yScale = 1.5, .time = 150, .transition = "inOutBounce"});
  }
}
