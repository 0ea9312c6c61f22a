#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// The thorn lock over the quest track's reward. It breaks in four steps as the track
// fills; each step plays once until reset. Leaves 3 and 4 may be lent to another
// group (in front of the reward icon) and keep their home positions there.
class uiQuestRewardLock : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
    float w = 958, h = 408;
  };
  static std::shared_ptr<uiQuestRewardLock> create(const Options& o);

  struct Piece {
    engine::Handle<engine::DisplayObject> obj;
    engine::Handle<engine::Group> home;  // the group it stands in
    float homeX = 0, homeY = 0;
    bool isActive = false;  // its step has run
  };
  Piece bg, leaf_1, leaf_2, leaf_3, leaf_4, leaf_5;
  float w = 958, h = 408;
  // Each lock gets its own tag, so reset cancels only its own transitions.
  std::string tag;

  // Leaves 3 and 4 move into `front` at these places, on top of it.
  void lendFrontLeaves(engine::Group* front, float x3, float y3, float x4, float y4);

  void step_one();
  void step_two();
  void step_three();
  void step_four();
  void reset();

 private:
  void drop(Piece& p, float toY, int delay);
  std::array<Piece*, 6> pieces() { return {&bg, &leaf_1, &leaf_2, &leaf_3, &leaf_4, &leaf_5}; }
};
