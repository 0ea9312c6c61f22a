#pragma once
#include <memory>

#include "engine/core/display.h"

// The duelist's weak point: a mark that pops up over the monster now and then. A tap
// on it arms the duelist's bonus for the tap the same touch makes on the battle area.
class objWeakPoint : public engine::Group {
 public:
  static constexpr double kPeriod = 950;  // ms hidden between appearances

  struct Options {
    engine::Group* parent = nullptr;
    engine::Group* monster = nullptr;  // bounds where the point shows up
  };
  static std::shared_ptr<objWeakPoint> create(const Options& o);

  engine::Handle<engine::DisplayObject> img;
  double timer = kPeriod;
  engine::Handle<engine::Group> monster;

  // One frame of play time.
  void onTimerTick(double dt);
  void activate();

 private:
  bool onTouch(engine::TouchEvent& e);
};
