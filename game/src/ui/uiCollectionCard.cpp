#include "src/ui/uiCollectionCard.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

namespace {

// Width : height of each rarity plate image.
float qualityRatio(std::string_view rarity) {
  if (rarity == "rare" || rarity == "epic") return 1.942f;
  if (rarity == "legendary") return 3.0343f;
  return 3.3043f;
}

const WeaponDef& weaponOrFirst(std::string_view id) {
  const WeaponDef* def = getWeaponDef(id);
  return def ? *def : weaponTable()[0];
}

void setShown(const engine::Handle<engine::DisplayObject>& h, bool shown) {
  if (auto* o = h.get()) o->isVisible = shown;
}
void setShown(const engine::Handle<engine::BitmapText>& h, bool shown) {
  if (auto* o = h.get()) o->isVisible = shown;
}

// Puts `fresh` where `old` stood among its parent's children and removes `old`.
void replaceAt(engine::Group* parent, engine::DisplayObject* old, const std::shared_ptr<engine::DisplayObject>& fresh) {
  const int index = old ? parent->childIndex(old) : 0;
  if (index > 0)
    parent->insert(index, fresh);
  else
    parent->insert(fresh);
  if (old) old->removeSelf();
}

}  // namespace

std::shared_ptr<uiCollectionCard> uiCollectionCard::create(const Options& o) {
  auto card = std::make_shared<uiCollectionCard>();
  card->build(o);
  placeComponent(card, o.parent, o.x, o.y, o.scale);
  return card;
}

