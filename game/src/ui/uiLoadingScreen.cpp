#include "src/ui/uiLoadingScreen.h"

#include <algorithm>
#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/core/timers.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/imagePreload.h"
#include "src/ui/nineSlice.h"
#include "src/ui/screenDim.h"
#include "src/ui/sfx.h"
#include "src/ui/upperText.h"

namespace uiLoadingScreen {

// The one handle the functions below share.
engine::Handle<Overlay>& screen() {
  static engine::Handle<Overlay> s;
  return s;
}

namespace {

// A tip that wraps grows downwards, away from the bar: the first line stays where a
// single line of this size would be.
void placeTitle(Overlay& g) {
  auto* t = g.title.get();
  if (!t) return;
  // Counts at least one line, so an empty text cannot cause a division by zero.
  const float lineH = t->height() / static_cast<float>(std::max(1, t->numLines()));
  t->setAnchorY(0);
  t->y = g.titleY - 0.25f * t->fontSize() - lineH / 2;
}

std::shared_ptr<Overlay> build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  const engine::Rect vis = area.visible();
  auto g = std::make_shared<Overlay>();
  g->name = "loadingScreen";

  addScreenDim(g.get(), {.alpha = 1, .gradient = engine::Gradient{{0.0862f, 0.341f, 0.568f, 1},
                                                                   {0.0823f, 0.317f, 0.545f, 1}, 90}});

  const float tileH = 0.773f * cw;
  for (int group = 0; group < 2; ++group) {
    auto tiles = engine::newGroup(g.get());
    tiles->y = vis.yMin + group * 3 * tileH;
    for (int i = 0; i < 3; ++i) {
      auto tile = engine::newImageRect(tiles.get(), imgPath("ui_loading_bg"), cw, tileH);
      tile->x = cw / 2;
      tile->y = (i + 0.5f) * tileH;
    }
  }

  const float picSide = 0.3f * ch;
  auto pic = engine::newImageRect(g.get(), imgPath("monster_3"), picSide, picSide);
  pic->x = cw / 2;
  pic->y = ch / 2 - 0.05f * ch;

  const float barY = pic->y + 0.6f * picSide;
  const float trackW = 0.24f * ch;
  auto frame = engine::newRoundedRect(g.get(), cw / 2, barY, trackW + 6, 22, 11);
  frame->setFillColor(0, 0, 0);
  auto track = engine::newRect(g.get(), cw / 2, barY, trackW, 16);
  track->setFillColor(0.2f, 0.2f, 0.3f);
  auto fill = engine::newRect(g.get(), 0, barY, trackW, 16);
  fill->anchorX = 0;
  fill->x = cw / 2 - trackW / 2;
  fill->xScale = 0.0001f;
  fill->setFillColor(0.89f, 0.654f, 0.121f);
  fill->name = "loadingBar";
  g->progressBar = fill;

  g->title = newBitmapText({.parent = g.get(),
                            .text = upperText(lang.getString("loading")) + "...",
                            .x = cw / 2,
                            .y = barY + 32,
                            .size = 28,
                            .width = 0.8f * cw});
  g->titleY = barY + 32;
  placeTitle(*g);
  return g;
}

}  // namespace

void init() {
  // A second init would leave the first overlay swallowing touches for ever.
  if (auto* old = screen().get()) old->removeSelf();
  auto g = build();
  engine::composer().stage()->insert(g);
  screen() = g;
  // The overlay shows at once; its music and the pictures of play (decoded while the
  // bar runs) are asked for on the next two frames, so the tap that opens it stays short.
  engine::timers().start(
      1,
      [](engine::TimerEvent& e) {
        if (e.count == 1) {
          sfx::loadMusic("m_loading");
          sfx::playMusic();
        } else {
          imagePreload::forPlay();
        }
      },
      2, kTag, g);
}

void updateProgress(double target, int timeMs, std::function<void()> onComplete) {
  auto* g = screen().get();
  auto* bar = g ? g->progressBar.get() : nullptr;
  if (!bar) {
    // No overlay to move: the caller still goes on after the same time.
    if (onComplete) engine::timers().performWithDelay(5 + timeMs, std::move(onComplete), 1, kTag);
    return;
  }
  engine::transitions().cancel(bar);
  if (auto* title = g->title.get()) {
    // Picks one of the keys loading_tip_1 to loading_tip_9; the same tip can come twice in a row.
    const int tip = static_cast<int>(mRandom(1, 9));
    title->setText(upperText(lang.getString("loading_tip_" + std::to_string(tip))));
    scaleTextToWidth(title, 0.8f * engine::contentArea().width, 18);
    // Comes after the new text and its scaling, because it reads the resulting height, line count
    // and font size.
    placeTitle(*g);
  }
  engine::transitions().to(bar, {.xScale = target,
                                 .time = timeMs,
                                 .delay = 5,
                                 .transition = "linear",
                                 .onComplete =
                                     [onComplete = std::move(onComplete)](engine::DisplayObject*) {
                                       if (onComplete) onComplete();
                                     },
                                 .tag = kTag});
}

// Cancelling by tag also drops a completion still waiting on the bar, so a caller that needs it
// must not destroy the overlay first. Without an overlay the music and transitions are still
// stopped.
void destroy() {
  sfx::stopMusic();
  engine::transitions().cancelTag(kTag);
  if (auto* g = screen().get()) g->removeSelf();
  screen().reset();
}

}  // namespace uiLoadingScreen
