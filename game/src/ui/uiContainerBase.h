#pragma once
#include <memory>

#include "engine/core/group.h"

// An empty group standing on (x, y) of its parent: the root of windows, rows and
// overlays built around a centre point.
class uiContainerBase : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiContainerBase> create(const Options& o);
};
