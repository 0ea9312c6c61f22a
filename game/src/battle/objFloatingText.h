#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/display.h"
#include "libs/look.h"

struct FloatingTextOptions {
  engine::Group* parent = nullptr;  // required
  std::optional<std::string> text{};  // "Floating Text" when made, "-" on a restart
  std::optional<Color> color{};  // none keeps the font's own colour
  std::string font = std::string(FONT[1]);
  float size = 30;
  float x = 0, y = 0;  // required
  int delay = 0;       // ms before the rise
  int time = 1000;     // ms of the rise; the fade starts at this moment
  std::array<double, 2> float_ = {-100, 100};  // horizontal drift range
  double height = -100;                        // vertical drift (up is negative)
  double randomH = 10;                         // spread of the vertical drift
  float anchorX = 0.5f;
  bool scaled = false;
  bool scaled_and_moved = false;
};

// A rising, fading text (damage numbers, critical and double-tap labels) that removes
// itself when its animation ends. It is the text itself, not a group around one: a busy
// battle shows hundreds of them.
class objFloatingText : public engine::BitmapText {
 public:
  static std::shared_ptr<objFloatingText> create(const FloatingTextOptions& o);

  engine::Handle<engine::BitmapText> text;  // this text, for callers that go through it

  // Cancels the running animation and starts over with these options.
  void startAnim(const FloatingTextOptions& o);

 private:
  void runAnim(const FloatingTextOptions& o);
};
