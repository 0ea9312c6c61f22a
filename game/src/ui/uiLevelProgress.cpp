/*
 * Lays a filled dot over an empty one at each of the ten places, once, at build. From then on
 * update() only switches the filled dots' visibility and animates the newest dot and the arrow.
 */
#include "src/ui/uiLevelProgress.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

std::shared_ptr<uiLevelProgress> uiLevelProgress::create(const Options& o) {
  auto s = std::make_shared<uiLevelProgress>();
  s->name = "zone_progress";
  const float cw = engine::contentArea().width;
  const float bgW = 0.3582f * cw, bgH = 0.3582f * 0.1248f * cw;
  const float r = 0.28f * bgH;
  // At a content width of 1000, r is about 12.5: dot 1 is centred at -154, the step is 30 and dot
  // 10 lands at 116. Neighbouring dots are 0.4 r apart.
  s->firstDotX = -bgW / 2 + 2 * r;
  s->dotStep = 2.4f * r;

  s->bg = engine::newImageRect(s.get(), imgPath("ui_progress_back"), bgW, bgH);
  for (int i = 1; i <= kDots; ++i) {
    auto empty = engine::newImageRect(s.get(), imgPath("ui_progress_empty"), 2 * r, 2 * r);
    empty->x = s->dotX(i);
    s->emptyDots[i] = empty;
    auto full = engine::newImageRect(s.get(), imgPath("ui_progress_full"), 2 * r, 2 * r);
    full->x = s->dotX(i);
    s->filledDots[i] = full;
  }

  auto boss = engine::newImageRect(s.get(), imgPath("ui_progress_boss_icon"), bgH, bgH);
  boss->x = s->dotX(kDots) + 0.8f * bgH;
  boss->y = -1;
  s->icon = boss;

  auto arrow = engine::newImageRect(s.get(), imgPath("ui_progress_arrow"), 0.72f * bgH, 0.72f * bgH - 1);
  arrow->x = s->dotX(1);
  arrow->y = -0.66f * bgH;
  s->arrow = arrow;

  // Hides the filled dots and the arrow, so it has to come after their handles are set.
  s->update(0);
  placeComponent(s, o.parent, o.x, o.y, o.scale);
  return s;
}

void uiLevelProgress::update(int progress, int) {
  const int p = std::clamp(progress, 0, kDots);
  for (int i = 1; i <= kDots; ++i)
    if (auto* dot = filledDots[i].get()) dot->isVisible = i <= p;

  auto* a = arrow.get();
  if (!a) return;
  // The hidden arrow is not moved back, so the next kill slides it from where it was left.
  if (p == 0) {
    a->isVisible = false;
    return;
  }
  a->isVisible = true;
  auto& tr = engine::transitions();
  tr.cancel(a);
  if (auto* dot = filledDots[p].get()) {
    tr.cancel(dot);
    // from() ends at the dot's current scale. A pop cut short would leave that scale small, so it
    // is restored first.
    dot->xScale = dot->yScale = 1;
    tr.from(dot, {.xScale = kPopFrom, .yScale = kPopFrom, .time = kPopMs});
  }
  tr.to(a, {.x = dotX(p), .time = kPopMs});
}
