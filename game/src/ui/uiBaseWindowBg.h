#pragma once
#include <memory>

#include "engine/core/group.h"
#include "src/ui/nineSlice.h"

// Window background: a flat centre of w x h with the frame (0.05 w thick) outside it,
// so the whole is 1.1 w by h + 0.1 w.
class uiBaseWindowBg : public engine::Group, public NineSliceFrame {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    float w = 100, h = 40;
  };
  static std::shared_ptr<uiBaseWindowBg> create(const Options& o);
};
