#include "src/ui/uiBaseWindowTitle.h"

#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/textFit.h"

std::shared_ptr<uiBaseWindowTitle> uiBaseWindowTitle::create(const Options& o) {
  auto g = std::make_shared<uiBaseWindowTitle>();
  g->w_ = o.w;
  g->h_ = o.h;
  auto mid = engine::newImageRect(g.get(), imgPath("ui_base_window_title_mid"), o.w, o.h);
  auto left = engine::newImageRect(g.get(), imgPath("ui_base_window_title_left"), o.h, o.h);
  left->x = -o.w / 2 - o.h / 2;
  auto right = engine::newImageRect(g.get(), imgPath("ui_base_window_title_right"), o.h, o.h);
  right->x = o.w / 2 + o.h / 2;
  g->mid = mid;
  g->left = left;
  g->right = right;
  placeComponent(g, o.parent, o.x, o.y, o.scale);
  return g;
}

engine::Rect uiBaseWindowTitle::face() const {
  // Of the cap's side: the studs end 0.68 of it in from the ribbon's ends (a gap is
  // left to them); the trims leave the band from 0.23 to 0.74 of the height.
  const float half = w_ / 2 + 0.26f * h_;
  const float top = -0.27f * h_, bottom = 0.24f * h_;
  return {x - half * xScale, y + top * yScale, x + half * xScale, y + bottom * yScale};
}

void uiBaseWindowTitle::fitTitle(engine::BitmapText* title, float maxSize) const {
  fitTextToFace(title, face(), {.maxSize = maxSize});
}
