#pragma once
#include <memory>
#include <optional>

#include "engine/core/group.h"
#include "src/ui/nineSlice.h"

// Bordered square panel of exactly w x h; its frame, borderSize thick (0.07 w unless
// given), lies inside.
class uiBaseBorderedBg : public engine::Group, public NineSliceFrame {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    float w = 100, h = 40;
    std::optional<float> borderSize{};  // points; 0.07 w when absent
  };
  static std::shared_ptr<uiBaseBorderedBg> create(const Options& o);
};