void uiCollectionCard::build(const Options& o) {
  wepId = o.id;
  enabled = true;
  level = 0;
  dmg = 0;
  w_ = o.w;
  shop_ = o.shop;
  const float w = w_, h = cardHeight();
  const WeaponDef& def = weaponOrFirst(wepId);
  minText_ = kMinTextSize / std::max(1e-3f, o.scale);
  small_ = !fullCardFits(w * o.scale);

  bg = engine::newImageRect(this, imgPath("ui_weapon_back_no_active"), w, h);

  // The weapon sits behind the plates; its image is made in placeWeaponImage.
  placeWeaponImage();

  const float titleW = 0.85f * w, titleH = titleW * 80.f / 440.f;
  auto title = engine::newImageRect(this, imgPath("ui_weapon_tittle"), titleW, titleH);
  title->y = -h / 2 + 0.12f * w;
  titleBg = title;
  nameSize_ = readable(0.075f * w);
  txtName = newBitmapText({.parent = this,
                           .text = upperText(lang.getString(std::string(def.name))),
                           .y = title->y,
                           .size = nameSize_,
                           .font = std::string(FONT[2])});
  fitName();

  // A small card draws its level plate larger, in step with its letters.
  lvlSize_ = readable(0.06f * w);
  const float lvlW = 0.32f * w * lvlSize_ / (0.06f * w), lvlH = lvlW * 72.f / 200.f;
  auto lvl = engine::newImageRect(this, imgPath("ui_weapon_lvl"), lvlW, lvlH);
  lvl->x = -0.43f * w + lvlW / 2;
  lvl->y = title->y + title->height() / 2 + 0.02f * w + lvlH / 2;
  lvlBg = lvl;
  txtLvl = newBitmapText({.parent = this,
                          .text = upperText(lang.getString("lvl")) + " 0",
                          .x = lvl->x,
                          .y = lvl->y,
                          .size = lvlSize_,
                          .font = std::string(FONT[2])});
  const float lockH = 1.1f * lvlH;
  auto lock = engine::newImageRect(this, imgPath("ui_weapon_lock"), lockH * 96.f / 112.f, lockH);
  lock->x = -0.43f * w + lock->width() / 2;
  lock->y = lvl->y;
  lock->isVisible = false;
  lvlLock = lock;

  qualitySize_ = 0.055f * w;  // the rarity word is left off a small card, its plate tells it
  placeQualityPlate();
  txtQuality = newBitmapText({.parent = this,
                              .text = upperText(lang.getString(std::string(def.rarity))),
                              .x = qualityBg->x,
                              .y = qualityBg->y,
                              .size = qualitySize_,
                              .font = std::string(FONT[1])});
  placeQualityPlate();

  // On a small card the figure plates and the status row grow with their letters.
  figureSize_ = readable(0.065f * w);
  const float figureSize = figureSize_, labelSize = 0.055f * w;
  infoSize_ = readable(0.055f * w);
  const float plateW = 0.9f * w, plateH = plateW * 72.f / 480.f * figureSize / (0.065f * w);
  const float statusY = h / 2 - 0.044f * w - 0.041f * w * infoSize_ / (0.055f * w);
  const float bonusY = statusY - infoSize_ - plateH / 2;
  const float dmgY = bonusY - plateH - 0.015f * w;
  const float labelX = -plateW / 2 + 0.05f * w, figureX = plateW / 2 - 0.05f * w;

  auto dmgPlate = engine::newImageRect(this, imgPath("ui_weapon_back_damage"), plateW, plateH);
  dmgPlate->y = dmgY;
  dmgBg = dmgPlate;
  txtDmgT = newBitmapText({.parent = this,
                           .text = upperText(lang.getString("damage")) + ":",
                           .x = labelX,
                           .y = dmgY,
                           .size = labelSize,
                           .font = std::string(FONT[2]),
                           .align = "left"});
  txtDmg = newBitmapText(
      {.parent = this, .text = "", .x = figureX, .y = dmgY, .size = figureSize, .font = std::string(FONT[2]), .align = "right"});

  auto bonusPlate = engine::newImageRect(this, imgPath("ui_weapon_back_bonus"), plateW, plateH);
  bonusPlate->y = bonusY;
  bonusBg = bonusPlate;
  txtBonusT = newBitmapText({.parent = this,
                             .text = upperText(lang.getString("bonus")) + ":",
                             .x = labelX,
                             .y = bonusY,
                             .size = labelSize,
                             .font = std::string(FONT[2]),
                             .align = "left"});
  txtBonus = newBitmapText({.parent = this,
                            .text = "",
                            .x = figureX,
                            .y = bonusY,
                            .size = figureSize,
                            .font = std::string(FONT[2]),
                            .align = "right"});

  // The back: one dark-blue plate over both figure plates.
  auto back = engine::newGroup(this);
  const float backTop = dmgY - plateH / 2, backBottom = bonusY + plateH / 2;
  auto plate = engine::newRoundedRect(back.get(), 0, (backTop + backBottom) / 2, plateW, backBottom - backTop, 0.04f * w);
  plate->setFillColor(0.09f, 0.13f, 0.3f, 0.95f);
  info = newBitmapText({.parent = back.get(),
                        .text = "",
                        .y = (backTop + backBottom) / 2,
                        .size = readable(0.06f * w),
                        .font = std::string(FONT[2]),
                        .width = 0.84f * w});
  bGr = back;
  backPlate_ = plate;

  const float iconSide = 0.1f * w;
  auto check = engine::newImageRect(this, imgPath("ui_weapon_check"), iconSide, iconSide);
  check->x = plateW / 2 - iconSide / 2;
  check->y = statusY;
  check->isVisible = false;
  useCheck = check;

  auto status = newBitmapText({.parent = this,
                               .text = upperText(lang.getString("tap_to_use")),
                               .x = plateW / 2 - 4,
                               .y = statusY,
                               .size = infoSize_,
                               .font = std::string(FONT[2]),
                               .align = "right"});
  txtInfo = status;
  if (shop_) status->isVisible = false;

  auto flip = engine::newImageRect(this, imgPath("ui_icon_flip"), iconSide, iconSide);
  flip->x = -plateW / 2 + iconSide / 2;
  flip->y = statusY;
  flip->name = "cardFlip";
  flipButton = flip;
  // Every phase is kept here, so a flip never reaches a listener on the card itself.
  flip->addTouchListener(engine::tapListener(this, [](uiCollectionCard& card) {
    if (card.bonusShown_)
      card.hideWeaponBonus();
    else
      card.showWeapoBonus();
  }));

  if (auto* line = info.get()) {
    const auto text = weaponBonusLine(wepId);
    line->setText(text.value_or(lang.getString("no_bonus")));
    if (text) recolorBitmapText(line, kWeaponBonusColor);
  }
  fitBack();
  hideWeaponBonus();
  fitTexts();
}

bool uiCollectionCard::fullCardFits(float w) {
  // The smallest texts of the full card, the captions, the rarity and the status, are
  // drawn at 0.055 of the card's width.
  return 0.055f * w >= kMinTextSize - 1e-3f;
}

float uiCollectionCard::readable(float size) const { return std::max(size, minText_); }

