#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// The layer every window and overlay lays under itself. It spans the whole visible
// screen, the content area and any letterbox bars, wherever its parent stands and
// however it is scaled, so nothing of the game shows through at the edges; and no
// touch on it reaches what lies beneath.
struct ScreenDim {
  std::string name{};
  float alpha = 0.65f;
  engine::Color color{0, 0, 0, 1};
  std::optional<engine::Gradient> gradient{};  // drawn in place of the plain colour
  // What a touch on it does, such as engine::tapListener(this, &Window::close); absent,
  // it keeps every touch and does nothing.
  engine::TouchListener touch{};
};

// Made in `parent`, which must stand where it will stay (placed in its own parent).
std::shared_ptr<engine::DisplayObject> addScreenDim(engine::Group* parent, const ScreenDim& d);

// Sizes and places a rectangle of its parent over the whole visible screen.
void coverScreen(engine::DisplayObject* o);
