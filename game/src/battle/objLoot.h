#pragma once
#include <memory>
#include <string>

#include "engine/core/display.h"
#include "engine/core/timers.h"

// One pile of gold or gems dropped by the monster: it bursts out, falls, waits to be
// tapped and otherwise flies to its counter; either way its amount goes to the
// currencies and the battle host refreshes them. The pile is its own picture (a coin
// turned at random, or gems), not a group around one: a busy battle drops hundreds.
class objLoot : public engine::DisplayObject {
 public:
  objLoot() : engine::DisplayObject(engine::Kind::Image) {}

  struct Options {
    engine::Group* parent = nullptr;  // required
    std::string type = "gold";        // "gold" or "gems"
    double amount = 0;
    float x = 0, y = 0;  // the drop point
    float scale = 1;
    engine::Group* scene = nullptr;  // the battle host; the parent's parent when not given
    bool forTutorial = false;        // tutorial piles wait to be tapped
  };

  static std::shared_ptr<objLoot> create(const Options& o);

  std::string type;
  double amount = 0;
  engine::Handle<engine::Group> scene;
  bool enable = false;
  engine::TimerHandle timer;

  // Where the flight ends, in the parent's coordinates.
  float targetX = 0, targetY = 0;
  bool landed() const { return landed_; }

 private:
  void land();
  void fly();
  void collect();
  bool onTouch(engine::TouchEvent& e);
  bool forTutorial_ = false;
  bool landed_ = false;
  bool collected_ = false;
};
