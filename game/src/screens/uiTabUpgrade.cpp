#include "src/screens/uiTabUpgrade.h"

#include <cmath>

#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

namespace {

struct StatKind {
  const char* id;
  const char* titleKey;
  const char* infoKey;
  const char* icon;
  float iconScale;
  Color figure;
};

constexpr StatKind kKinds[] = {
    {"dmgBase", "tap_damage", "tap_damage", "ui_icon_damage_large", 0.8f, {1, 1, 0.2}},
    {"critChance", "crit_chance", "crit_chance", "ui_icon_critical_damage_large", 0.65f, {1, 0.2, 1}},
    {"critDmg", "crit_damage", "crit_damage", "ui_icon_critical_chance_large", 0.65f, {0.2, 1, 1}},
    {"goldMonsterChance", "gold_monster", "gold_monster_i", "ui_icon_gold_monster", 0.65f, {0.2, 1, 0.2}},
};

// An unknown id falls back to the first entry, so the reference is valid for any input; figureAt()
// gives such an id 0 instead.
const StatKind& kindOf(const std::string& id) {
  for (const auto& k : kKinds)
    if (id == k.id) return k;
  return kKinds[0];
}

}  // namespace

// Level 1 is the starting point with zero steps. Tap damage compounds and shows the gain over
// level 1: a multiplier of 1.05 at level 3 gives 110.25 - 100 = 10.25. The others grow by a fixed
// amount per step, critical damage from a base of 50.
double uiTabUpgrade::figureAt(const std::string& id, int level) {
  const double steps = level - 1;
  double v = 0;
  if (id == "dmgBase") v = std::pow(GB_UPG_TAP_DMG_MULT, steps) * 100 - 100;
  else if (id == "critDmg") v = 50 + GB_UPG_CRIT_DMG_MULT * steps * 100;
  else if (id == "critChance") v = GB_UPG_CRIT_CHN_MULT * steps;
  else if (id == "goldMonsterChance") v = GB_UPG_MIMIC_CHANCE_MULT * steps;
  return truncateFigure(v);
}

// update() hides the button when the level is above this, so critical chance can still be bought
// at level 99 and not at 100.
int uiTabUpgrade::levelCap(const std::string& id) {
  if (id == "goldMonsterChance") return 19;
  if (id == "critChance") return 99;
  if (id == "critDmg") return 73;
  return 0;
}

std::shared_ptr<uiTabUpgrade> uiTabUpgrade::create(const Options& o) {
  auto r = std::make_shared<uiTabUpgrade>();
  r->id = o.id;
  r->type = "upgrade";
  r->price = o.price;
  r->lvlToUnlock = o.lvlToUnlock;
  const StatKind& kind = kindOf(o.id);
  const auto& m = r->metrics();

  r->buildLook("ui_upgrade_back_icon");
  const float side = kind.iconScale * m.frame;
  auto icon = engine::newImageRect(r.get(), imgPath(kind.icon), side, side);
  icon->x = m.frameX;
  icon->y = m.frameY;
  r->icon = icon;
  // Over the frame, under the level plate.
  if (auto* frame = r->iconBg.get()) r->insert(r->childIndex(frame) + 1, icon);
  if (auto* t = r->title.get()) {
    t->setText(upperText(lang.getString(kind.titleKey)));
    scaleTextToWidth(t, m.plateX + m.plateW / 2 - m.textLeft - 8);
  }
  if (auto* f = r->infoTextNum.get())
    recolorBitmapText(f, kind.figure);
  r->buildButtons(true, "sUpgrade_5");

  // Other rows leave these two handles empty, which is why each use of them checks for null first.
  if (o.id == "dmgBase") {
    r->reservedBelow_ = 12;
    auto at = newBitmapText({.parent = r.get(), .text = "", .x = m.plateX + m.plateW / 2 - 10, .y = m.plateY + 1,
                             .size = 0.5f * m.plateH, .align = "right"});
    recolorBitmapText(at.get(), {1, 0.85, 0.3});
    at->isVisible = false;
    r->autoTapText = at;
    auto pb = newBitmapText({.parent = r.get(), .text = "", .x = m.textLeft, .y = m.bgY + m.bgH / 2 - 10,
                             .size = 10, .align = "left"});
    recolorBitmapText(pb.get(), kWeaponBonusColor);
    pb->isVisible = false;
    r->passiveBonus = pb;
  }
  r->buildEmitter();
  placeComponent(r, o.parent, o.x, o.y, o.scale);
  r->chekLevel();
  return r;
}

