#include "src/ui/uiBaseWindowBg.h"

#include "engine/core/display.h"
#include "libs/look.h"
#include "src/ui/componentPlacement.h"

std::shared_ptr<uiBaseWindowBg> uiBaseWindowBg::create(const Options& o) {
  auto g = std::make_shared<uiBaseWindowBg>();
  const float t = 0.05f * o.w;
  buildNineSlice(g.get(), {framePieceNames("ui_base_window_", false), o.w, o.h, t, t, t, t}, *g);
  const Color& c = MY_COLORS.ui_window_bg;
  g->bg_center->setFillColor(static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b));
  placeComponent(g, o.parent, o.x, o.y, o.scale);
  return g;
}
