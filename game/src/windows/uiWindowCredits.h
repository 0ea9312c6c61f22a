#pragma once
#include <memory>

#include "engine/core/group.h"

// The credits page: eight centred lines.
class uiWindowCredits : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the menu
    float x = 0, y = 0;    // the top of the first line
    float width = 0;       // lines wider than this are shrunk; 0: 60 % of the content width
  };
  static std::shared_ptr<uiWindowCredits> create(const Options& o);
};
