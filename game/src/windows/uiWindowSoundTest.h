#pragma once
#include <array>
#include <memory>

#include "engine/core/group.h"
#include "src/ui/uiWindowBase.h"
#include "src/ui/uiBaseButton.h"

// Development window for hearing the five upgrade sounds one after another; nothing
// in the game opens it. Each button plays its sound through its own press.
class uiWindowSoundTest : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;               // the centre of the content area
  };
  static std::shared_ptr<uiWindowSoundTest> create(const Options& o);

  engine::Handle<engine::BitmapText> title;
  std::array<engine::Handle<uiBaseButton>, 5> buttons;
  engine::Handle<uiBaseButton> buttonClose;
};
