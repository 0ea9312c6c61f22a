#pragma once
#include <memory>

#include "engine/core/group.h"

// Every component: moved to (x, y), scaled uniformly, then put into its parent.
inline void placeComponent(const std::shared_ptr<engine::Group>& g, engine::Group* parent, float x, float y,
                           float scale) {
  g->x = x;
  g->y = y;
  g->xScale = g->yScale = scale;
  if (parent) parent->insert(g);
}
