#pragma once
#include <string>

#include "engine/core/displayObject.h"

// The scene operations a weapon-slot choice calls. The game scene answers them; a
// test puts a recording stand-in above the window instead. Found through the
// window's display parents.
class WeaponSlotHost {
 public:
  virtual ~WeaponSlotHost() = default;
  virtual void swapWeapon(const std::string& weaponId) = 0;
  virtual void updateWeaponSlot(int slot, const std::string& weaponId) = 0;
  virtual void removeWeaponSlot(int slot) = 0;
};

// The first stand-in among obj's parents, else the game scene above obj, else the
// scene being played; nullptr when there is none.
WeaponSlotHost* weaponSlotHostOf(engine::DisplayObject* obj);
