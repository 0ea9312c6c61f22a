#pragma once
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// Title ribbon: a middle of w x h centred on the origin and a square cap of side h
// outside each end; w + 2 h by h in all. The caller writes the title text on it and
// fits it to the ribbon's face with fitTitle.
class uiBaseWindowTitle : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    float w = 100, h = 32;
  };
  static std::shared_ptr<uiBaseWindowTitle> create(const Options& o);

  engine::Handle<engine::DisplayObject> mid, left, right;

  // The band between the gold trims, from rivet to rivet, in the parent's coordinates.
  engine::Rect face() const;
  // Fits a text of the same parent to the face at most maxSize, centred on it.
  void fitTitle(engine::BitmapText* title, float maxSize) const;

 private:
  float w_ = 100, h_ = 32;
};
