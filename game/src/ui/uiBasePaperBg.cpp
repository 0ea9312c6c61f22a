/*
 * Insets the nine-slice centre by the frame on every side: a 100 x 40 panel gets a 2.5 point frame
 * around a 95 x 35 centre.
 */
#include "src/ui/uiBasePaperBg.h"

#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"

std::shared_ptr<uiBasePaperBg> uiBasePaperBg::create(const Options& o) {
  auto g = std::make_shared<uiBasePaperBg>();
  const float t = 0.025f * o.w;
  buildNineSlice(g.get(), {framePieceNames("ui_paper_bg_", true), o.w - 2 * t, o.h - 2 * t, t, t, t, t}, *g);
  placeComponent(g, o.parent, o.x, o.y, o.scale);
  return g;
}
