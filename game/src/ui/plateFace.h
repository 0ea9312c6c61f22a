#pragma once
// The face of a plate image: the part of it a text may be drawn on, the image less its rim,
// wings, trims, end caps and corner ornaments. Widgets fit their labels to it; the layout
// test holds every text inside it.
#include <string_view>
#include <vector>

#include "engine/core/geometry.h"

struct PlateFace {
  // Shares of the image's width (left, right) and height (top, bottom) that are not face.
  float left = 0, top = 0, right = 0, bottom = 0;
  // Ornaments in the image's corners (gems, sparkles, rivets), a box of these shares of
  // the image at each corner; a text stays out of them too.
  float cornerW = 0, cornerH = 0;
  float aspect = 1;  // width / height of the drawing it was measured on
};

// The face of an image by its name ("ui_back_rare") or path ("img/ui_back_rare.png");
// nullptr for an image that is no plate (icons, fills): all of it is face.
const PlateFace* plateFace(std::string_view image);

// The images the table knows.
std::vector<std::string_view> plateFaceImages();

// The face of image drawn over box; mirrored images swap their sides.
engine::Rect plateFaceRect(std::string_view image, const engine::Rect& box, bool mirrorX = false,
                           bool mirrorY = false);

// The face of image drawn w x h centred on 0, 0 (as an image rect stands in its group).
engine::Rect plateFaceRect(std::string_view image, float w, float h);

// The corner ornaments of image drawn over box, as up to four boxes; returns how many.
int plateCorners(std::string_view image, const engine::Rect& box, engine::Rect out[4]);
