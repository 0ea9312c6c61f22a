/*
 * Insets the nine-slice centre by the border on every side: a 100 x 40 panel gets a 7 point frame
 * around an 86 x 26 centre.
 */
#include "src/ui/uiBaseBorderedBg.h"

#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"

std::shared_ptr<uiBaseBorderedBg> uiBaseBorderedBg::create(const Options& o) {
  auto g = std::make_shared<uiBaseBorderedBg>();
  const float t = o.borderSize.value_or(0.07f * o.w);
  buildNineSlice(g.get(), {framePieceNames("ui_b_square_bg_", true), o.w - 2 * t, o.h - 2 * t, t, t, t, t}, *g);
  placeComponent(g, o.parent, o.x, o.y, o.scale);
  return g;
}
