#pragma once
#include <string>

#include "engine/core/contentArea.h"

// The content area the game is laid out on, fixed before the first frame.
struct GameConfig {
  engine::ContentConfig content{};  // 414 x 896 portrait, factors 1 .. 8
  std::string scale = "letterbox";
  int fps = 60;
};

const GameConfig& config();

// The content area for a screen of this many pixels.
engine::ContentArea contentForScreen(int pixelWidth, int pixelHeight);
