#pragma once
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

struct ContentConfig {
  float baseWidth = 414, baseHeight = 896;
  std::vector<float> factors{1, 1.5f, 1.7f, 2, 2.2f, 3, 4, 6, 8};
};

struct Insets {
  float top = 0, left = 0, bottom = 0, right = 0;
};

// The content area: its size in points, chosen once from the screen's pixel size,
// and the letterbox mapping of the current window onto it.
struct ContentArea {
  float width = 414, height = 896;  // content size in points
  float factor = 1;                  // the candidate factor the rule settled on
  // Letterbox mapping into the window: pixel = content * scale + offset.
  float scale = 1, offsetX = 0, offsetY = 0;
  int pixelWidth = 414, pixelHeight = 896;
  Insets safe;  // safe-area insets in content points

  static ContentArea fromScreen(int pixelWidth, int pixelHeight, const ContentConfig& cfg = {});
  // Keeps the content size, fits it into a window of this pixel size (bars if needed).
  void fitWindow(int pixelWidth, int pixelHeight);

  // The whole visible window in content points (larger than the content with bars).
  Rect visible() const;
  float actualWidth() const { return visible().width(); }
  float actualHeight() const { return visible().height(); }
  Rect safeArea() const;
  Point windowToContent(float px, float py) const { return {(px - offsetX) / scale, (py - offsetY) / scale}; }
  Point contentToWindow(float cx, float cy) const { return {cx * scale + offsetX, cy * scale + offsetY}; }
};

ContentArea& contentArea();

}  // namespace engine
