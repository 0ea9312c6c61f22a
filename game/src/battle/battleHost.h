#pragma once
#include <optional>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/ui/hudScene.h"

// What the battle objects call on the game scene. The scene's root group implements
// it; tests put a recording stand-in in its place. Objects find it through their
// display parents, so whichever group they hang below answers. Switching the lower
// panel (showScreen) comes from the heads-up display's half of it.
class BattleHost : public HudHost {
 public:
  virtual ~BattleHost() = default;

  // The monster finished its spawn animation: its stats describe the new creature.
  virtual void onMonsterSpawn() = 0;
  // The monster died; its stats still describe the dead creature during the call.
  virtual void onMonsterDead() = 0;
  // Currencies changed: refresh the counters and the visible panels.
  virtual void updateRes() = 0;
  // A slot weapon struck; the scene applies that slot's damage like a hit.
  virtual void slotWeaponAttack(int slot) = 0;
};

// The host a group stands for, or nullptr when it is none (or gone).
inline BattleHost* battleHostOf(engine::DisplayObject* obj) {
  if (!obj || obj->isGone()) return nullptr;
  return dynamic_cast<BattleHost*>(obj);
}

// One row of the upgrade panel that shows a weapon slot's attack bar.
class WeaponSlotRow {
 public:
  virtual ~WeaponSlotRow() = default;
  virtual void setAttackBar(double progress, double period) = 0;
};

// The part of the upgrade panel the slot weapons talk to.
class WeaponSlotPanel {
 public:
  virtual ~WeaponSlotPanel() = default;
  virtual bool isPanelVisible() const = 0;
  // The weapon-slot row of a slot, or nullptr when the panel has none for it.
  virtual WeaponSlotRow* weaponSlotRow(int slot) = 0;
};
