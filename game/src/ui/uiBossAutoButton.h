#pragma once
#include <memory>

#include "engine/core/group.h"

// The switch for automatic boss fights: full colour when on, grey when off. A tap
// flips the option and writes it to the settings file at once.
class uiBossAutoButton : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
    float w = 0, h = 0;  // required
  };
  static std::shared_ptr<uiBossAutoButton> create(const Options& o);

  engine::Handle<engine::DisplayObject> button;

  // Shows the option's current value.
  void update();
};
