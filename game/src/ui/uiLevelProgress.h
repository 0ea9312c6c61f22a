#pragma once
#include <array>
#include <memory>

#include "engine/core/group.h"

// The zone's kill counter: ten dots, the boss icon at the end and an arrow over
// the newest filled dot.
class uiLevelProgress : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
  };
  static std::shared_ptr<uiLevelProgress> create(const Options& o);

  static constexpr int kDots = 10;
  engine::Handle<engine::DisplayObject> bg, icon, arrow;
  // Entries 1 to 10; entry 0 is unused.
  std::array<engine::Handle<engine::DisplayObject>, kDots + 1> emptyDots, filledDots;

  // Kills so far; above 10 reads as 10. The second figure is accepted and unused.
  void update(int progress, int unused = 0);

  // The centre x of dot i (1 to 10).
  float dotX(int i) const { return firstDotX + (i - 1) * dotStep; }

  static constexpr int kPopMs = 200;
  static constexpr float kPopFrom = 0.1f;

 private:
  float firstDotX = 0, dotStep = 0;
};