void uiTabUpgrade::chekLevel() {
  if (mngLevel.currentLevel >= lvlToUnlock) unlock();
  else lock();
}

void uiTabUpgrade::showInfoLine() {
  const StatKind& kind = kindOf(id);
  setInfo(joinWords(lang.getString("increases"), lang.getString(kind.infoKey)));
  placeFigure(kFigureGap);
}

void uiTabUpgrade::unlock() {
  unlocked = true;
  setGreyed(false);
  if (auto* b = buttonUpgrade.get()) b->isVisible = true;
  if (auto* b = buttonLocked.get()) b->isVisible = false;
  showInfoLine();
}

void uiTabUpgrade::lock() {
  unlocked = false;
  setGreyed(true);
  if (auto* b = buttonUpgrade.get()) b->isVisible = false;
  if (auto* b = buttonLocked.get()) b->isVisible = true;
  if (auto* l = lvlNum.get()) l->setText("???");
  setInfo(lang.getString("unlocks_at_zone") + " " + std::to_string(lvlToUnlock));
  if (auto* f = infoTextNum.get()) f->setText("");
  if (auto* t = autoTapText.get()) t->isVisible = false;
  if (auto* p = passiveBonus.get()) p->isVisible = false;
}

void uiTabUpgrade::update(const UpgradeRowUpdate& u) {
  if (!unlocked) return;
  if (u.price) price = *u.price;
  setPriceLabel(price);
  if (u.level)
    if (auto* l = lvlNum.get()) l->setText(std::to_string(*u.level));

  // Read from playerStats and not from u.level, so a purchase has to be stored there before this
  // call or the figure lags behind the level label.
  const int level = playerStats.getUpgradeLevel(id);
  if (auto* f = infoTextNum.get()) f->setText(lang.getString("by") + " " + plainNumber(figureAt(id, level)) + "%");
  showInfoLine();
  updateAutoTap();

  // This can hide the button but not show it. unlock() shows it without looking at the cap, so
  // update() has to come after unlock().
  const int cap = levelCap(id);
  if (cap > 0 && level > cap)
    if (auto* b = buttonUpgrade.get()) b->isVisible = false;

  if (auto* p = passiveBonus.get()) {
    const auto line = weaponBonusLine(playerStats.currentWeapon);
    p->isVisible = line.has_value();
    if (line) {
      // Back to full size before fitting, so that a shrink made for a longer earlier line doesn't
      // carry over.
      p->setFontSize(10);
      p->setText(*line);
      scaleTextToWidth(p, infoWidth());
    }
  }
}

void uiTabUpgrade::updateAutoTap() {
  auto* t = autoTapText.get();
  if (!t || !unlocked) return;
  if (playerStats.autoTap > 0) {
    t->isVisible = true;
    t->setText(upperText(lang.getString("auto_tap")) + ": " + getTime(playerStats.autoTap));
  } else {
    t->isVisible = false;
  }
}

// from() animates from the given scale to the one the object has now. Without the cancel and the
// reset to 1, a second purchase during the animation would take a half-finished scale, say 1.1, as
// its end and leave the row enlarged.
void uiTabUpgrade::showUpgAnim() {
  if (auto* e = emitter.get()) e->start();
  for (auto* o : {icon.get(), static_cast<engine::DisplayObject*>(lvlNum.get())}) {
    if (!o) continue;
    engine::transitions().cancel(o);
    o->xScale = o->yScale = 1;
  }
  if (auto* i = icon.get())
    engine::transitions().from(i, {.xScale = 1.2, .yScale = 1.2, .time = 150, .transition = "inOutBounce"});
  if (auto* l = lvlNum.get())
    engine::transitions().from(l, {.xScale = 1.5, .yScale = 1.5, .time = 150, .transition = "inOutBounce"});
}
