#pragma once
#include <string_view>

#include "engine/core/bitmapText.h"
#include "engine/core/geometry.h"

// The smallest text a player can read on the 414-point-wide screen, in points.
inline constexpr float kMinTextSize = 9;

struct FaceFit {
  float maxSize = 20;            // the size the layout gives the text
  float minSize = kMinTextSize;  // it is never made smaller
  bool centreX = true;           // else moved in only as far as it stood out
  bool centreY = true;
  bool wrap = false;  // broken into lines at the face's width before it shrinks
};

// Fits a text to a face: a rectangle in the coordinates of the text's parent (the part
// of a plate a text may be drawn on). The text takes maxSize, or the largest smaller size
// at which its letters fit the face, but never less than minSize; then its letters are
// centred on the face (or pushed into it). Returns the size it took.
float fitTextToFace(engine::BitmapText* t, const engine::Rect& face, const FaceFit& how);

// The letters of a text in its parent's coordinates; an empty box at its origin when it
// has none.
engine::Rect inkInParent(const engine::BitmapText* t);

// The face of a plate image drawn w x h centred on (x, y), narrowed to clear the
// ornaments in its corners: the room of a text along its top or bottom edge.
engine::Rect faceBetweenCorners(std::string_view image, float x, float y, float w, float h);
