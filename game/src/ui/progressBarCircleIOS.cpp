#include "src/ui/progressBarCircleIOS.h"

#include <cmath>

#include "engine/core/display.h"

std::shared_ptr<progressBarCircleIOS> progressBarCircleIOS::create(const Options& o) {
  auto ring = std::make_shared<progressBarCircleIOS>();
  ring->segments = o.segments;
  ring->radius = o.radius;
  ring->x = o.x;
  ring->y = o.y;
  if (o.parent) o.parent->insert(ring);

  const float L = 2.5f * o.radius;
  for (int i = 1; i <= o.segments; ++i) {
    auto wedge = engine::newPolygon(ring.get(), 0, 0, {{0, 0}, {0, -L}, {0.182f * L, -L}});
    // Pivot on the apex: the box runs from x 0 to 0.182 L and from y -L to 0.
    wedge->anchorX = 0;
    wedge->anchorY = 1;
    wedge->x = 0;
    wedge->y = 0;
    wedge->rotation = static_cast<float>((i - 1) * 360.0 / o.segments - 180);
    wedge->setFillColor(0.01f, 0.83f, 0.02f);
    ring->wedges.push_back(wedge);
  }
  return ring;
}

void progressBarCircleIOS::goTo(double fraction, int) {
  // The tolerance keeps 1/3 of 36 at 12 wedges despite the binary fraction.
  const int shown = static_cast<int>(std::ceil(fraction * segments - 1e-9));
  for (int i = 0; i < static_cast<int>(wedges.size()); ++i)
    if (auto* w = wedges[i].get()) w->isVisible = i < shown;
}

int progressBarCircleIOS::visibleWedges() const {
  int n = 0;
  for (const auto& w : wedges)
    if (w.get() && w->isVisible) ++n;
  return n;
}
