/*
 * Sizes the content in points from the screen's pixels, then maps it, centred, into the window.
 */
#include "engine/core/contentArea.h"

#include <algorithm>

namespace engine {

ContentArea& contentArea() {
  static ContentArea c;
  return c;
}

ContentArea ContentArea::fromScreen(int pw, int ph, const ContentConfig& cfg) {
  ContentArea c;
  float w = float(std::max(1, pw)), h = float(std::max(1, ph));
  float cw = w, ch = h, factor = 1;
  // Stops at the first factor that leaves less than the base size, so order matters: 1080 x 1920
  // settles on 2, giving 540 x 960.
  for (float s : cfg.factors) {
    if (w / s < cfg.baseWidth || h / s < cfg.baseHeight) break;
    cw = w / s;
    ch = h / s;
    factor = s;
  }
  // Below 2, one side becomes its base size and the other at least that.
  if (factor < 2) {
    float k = std::max(cfg.baseWidth / w, cfg.baseHeight / h);
    cw = w * k;
    ch = h * k;
  }
  c.width = cw;
  c.height = ch;
  c.factor = factor;
  c.fitWindow(pw, ph);
  return c;
}

void ContentArea::fitWindow(int pw, int ph) {
  pixelWidth = std::max(1, pw);
  pixelHeight = std::max(1, ph);
  // The smaller ratio keeps all content in view; the other axis gets equal bars.
  scale = std::min(pixelWidth / width, pixelHeight / height);
  offsetX = (pixelWidth - width * scale) / 2;
  offsetY = (pixelHeight - height * scale) / 2;
}

Rect ContentArea::visible() const {
  Point a = windowToContent(0, 0), b = windowToContent(float(pixelWidth), float(pixelHeight));
  return {a.x, a.y, b.x, b.y};
}

Rect ContentArea::safeArea() const {
  Rect v = visible();
  // Insets count from the window's edges, bars included.
  return {v.xMin + safe.left, v.yMin + safe.top, v.xMax - safe.right, v.yMax - safe.bottom};
}

}  // namespace engine