void uiCollectionCard::fitName() {
  auto* t = txtName.get();
  auto* plate = titleBg.get();
  if (!t || !plate) return;
  const float top = plate->y - plate->height() / 2;
  const float plateH = 0.85f * w_ * 80.f / 440.f;
  t->setWidth(0);
  t->setFontSize(nameSize_);
  const float room = plateFaceRect("ui_weapon_tittle", 0.85f * w_, plateH).width();
  float height = plateH;
  if (small_ && t->width() > room) {
    // Too long for one line at a readable size: two lines on a taller plate.
    t->setWidth(room);
    const engine::Rect ink = inkInParent(t);
    const PlateFace* f = plateFace("ui_weapon_tittle");
    const float share = f ? 1 - f->top - f->bottom : 1;
    height = std::max(plateH, (ink.height() + 0.3f * nameSize_) / share);
  }
  plate->setHeight(height);
  plate->y = top + height / 2;
  t->x = 0;
  t->y = plate->y - 0.25f * nameSize_;
  if (small_) {
    const engine::Rect face = plateFaceRect("ui_weapon_tittle", {-0.425f * w_, top, 0.425f * w_, top + height});
    fitTextToFace(t, face, {.maxSize = nameSize_, .minSize = minText_});
  } else {
    scaleTextToWidth(t, 0.72f * w_, nameSize_);
  }
}

void uiCollectionCard::placeWeaponImage() {
  const WeaponDef& def = weaponOrFirst(wepId);
  const float h = 0.7f * cardHeight();
  const float w = def.h > 0 ? h * static_cast<float>(def.w / def.h) : h;
  const std::string path = std::string(IMGPATH) + "/" + std::string(def.img);
  const float cx = 0.03f * w_, cy = -0.08f * w_;

  auto shadow = engine::newImageRect(nullptr, path, w, h);
  shadow->x = cx + 2;
  shadow->y = cy + 2;
  shadow->rotation = 45;
  shadow->setFillColor(0, 0, 0, 1);
  shadow->alpha = 0.25f;
  auto image = engine::newImageRect(nullptr, path, w, h);
  image->x = cx;
  image->y = cy;
  image->rotation = 45;

  if (iconShadow.get() && icon.get()) {
    replaceAt(this, iconShadow.get(), shadow);
    replaceAt(this, icon.get(), image);
  } else {
    // Right above the background on the first build.
    insert(shadow);
    insert(image);
  }
  iconShadow = shadow;
  icon = image;
}

void uiCollectionCard::placeQualityPlate() {
  const WeaponDef& def = weaponOrFirst(wepId);
  // A rarity name longer than the plate (Russian, Ukrainian) widens the plate rather
  // than shrinking to an unreadable size; the wings of rare and epic leave less room.
  const float room = (def.rarity == "rare" || def.rarity == "epic") ? 0.6f : 0.74f;
  float pw = 0.1f * w_ * qualityRatio(def.rarity);
  const float ph = 0.1f * w_;
  if (auto* t = txtQuality.get(); t && !small_) {
    t->setText(upperText(lang.getString(std::string(def.rarity))));
    t->setFontSize(qualitySize_);
    pw = std::min(std::max(pw, 1.04f * t->width() / room), 0.86f * w_);
  }
  auto plate = engine::newImageRect(nullptr, imgPath("ui_back_" + std::string(def.rarity)), pw, ph);
  const auto* lvl = lvlBg.get();
  plate->x = -0.43f * w_ + pw / 2;
  plate->y = (lvl ? lvl->y + lvl->height() / 2 : 0) + 0.015f * w_ + ph / 2;
  if (auto* old = qualityBg.get()) {
    replaceAt(this, old, plate);
  } else {
    insert(plate);
  }
  qualityBg = plate;
  if (auto* t = txtQuality.get()) {
    t->x = plate->x;
    // Dark letters on the light plates, light ones on the dark epic plate.
    recolorBitmapText(t, def.rarity == "epic" ? Color{1, 1, 1} : MY_COLORS.ui_font_dark);
    // The legendary plate carries a crown on top; its text sits on the bar below it.
    t->y = plate->y - 0.25f * qualitySize_ + (def.rarity == "legendary" ? 0.12f * ph : 0);
  }
}

void uiCollectionCard::fitTexts() {
  fitName();
  fitFigures();
  setShown(txtQuality, !small_);
  if (auto* t = txtQuality.get()) {
    t->setFontSize(qualitySize_);
    const auto* plate = qualityBg.get();
    // The rare and epic plates end in wings, so their text room is narrower.
    const std::string_view rarity = weaponOrFirst(wepId).rarity;
    const float room = (rarity == "rare" || rarity == "epic") ? 0.6f : 0.74f;
    scaleTextToWidth(t, plate ? 1.04f * room * plate->width() : 0.3f * w_, qualitySize_);
  }
  fitStatus();
}

