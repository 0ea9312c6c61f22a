#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// The help page: five illustrated steps, "next" goes round.
class uiWindowHowToPlay : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the menu
    float x = 0, y = 0;
    engine::DisplayObject* bg = nullptr;  // the menu's window background; sizes the image
  };
  static std::shared_ptr<uiWindowHowToPlay> create(const Options& o);

  static constexpr int kSteps = 5;
  int step = 1;
  engine::Handle<engine::DisplayObject> image;
  engine::Handle<engine::BitmapText> text;

  void nextStep();

 private:
  void showStep();
  float imgW_ = 100, imgH_ = 100;
};
