#pragma once
#include <functional>
#include <memory>

#include "src/ui/uiBaseWindowModal.h"

// The yes/no question before the talents are reset for gems. The accept button is
// disabled when the gems are short at the moment it opens.
class uiWindowResetTalents {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the panel's layer
    float x = 0, y = 0;               // the screen's centre
    double price = 0;                 // gems
    std::function<void()> onAccept{};  // the talents panel resets its tree
  };
  static std::shared_ptr<uiBaseWindowModal> create(const Options& o);
};
