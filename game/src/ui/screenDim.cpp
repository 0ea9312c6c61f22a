#include "src/ui/screenDim.h"

#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"

void coverScreen(engine::DisplayObject* o) {
  const engine::Rect vis = engine::contentArea().visible();
  engine::Point a{vis.xMin, vis.yMin}, b{vis.xMax, vis.yMax};
  if (const auto* p = o->parent()) {
    a = p->contentToLocal(a.x, a.y);
    b = p->contentToLocal(b.x, b.y);
  }
  o->anchorX = o->anchorY = 0.5f;
  o->x = (a.x + b.x) / 2;
  o->y = (a.y + b.y) / 2;
  o->setWidth(std::abs(b.x - a.x));
  o->setHeight(std::abs(b.y - a.y));
}

std::shared_ptr<engine::DisplayObject> addScreenDim(engine::Group* parent, const ScreenDim& d) {
  auto dim = engine::newRect(parent, 0, 0, 1, 1);
  coverScreen(dim.get());
  dim->setFillColor(d.color.r, d.color.g, d.color.b, d.color.a);
  if (d.gradient) dim->gradient = d.gradient;
  dim->alpha = d.alpha;
  dim->name = d.name;
  dim->addTouchListener(d.touch ? d.touch : [](engine::TouchEvent&) { return true; });
  return dim;
}
