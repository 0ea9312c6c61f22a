#pragma once
#include <array>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// The nine pieces of a framed component, built outward from a centred middle piece.
struct NineSliceFrame {
  engine::Handle<engine::Group> bg;
  engine::Handle<engine::DisplayObject> bg_center;
  engine::Handle<engine::DisplayObject> bg_m_top, bg_m_bottom, bg_m_left, bg_m_right;
  engine::Handle<engine::DisplayObject> bg_corner_top_left, bg_corner_top_right;
  engine::Handle<engine::DisplayObject> bg_corner_bottom_left, bg_corner_bottom_right;

  // Centre, top, bottom, left, right edge, then the corners TL, TR, BL, BR.
  std::array<engine::DisplayObject*, 9> pieces() const;
};

struct NineSliceLayout {
  // Image names without ".png", in the order centre; top, bottom, left, right edge;
  // top-left, top-right, bottom-left, bottom-right corner. An empty centre name makes
  // the centre a plain rectangle.
  std::array<std::string, 9> images;
  float centerW = 0, centerH = 0;
  float top = 0, bottom = 0, left = 0, right = 0;  // frame thickness per side
};

// Builds the group `bg` as the first child of owner and fills frame with its pieces.
void buildNineSlice(engine::Group* owner, const NineSliceLayout& layout, NineSliceFrame& frame);

// prefix + "center", "top_mid", "bottom_mid", "left_mid", "right_mid", "top_left",
// "top_right", "bottom_left", "bottom_right"; no centre image when withCenter is false.
std::array<std::string, 9> framePieceNames(const std::string& prefix, bool withCenter);

// "img/<name>.png"
std::string imgPath(const std::string& name);
