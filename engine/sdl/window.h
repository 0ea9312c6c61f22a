#pragma once
#include <functional>
#include <string>

namespace engine {

struct WindowOptions {
  int width = 414, height = 896;  // points
  std::string title;
  bool vsync = true;
  // A screen size in pixels to pose as (0: the window's own). The content area follows
  // it and is letterboxed into the window.
  int screenWidth = 0, screenHeight = 0;
};

// Opens the resizable window, sets the content area from its pixel size, calls
// onStart once, then runs events, 60 frames a second and drawing until the window
// is closed. Mouse is touch, Escape the back key, minimise/restore suspend/resume.
// Without a video device it goes on on SDL's dummy driver. Returns the exit code.
int runWindow(const WindowOptions& options, const std::function<void()>& onStart);

}  // namespace engine