void uiCollectionCard::fitStatus() {
  auto* t = txtInfo.get();
  if (!t) return;
  const auto row = [this] {
    // The bottom row: right of the flip icon, short of the gem in the card's corner.
    engine::Rect room = faceBetweenCorners("ui_weapon_back_no_active", 0, 0, w_, cardHeight());
    room.xMax -= 1;
    if (const auto* flip = flipButton.get()) room.xMin = flip->x + flip->width() / 2 + 2;
    if (const auto* plate = bonusBg.get()) room.yMin = plate->y + plate->height() / 2;
    return room;
  };
  if (small_) raisePlates(0);
  t->setWidth(0);
  engine::Rect room = row();
  const FaceFit how{.maxSize = infoSize_, .minSize = std::min(minText_, infoSize_), .centreX = false, .centreY = false};
  fitTextToFace(t, room, how);
  if (!small_) return;
  if (inkInParent(t).width() > room.width() + 0.5f) {
    // Too long for the row at a readable size: two lines, the figure plates raised to
    // make room for them.
    t->setWidth(room.width());
    const float need = inkInParent(t).height() + 0.2f * infoSize_;
    raisePlates(std::max(0.f, need - room.height()));
    room = row();
    fitTextToFace(t, room, {.maxSize = infoSize_, .minSize = minText_, .centreX = false, .centreY = false, .wrap = true});
  }
  fitBack();
  // A two-line name and a two-line status leave the rarity plate no room between them.
  if (auto* plate = qualityBg.get(); plate && dmgBg.get())
    plate->isVisible = plate->y + plate->height() / 2 <= dmgBg->y - dmgBg->height() / 2;
}

void uiCollectionCard::fitBack() {
  auto* t = info.get();
  const auto* plate = backPlate_.get();
  if (!small_ || !t || !plate) return;
  // The bonus line wraps on the back's plate at a readable size, short of its rounded corners.
  const float inset = 0.04f * w_;
  t->x = plate->x;
  t->y = plate->y;
  fitTextToFace(t,
                {plate->x - plate->width() / 2 + inset, plate->y - plate->height() / 2 + inset / 2,
                 plate->x + plate->width() / 2 - inset, plate->y + plate->height() / 2 - inset / 2},
                {.maxSize = readable(0.06f * w_), .minSize = minText_, .wrap = true});
}

void uiCollectionCard::raisePlates(float by) {
  const float step = by - plateRaise_;
  if (step == 0) return;
  for (auto* h : {&dmgBg, &bonusBg})
    if (auto* o = h->get()) o->y -= step;
  for (auto* h : {&txtDmgT, &txtDmg, &txtBonusT, &txtBonus, &info})
    if (auto* o = h->get()) o->y -= step;
  if (auto* g = bGr.get())
    for (const auto& c : g->children())
      if (c.get() != info.get()) c->y -= step;
  plateRaise_ = by;
}

void uiCollectionCard::fitFigures() {
  if (!small_) return;
  // No room for the captions at a readable size: the figures stand alone, centred.
  for (auto [plateH, figH] : {std::pair{&dmgBg, &txtDmg}, std::pair{&bonusBg, &txtBonus}}) {
    const auto* plate = plateH->get();
    auto* t = figH->get();
    if (!plate || !t) continue;
    const engine::Rect face = plateFaceRect(
        "ui_weapon_back_damage", {plate->x - plate->width() / 2, plate->y - plate->height() / 2,
                                  plate->x + plate->width() / 2, plate->y + plate->height() / 2});
    t->setAlign(engine::TextAlign::Center);
    t->x = plate->x;
    t->setFontSize(figureSize_);
    t->y = plate->y - 0.25f * figureSize_;
    fitTextToFace(t, face, {.maxSize = figureSize_, .minSize = minText_});
  }
}

