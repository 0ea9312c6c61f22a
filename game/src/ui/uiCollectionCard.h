#pragma once
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// A portrait card of one weapon: name, rarity, level, damage and collection bonus, a
// status line saying where the weapon is, and a back side with its passive bonus.
// Owned look (enabled) or not-owned look (disabled: grey, a lock, figures hidden).
// Display only: it never changes game state.
class uiCollectionCard : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    std::string id;                   // weapon id, required
    float w = 100;                    // required; the height is always 1.315 w
    float h = 0;                      // ignored: callers pass it, the height follows w
    float x = 0, y = 0, scale = 1;
    bool shop = false;  // the status text is never shown
  };
  static constexpr float kHeightRatio = 1.315f;

  static std::shared_ptr<uiCollectionCard> create(const Options& o);

  std::string wepId;
  bool enabled = true;
  int level = 0;
  double dmg = 0;  // base damage at `level` while enabled, 0 while disabled

  engine::Handle<engine::DisplayObject> bg, titleBg, qualityBg, lvlBg, lvlLock, icon, iconShadow;
  engine::Handle<engine::DisplayObject> dmgBg, bonusBg, useCheck, flipButton;
  engine::Handle<engine::BitmapText> txtName, txtQuality, txtLvl, txtDmgT, txtDmg, txtBonusT, txtBonus, txtInfo;
  engine::Handle<engine::Group> bGr;  // the back side
  engine::Handle<engine::BitmapText> info;  // the passive bonus line on the back

  void update(const std::string& weaponId);
  void updateStatus();
  void enable();
  void disable();
  void showWeapoBonus();
  void hideWeaponBonus();
  bool bonusShown() const { return bonusShown_; }

  // Whether a card drawn this wide (in points on screen) shows every text at a readable
  // size. A narrower card leaves off the damage and bonus captions and the rarity word,
  // keeps the rest at the readable size on plates grown to hold it, and breaks a long
  // name or status line into two lines.
  static bool fullCardFits(float w);
  bool small() const { return small_; }

  float cardWidth() const { return w_; }
  float cardHeight() const { return kHeightRatio * w_; }

 private:
  void build(const Options& o);
  void placeWeaponImage();
  void placeQualityPlate();
  void fitTexts();
  void fitStatus();
  void fitName();
  void fitFigures();
  void raisePlates(float by);
  void fitBack();
  float readable(float size) const;
  void setGrey(bool grey);

  float w_ = 100;
  bool shop_ = false;
  bool bonusShown_ = false;
  bool small_ = false;
  engine::Handle<engine::DisplayObject> backPlate_;
  float plateRaise_ = 0;  // how far a two-line status pushed the figure plates up
  float minText_ = 9;  // the readable size in the card's own units
  // Font sizes the fitted texts start from, so a longer name after update can shrink
  // and a shorter one grows back.
  float nameSize_ = 0, qualitySize_ = 0, infoSize_ = 0, lvlSize_ = 0, figureSize_ = 0;
};
