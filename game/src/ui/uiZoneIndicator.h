#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// The zone flag: "ZONE n" on a pennant. Its origin lies 0.6 flag heights below the
// y given.
class uiZoneIndicator : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
  };
  static std::shared_ptr<uiZoneIndicator> create(const Options& o);

  engine::Handle<engine::DisplayObject> bg;
  engine::Handle<engine::BitmapText> txt;

  void update(int zone);
};
