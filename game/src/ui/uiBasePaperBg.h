#pragma once
#include <memory>

#include "engine/core/group.h"
#include "src/ui/nineSlice.h"

// Paper panel of exactly w x h; its frame, 0.025 w thick, lies inside.
class uiBasePaperBg : public engine::Group, public NineSliceFrame {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    float w = 100, h = 40;
  };
  static std::shared_ptr<uiBasePaperBg> create(const Options& o);
};
