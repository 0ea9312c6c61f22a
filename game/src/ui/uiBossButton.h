#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// "FIGHT BOSS": starts a boss fight. Hidden at build; the scene shows it and gives
// it its touch handler.
class uiBossButton : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
    float w = 0, h = 0;  // required
  };
  static std::shared_ptr<uiBossButton> create(const Options& o);

  engine::Handle<engine::DisplayObject> button;
  engine::Handle<engine::BitmapText> textA, textB;

  // The widest a word may be, as a fraction of the button's width.
  static constexpr float kWordWidth = 0.3f;
};
