/*
 * Assembles the ribbon from three images in one group, then hands the finished group to
 * placeComponent.
 */
#include "src/ui/uiBaseWindowTitle.h"

#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

std::shared_ptr<uiBaseWindowTitle> uiBaseWindowTitle::create(const Options& o) {
  auto g = std::make_shared<uiBaseWindowTitle>();
  auto mid = engine::newImageRect(g.get(), imgPath("ui_base_window_title_mid"), o.w, o.h);
  auto left = engine::newImageRect(g.get(), imgPath("ui_base_window_title_left"), o.h, o.h);
  // A cap's centre lies half its side beyond the middle's end: w 100 and h 32 give -66, so it
  // spans -82 to -50.
  left->x = -o.w / 2 - o.h / 2;
  auto right = engine::newImageRect(g.get(), imgPath("ui_base_window_title_right"), o.h, o.h);
  right->x = o.w / 2 + o.h / 2;
  g->mid = mid;
  g->left = left;
  g->right = right;
  placeComponent(g, o.parent, o.x, o.y, o.scale);
  return g;
}
