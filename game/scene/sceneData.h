#pragma once
#include <deque>
#include <map>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"

class objMonster;
class objWeapon;
class objWeaponSlot;
class objWeakPoint;
class uiMonsterHpBar;
class uiClassPowerBar;
class uiLevelProgress;
class uiZoneIndicator;
class uiBuffsIndicator;
class uiVideoAdsButton;
class uiResPanel;
class uiMainButtons;

// One hit, for the damage-per-second window.
struct DamageSample {
  double time = 0;  // engine clock, seconds
  double amount = 0;
};

// The game scene's private record of one visit: battle and display objects, the
// damage samples of the last second and the taps counted in the current second.
struct sceneData {
  std::deque<DamageSample> DPSdmgCount;
  std::map<int, engine::Handle<objWeaponSlot>> weaponSlots;
  int tapsPerSecond = 0;
  std::string currentScreen;

  engine::Handle<engine::DisplayObject> tapZone;
  engine::Handle<objMonster> monster;
  engine::Handle<engine::Group> objHolder;
  engine::Handle<uiMonsterHpBar> monsterHp;
  engine::Handle<engine::DisplayObject> tapEffect;
  engine::Handle<objWeapon> weapon;

  engine::Handle<engine::DisplayObject> uiTopBGFill, uiTopBG;
  engine::Handle<::uiLevelProgress> uiLevelProgress;
  engine::Handle<::uiZoneIndicator> uiZoneIndicator;
  engine::Handle<::uiBuffsIndicator> uiBuffsIndicator;
  engine::Handle<uiVideoAdsButton> uiVideoAdsBtn;
  engine::Handle<engine::BitmapText> bossTimer;
  engine::Handle<uiResPanel> uiResGold, uiResGems;
  engine::Handle<::uiMainButtons> uiMainButtons;

  engine::Handle<uiClassPowerBar> playerEnergyBar;
  engine::Handle<objWeakPoint> enemyWeakPoint;
};
