#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/group.h"
#include "src/battle/battleHost.h"
#include "src/ui/sceneHost.h"

// A stand-in for the game scene: a plain group that writes down every call the battle
// objects, panels and windows make on it. Hooks let a test act inside a call (as the
// scene does).
class FakeBattleHost : public engine::Group, public BattleHost, public SceneHost {
 public:
  std::vector<std::string> calls;  // "onMonsterSpawn", "slotWeaponAttack 3", ...
  std::vector<int> slotStrikes;
  std::vector<std::string> screensShown;
  std::function<void()> onDead;
  std::function<void()> onSpawn;
  std::function<void(int)> onSlot;

  void onMonsterSpawn() override {
    calls.push_back("onMonsterSpawn");
    if (onSpawn) onSpawn();
  }
  void onMonsterDead() override {
    calls.push_back("onMonsterDead");
    if (onDead) onDead();
  }
  void updateRes() override { calls.push_back("updateRes"); }
  void slotWeaponAttack(int slot) override {
    calls.push_back("slotWeaponAttack " + std::to_string(slot));
    slotStrikes.push_back(slot);
    if (onSlot) onSlot(slot);
  }
  void showScreen(const std::string& name, std::optional<bool> expand = std::nullopt,
                  bool instant = false) override {
    std::string call = "showScreen " + name;
    if (expand) call += *expand ? " expanded" : " collapsed";
    if (instant) call += " instant";
    calls.push_back(call);
    screensShown.push_back(name);
  }

  void rewardGems(const GemRewardRequest& r) override { calls.push_back("rewardGems " + std::to_string(r.amount)); }
  void rewardWeapon(const WeaponRewardRequest& r) override { calls.push_back("rewardWeapon " + r.weaponId); }
  void showAlert(const std::string& buttonId) override { calls.push_back("showAlert " + buttonId); }
  void updateBuffsIndicator() override { calls.push_back("updateBuffsIndicator"); }
  void showBigCollectionCard(const std::string& weaponId) override { calls.push_back("showBigCollectionCard " + weaponId); }
  void showRebirthWindow() override { calls.push_back("showRebirthWindow"); }
  void addSpecRes() override { calls.push_back("addSpecRes"); }
  void makeRebirth() override { calls.push_back("makeRebirth"); }
  void onGameDataReset() override { calls.push_back("onGameDataReset"); }
  void swapWeapon(const std::string& weaponId) override { calls.push_back("swapWeapon " + weaponId); }
  void updateWeaponSlot(int slot, const std::string& weaponId) override {
    calls.push_back("updateWeaponSlot " + std::to_string(slot) + " " + weaponId);
  }
  void removeWeaponSlot(int slot) override { calls.push_back("removeWeaponSlot " + std::to_string(slot)); }

  int count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// The upgrade panel as the slot weapons see it: rows for slots 1 to 3 that keep the
// last attack bar they were given.
class FakeSlotPanel : public WeaponSlotPanel {
 public:
  struct Row : WeaponSlotRow {
    std::vector<std::pair<double, double>> bars;
    void setAttackBar(double progress, double period) override { bars.emplace_back(progress, period); }
  };
  bool visible = true;
  std::map<int, Row> rows{{1, {}}, {2, {}}, {3, {}}};
  std::vector<int> asked;

  bool isPanelVisible() const override { return visible; }
  WeaponSlotRow* weaponSlotRow(int slot) override {
    asked.push_back(slot);
    auto it = rows.find(slot);
    return it == rows.end() ? nullptr : &it->second;
  }
};
