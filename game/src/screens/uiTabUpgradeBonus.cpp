#include "src/screens/uiTabUpgradeBonus.h"

#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

namespace {

struct MilestoneKind {
  const char* id;
  const char* icon;
  float iconScale;
  const char* titleKey;
  const char* infoKey;
};

constexpr MilestoneKind kKinds[] = {
    {"rebirth", "ui_icon_portal", 0.72f, "new_world", "new_world_info"},
    {"quests", "ui_icon_quests", 0.8f, "quests", "quests_info"},
    {"skills", "ui_icon_class_duelist", 0.8f, "specialization", "skill_info"},
};

const MilestoneKind& kindOf(const std::string& id) {
  for (const auto& k : kKinds)
    if (id == k.id) return k;
  return kKinds[0];
}

// Differs from every class icon name, so the first refresh with a class swaps it.
constexpr const char* kPlaceholderIcon = "placeholder";

// currentSpec counts from 1, so class 1 is data[0]. Check this before indexing data with
// currentSpec - 1, as 0 would give -1.
bool classChosen() { return mngPlayerSpec.currentSpec >= 1 && mngPlayerSpec.currentSpec <= SPEC_COUNT; }

}  // namespace

std::shared_ptr<uiTabUpgradeBonus> uiTabUpgradeBonus::create(const Options& o) {
  auto r = std::make_shared<uiTabUpgradeBonus>();
  r->id = o.id;
  r->type = "bonus";
  r->price = 0;
  r->lvlToUnlock = o.lvlToUnlock;
  r->wrdToUnlock = o.newWorld;
  const MilestoneKind& kind = kindOf(o.id);
  const auto& m = r->metrics();

  r->buildLook("ui_upgrade_back_icon");
  r->setIcon(kind.icon);
  r->iconId = kind.icon;
  if (auto* t = r->title.get()) {
    t->setText(upperText(lang.getString(kind.titleKey)));
    scaleTextToWidth(t, m.plateX + m.plateW / 2 - m.textLeft - 8);
  }
  r->buildButtons(false, "sBaseButton");

  // The buy button goes, and unlock() copes because it checks the handle. The bar and its label
  // start hidden and show once a class is chosen.
  if (o.id == "skills") {
    r->iconId = kPlaceholderIcon;
    r->infoSize_ = 0.85f * kInfoSize;
    r->reservedBelow_ = 26;
    if (auto* b = r->buttonUpgrade.get()) b->removeSelf();
    const float barW = 0.64f * m.w;
    const float barY = m.bgY + m.bgH / 2 - 10;
    auto label = newBitmapText({.parent = r.get(), .text = lang.getString("exp_info"), .x = m.textLeft,
                                .y = barY - 13, .size = 9, .align = "left"});
    r->expInfoText = label;
    auto bar = uiProgressBar::create(
        {.parent = r.get(), .x = m.textLeft + barW / 2 + 2, .y = barY, .max = mngPlayerSpec.getMaxExp(),
         .animated = false, .w = barW, .h = 12,
         .fill = uiProgressBar::Paint{.gradient = engine::Gradient{{0.45f, 0.2f, 0.75f, 1}, {0.75f, 0.4f, 1, 1}, 0}}});
    r->expBar = bar;
    r->showExp(false);
  }
  placeComponent(r, o.parent, o.x, o.y, o.scale);
  r->chekLevel();
  return r;
}

// Replaces the picture and leaves iconId to the caller, since create() stores a placeholder there
// on purpose. An image of 200 by 100 with a side of 50 gets k = 0.25 and becomes 50 by 25; the
// floor of 1 avoids dividing by zero. The grey effect is set again because the new picture doesn't
// inherit it.
void uiTabUpgradeBonus::setIcon(const std::string& name) {
  if (auto* old = icon.get()) old->removeSelf();
  const auto& m = metrics();
  const float side = kindOf(id).iconScale * m.frame;
  auto pic = engine::newImage(this, imgPath(name), 0, 0);
  // Kept at the image's proportions, its larger side fitted to the kind's share.
  const float pw = pic->width(), ph = pic->height();
  const float k = side / std::max(std::max(pw, ph), 1.0f);
  pic->setWidth(pw * k);
  pic->setHeight(ph * k);
  pic->x = m.frameX;
  pic->y = m.frameY;
  pic->effect = unlocked ? engine::FillEffect::None : engine::FillEffect::Desaturate;
  icon = pic;
  // Above the frame, under the level plate and the texts.
  if (auto* frame = iconBg.get()) insert(childIndex(frame) + 1, pic);
}

