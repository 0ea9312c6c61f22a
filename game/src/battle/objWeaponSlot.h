#pragma once
#include <memory>
#include <string>

#include "engine/core/display.h"

class WeaponSlotPanel;

// An automatic weapon of one weapon slot: it fills its attack bar on the frame clock
// and strikes when the bar is full; the battle host (its parent's parent) deals the
// slot's damage.
class objWeaponSlot : public engine::Group {
 public:
  static constexpr double kPeriod = 1500;  // ms per strike without a speed bonus

  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    float scale = 1;
    WeaponSlotPanel* screen = nullptr;
  };
  static std::shared_ptr<objWeaponSlot> create(const Options& o);

  struct AttackProgress {
    double progress = 0;  // frame ms
    double period = kPeriod;
  };

  int id = 0;  // slot number, 0 until spawned
  std::string wepId;
  engine::Handle<engine::DisplayObject> img;
  AttackProgress attackProgress;
  WeaponSlotPanel* screen = nullptr;  // not owned; handed in every frame

  // Shows the weapon of a slot; an id the weapon table lacks shows nothing and
  // never strikes.
  void spawn(int slot, const std::string& weaponId);
  // One frame: step in ms (already sped up by the caller), and the upgrade panel or null.
  void updateAttackProgress(double step, WeaponSlotPanel* panel);
  struct Point {
    float x = 0, y = 0;
  };
  void attack(const Point& p);

  bool armed() const { return armed_; }

 private:
  bool armed_ = false;  // holds a known weapon
};
