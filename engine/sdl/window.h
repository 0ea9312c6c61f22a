#pragma once
#include <functional>
#include <string>

namespace engine {

struct WindowOptions {
  int width = 414, height = 896;  // points
  std::string title = "Tapsmith";
  bool vsync = true;
};

// Opens the resizable window, sets the content area from its pixel size, calls
// onStart once, then runs events, 60 frames a second and drawing until the window
// is closed. Mouse is touch, Escape the back key, minimise/restore suspend/resume.
// Without a video device it goes on on SDL's dummy driver. Returns the exit code.
int runWindow(const WindowOptions& options, const std::function<void()>& onStart);

}  // namespace engine
