#include "src/ui/uiBaseWindowTitle.h"

#include <algorithm>

#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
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
  // The caps' and the middle's faces joined, a little short of the rivets.
  const float half = w_ / 2, gap = 0.06f * h_;
  const engine::Rect l = plateFaceRect("ui_base_window_title_left", {-half - h_, -h_ / 2, -half, h_ / 2});
  const engine::Rect r = plateFaceRect("ui_base_window_title_right", {half, -h_ / 2, half + h_, h_ / 2});
  const engine::Rect m = plateFaceRect("ui_base_window_title_mid", {-half, -h_ / 2, half, h_ / 2});
  const engine::Rect local{l.xMin + gap, std::max(l.yMin, m.yMin), r.xMax - gap, std::min(r.yMax, m.yMax)};
  return {x + local.xMin * xScale, y + local.yMin * yScale, x + local.xMax * xScale, y + local.yMax * yScale};
}

void uiBaseWindowTitle::fitTitle(engine::BitmapText* title, float maxSize) const {
  fitTextToFace(title, face(), {.maxSize = maxSize});
}