void uiCollectionCard::updateStatus() {
  const WeaponStats stats = playerStats.getWeaponStats(wepId, level);
  if (enabled) {
    if (auto* t = txtLvl.get()) t->setText(lang.getString("lvl") + " " + std::to_string(level));
    if (auto* t = txtDmg.get()) t->setText(convertNumber(stats.baseDmg));
    if (auto* t = txtBonus.get()) t->setText("+" + plainNumber(stats.bonusDmg) + "%");
    dmg = stats.baseDmg;
  } else {
    if (auto* t = txtDmg.get()) t->setText("???");
    if (auto* t = txtBonus.get()) t->setText("???");
    dmg = 0;
  }

  std::string status;
  bool inHand = wepId == playerStats.currentWeapon;
  int slot = 0;
  if (!inHand)
    for (int n = MAX_WEAPON_SLOT; n >= 1 && slot == 0; --n)
      if (const std::string* id = playerStats.slotWeapon(n); id && *id == wepId) slot = n;
  if (inHand) {
    status = upperText(lang.getString("in_use"));
  } else if (slot > 0) {
    status = upperText(lang.getString("in_slot") + " " + toRoman(slot));
  } else if (enabled) {
    status = upperText(lang.getString("tap_to_use"));
  } else {
    status = upperText(lang.getString(weaponOrFirst(wepId).tags.quest ? "do_quests" : "find_in_chest"));
  }
  setShown(useCheck, inHand);
  if (auto* t = txtInfo.get()) {
    t->setText(status);
    const auto* check = useCheck.get();
    const float plateRight = 0.45f * w_;
    t->x = inHand && check ? check->x - check->width() / 2 - 3 : plateRight - 4;
    t->y = check ? check->y - 0.25f * infoSize_ : t->y;
    fitStatus();
  }

  if (auto* t = txtLvl.get()) {
    t->setFontSize(lvlSize_);
    const auto* plate = lvlBg.get();
    if (small_ && plate) {
      t->x = plate->x;
      t->y = plate->y - 0.25f * lvlSize_;
      fitTextToFace(t, plateFaceRect("ui_weapon_lvl", {plate->x - plate->width() / 2, plate->y - plate->height() / 2,
                                                       plate->x + plate->width() / 2, plate->y + plate->height() / 2}),
                    {.maxSize = lvlSize_, .minSize = minText_});
    } else {
      scaleTextToWidth(t, plate ? 0.85f * plate->width() : 0.3f * w_, lvlSize_);
    }
  }
  fitFigures();

  if (auto* line = info.get()) {
    const auto text = weaponBonusLine(wepId);
    line->setText(text.value_or(lang.getString("no_bonus")));
    recolorBitmapText(line, text ? kWeaponBonusColor : Color{1, 1, 1});
  }
  fitBack();
}

void uiCollectionCard::setGrey(bool grey) {
  const auto effect = grey ? engine::FillEffect::Desaturate : engine::FillEffect::None;
  for (auto* h : {&lvlBg, &dmgBg, &bonusBg, &titleBg, &bg, &icon})
    if (auto* o = h->get()) o->effect = effect;
}

void uiCollectionCard::disable() {
  enabled = false;
  setGrey(true);
  setShown(lvlLock, true);
  setShown(lvlBg, false);
  setShown(txtLvl, false);
  setShown(flipButton, false);
}

void uiCollectionCard::enable() {
  enabled = true;
  setGrey(false);
  setShown(lvlLock, false);
  setShown(lvlBg, true);
  setShown(txtLvl, true);
  level = playerStats.getWeaponLevel(wepId);
  if (weaponOrFirst(wepId).bonus) setShown(flipButton, true);
  updateStatus();
}

void uiCollectionCard::update(const std::string& weaponId) {
  wepId = weaponId;
  placeWeaponImage();
  const WeaponDef& def = weaponOrFirst(wepId);
  if (auto* t = txtName.get()) t->setText(upperText(lang.getString(std::string(def.name))));
  placeQualityPlate();
  if (auto* t = txtQuality.get()) t->setText(upperText(lang.getString(std::string(def.rarity))));
  level = playerStats.getWeaponLevel(wepId);
  updateStatus();
  if (!enabled) {
    if (auto* o = icon.get()) o->effect = engine::FillEffect::Desaturate;
    setShown(flipButton, false);
  }
  fitTexts();
}

void uiCollectionCard::showWeapoBonus() {
  bonusShown_ = true;
  if (auto* g = bGr.get()) g->isVisible = true;
  for (auto* h : {&dmgBg, &bonusBg}) setShown(*h, false);
  for (auto* h : {&txtDmgT, &txtDmg, &txtBonusT, &txtBonus}) setShown(*h, false);
}

void uiCollectionCard::hideWeaponBonus() {
  bonusShown_ = false;
  if (auto* g = bGr.get()) g->isVisible = false;
  for (auto* h : {&dmgBg, &bonusBg}) setShown(*h, true);
  for (auto* h : {&txtDmg, &txtBonus}) setShown(*h, true);
  for (auto* h : {&txtDmgT, &txtBonusT}) setShown(*h, !small_);
}
