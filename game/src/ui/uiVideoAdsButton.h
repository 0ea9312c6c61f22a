#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// The gift strip that offers a rewarded video. It waits off the left edge and
// slides in when an advert is ready; the scene gives it its touch handler.
class uiVideoAdsButton : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
  };
  static std::shared_ptr<uiVideoAdsButton> create(const Options& o);

  engine::Handle<engine::DisplayObject> line, icon, wIcon;
  engine::Handle<engine::BitmapText> txt;

  void show();
  void hide();

  // Off the left edge.
  static float parkedX();
  static constexpr int kSlideMs = 240;
};