void uiTabUpgradeBonus::showExp(bool shown) {
  if (auto* b = expBar.get()) b->isVisible = shown;
  if (auto* t = expInfoText.get()) t->isVisible = shown;
}

// Rebirths come first: a row that needs 1 rebirth and zone 20 shows the portal text to a player at
// zone 50 with no rebirths, and the zone text only after the rebirth.
void uiTabUpgradeBonus::chekLevel() {
  if (playerStats.statistic.rebirths < wrdToUnlock) lockByRebirths();
  else if (mngLevel.currentLevel >= lvlToUnlock) unlock();
  else lockByZone();
}

void uiTabUpgradeBonus::lockWith(const std::string& info) {
  unlocked = false;
  setGreyed(true);
  if (auto* b = buttonUpgrade.get()) b->isVisible = false;
  if (auto* b = buttonLocked.get()) b->isVisible = true;
  if (auto* l = lvlNum.get()) l->setText("???");
  setInfo(info);
  showExp(false);
}

void uiTabUpgradeBonus::lockByZone() {
  lockWith(lang.getString("unlocks_at_zone") + " " + std::to_string(lvlToUnlock));
}

void uiTabUpgradeBonus::lockByRebirths() {
  lockWith(lang.getString("unlocks_at_portal") + " " + std::to_string(wrdToUnlock));
}

// The class row limits its text width, to 296 for a row 400 wide, and update() passes the same
// width, so change both together. With no class chosen it shows the general text and leaves the
// bar as it was.
void uiTabUpgradeBonus::unlock() {
  unlocked = true;
  setGreyed(false);
  if (auto* b = buttonUpgrade.get()) b->isVisible = true;
  if (auto* b = buttonLocked.get()) b->isVisible = false;
  const bool skills = id == "skills";
  const float width = skills ? 0.75f * metrics().w - 4 : 0;
  if (skills && classChosen()) {
    setInfo(mngPlayerSpec.data[mngPlayerSpec.currentSpec - 1].info, width);
    showExp(true);
  } else {
    setInfo(lang.getString(kindOf(id).infoKey), width);
  }
}

void uiTabUpgradeBonus::update(const UpgradeRowUpdate&) {
  if (!unlocked) return;
  auto* lvl = lvlNum.get();
  if (id == "rebirth") {
    if (lvl) lvl->setText(std::to_string(playerStats.statistic.rebirths));
    return;
  }
  if (id == "quests") {
    if (lvl) lvl->setText(std::to_string(playerStats.statistic.qRewCollected));
    return;
  }
  if (id != "skills") return;

  const int level = mngPlayerSpec.getLevel();
  if (lvl) lvl->setText(std::to_string(level));
  if (auto* bar = expBar.get()) {
    const double cur = mngPlayerSpec.getCurExp(), max = mngPlayerSpec.getMaxExp();
    // At the top level the bar is drawn full whatever the experience. The label is written after
    // setProgres() so that it is the text that stays.
    if (level >= MAX_SPEC_LEVEL) {
      bar->setProgres(max, max);
      if (auto* t = bar->bmpText.get()) t->setText(lang.getString("max_level"));
    } else {
      bar->setProgres(cur, max);
      if (auto* t = bar->bmpText.get())
        t->setText(lang.getString("exp") + ": " + plainNumber(cur) + " / " + plainNumber(max));
    }
  }
  if (classChosen()) {
    const SpecInfo& spec = mngPlayerSpec.data[mngPlayerSpec.currentSpec - 1];
    // iconId stands for the class on show, so the image is rebuilt on a change of class and not on
    // each update. Two classes with the same icon name would therefore not refresh the title and
    // text. The placeholder set in create() makes the first comparison fail.
    if (iconId != spec.icon) {
      setIcon(spec.icon);
      iconId = spec.icon;
      if (auto* t = title.get()) {
        t->setText(lang.getString("specialization") + ": " + spec.name);
        scaleTextToWidth(t, metrics().plateX + metrics().plateW / 2 - metrics().textLeft - 8);
      }
      setInfo(spec.info, 0.75f * metrics().w - 4);
      showExp(true);
    }
  }
}
