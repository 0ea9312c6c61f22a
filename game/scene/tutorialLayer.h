#pragma once
#include "engine/core/group.h"
#include "src/battle/battleHost.h"

// The tutorial's own layer in the game scene. An object lifted into it keeps talking
// to the scene: the monster finds its host through its display parent, so the layer
// passes every call on to the group it hangs in.
class tutorialLayer : public engine::Group, public BattleHost {
 public:
  void onMonsterSpawn() override {
    if (auto* h = host()) h->onMonsterSpawn();
  }
  void onMonsterDead() override {
    if (auto* h = host()) h->onMonsterDead();
  }
  void updateRes() override {
    if (auto* h = host()) h->updateRes();
  }
  void slotWeaponAttack(int slot) override {
    if (auto* h = host()) h->slotWeaponAttack(slot);
  }
  void showScreen(const std::string& name, std::optional<bool> expand = std::nullopt,
                  bool instant = false) override {
    if (auto* h = host()) h->showScreen(name, expand, instant);
  }

 private:
  BattleHost* host() const { return battleHostOf(parent()); }
};
