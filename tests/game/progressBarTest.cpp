/*
 * Checks two ways of showing progress: a bar whose fill is scaled from its left edge, and a ring
 * that shows or hides wedges. Values go in through setProgres or goTo, and the tests read back the
 * scale, the text or the visible wedges. Where the bar is animated, time is moved on in small
 * steps, so the state between start and end can be checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/display.h"
#include "game/uiFixture.h"
#include "src/ui/progressBarCircleIOS.h"
#include "src/ui/uiProgressBar.h"

namespace {

class ProgressBarTest : public UiTest {};

TEST_F(ProgressBarTest, ValuesGiveFillAndText) {
  struct Case {
    double value;
    // Left empty, the bar keeps its default maximum of 100.
    std::optional<double> newMax;
    bool percent;
    double fill;
    std::string text;
    double maxAfter;
  };
  // The fill is value / max held between 0.001 and 1, so it never reaches zero width. The plain
  // text stops at 0 but has no upper limit: 250 of 100 fills the bar and reads "250". The percent
  // text follows the limited fill, so 1 of 2000, really 0.05%, reads "0.1%", while a value of 0 or
  // less still reads "0%".
  const Case cases[] = {
      {-5, {}, false, 0.001, "0", 100},
      {-5, {}, true, 0.001, "0%", 100},
      {0, {}, false, 0.001, "0", 100},
      {250, {}, false, 1, "250", 100},
      {250, {}, true, 1, "100%", 100},
      {50, {}, true, 0.5, "50%", 100},
      {1, 3, true, 1.0 / 3, "33.33%", 3},
      {2, 3, true, 2.0 / 3, "66.67%", 3},
      {1, 2000, true, 0.001, "0.1%", 2000},
      {0.01, {}, true, 0.001, "0.1%", 100},
      {1500, 1000000, false, 0.0015, "1.50K", 1000000},
      {12.5, {}, false, 0.125, "12.50", 100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value) + (c.percent ? " %" : ""));
    // Without animation the result can be read straight after the call.
    auto bar = uiProgressBar::create({.parent = stage(), .animated = false, .textProcentage = c.percent});
    bar->setProgres(c.value, c.newMax);
    EXPECT_NEAR(bar->fillPart->xScale, c.fill, 1e-6);
    EXPECT_EQ(bar->bmpText->text(), c.text);
    EXPECT_EQ(bar->maxNum, c.maxAfter);
    bar->removeSelf();
  }
}

TEST_F(ProgressBarTest, PartsAtBuild) {
  auto bar = uiProgressBar::create({.parent = stage(), .x = 100, .y = 50, .w = 200, .h = 20});
  // The stroke reaches 2 points past the bar on each side: 200 + 4 wide and 20 + 4 high.
  EXPECT_NEAR(bar->fakeStroke->width(), 204, 1e-4);
  EXPECT_NEAR(bar->fakeStroke->height(), 24, 1e-4);
  EXPECT_TRUE(bar->fakeStroke->isVisible);
  EXPECT_FLOAT_EQ(bar->fillPart->anchorX, 0);
  // Positions are local to the bar, so its own place at 100, 50 has no part in them; half of the
  // width 200 gives -100.
  EXPECT_FLOAT_EQ(bar->fillPart->x, -100);  // 2 points inside the stroke's left edge
  EXPECT_FLOAT_EQ(bar->bg->x, -100);
  // A new bar is drawn full and without text until the first setProgres.
  EXPECT_FLOAT_EQ(bar->fillPart->xScale, 1);
  ASSERT_TRUE(bar->fillPart->gradient);
  EXPECT_FLOAT_EQ(bar->fillPart->gradient->angle, 180);
  EXPECT_EQ(bar->bmpText->text(), "");
  EXPECT_FLOAT_EQ(bar->bmpText->fontSize(), 0.72f * 20);
  EXPECT_EQ(bar->maxNum, 100);
  EXPECT_TRUE(bar->animated);
  EXPECT_FALSE(bar->fillPartEnd);

  auto framed = uiProgressBar::create(
      {.parent = stage(), .max = 10, .w = 200, .h = 20, .bgImg = "ui_hp_bar_bg", .hideText = true});
  EXPECT_FALSE(framed->fakeStroke->isVisible);
  EXPECT_FLOAT_EQ(framed->bg->x, -102);  // the image starts at the stroke's edge
  EXPECT_EQ(framed->bg->imagePath(), "img/ui_hp_bar_bg.png");
  EXPECT_FALSE(framed->bmpText->isVisible);
  EXPECT_EQ(framed->maxNum, 10);
}

TEST_F(ProgressBarTest, AnimatedFillTextPopAndEndPiece) {
  auto bar = uiProgressBar::create({.parent = stage(), .w = 200, .h = 20});
  auto end = engine::newRect(bar.get(), 0, 0, 4, 20);
  // At full fill the end piece sits on the right edge, -100 + 200 = 100.
  end->x = bar->fillPart->x + 200;
  bar->fillPartEnd = end;
  bar->setProgres(50);
  EXPECT_FLOAT_EQ(bar->bmpText->xScale, 1.5f);  // the pop starts big
  EXPECT_EQ(bar->bmpText->text(), "50");
  h.advance(60);
  // The pop is over by 60 ms while the fill is still moving, so the two run for different times.
  EXPECT_FLOAT_EQ(bar->bmpText->xScale, 1);
  EXPECT_GT(bar->fillPart->xScale, 0.5f);
  h.advance(100);
  EXPECT_FLOAT_EQ(bar->fillPart->xScale, 0.5f);
  // The end piece follows the fill's right edge: half of 200 from the left edge gives 0.
  EXPECT_FLOAT_EQ(end->x, -100 + 100);

  // A second call within 125 ms starts from wherever the first got to.
  bar->setProgres(100);
  h.advance(50);
  const float mid = bar->fillPart->xScale;
  EXPECT_GT(mid, 0.5f);
  EXPECT_LT(mid, 1);
  bar->setProgres(0);
  // The new call must not jump: right after it the fill is still where the interrupted run left
  // it.
  EXPECT_FLOAT_EQ(bar->fillPart->xScale, mid);
  h.advance(30);
  EXPECT_LT(bar->fillPart->xScale, mid);
  h.advance(150);
  EXPECT_NEAR(bar->fillPart->xScale, 0.001f, 1e-6);
  // Zero settles at the smallest fill, 0.001, which puts the end piece 200 * 0.001 = 0.2 from the
  // left edge.
  EXPECT_NEAR(end->x, -100 + 0.2f, 1e-4);
}

TEST_F(ProgressBarTest, SetMaxAloneRedrawsNothing) {
  auto bar = uiProgressBar::create({.parent = stage(), .animated = false, .textProcentage = true});
  bar->setProgres(25);
  bar->setMax(50);
  EXPECT_EQ(bar->maxNum, 50);
  EXPECT_FLOAT_EQ(bar->fillPart->xScale, 0.25f);
  EXPECT_EQ(bar->bmpText->text(), "25%");
  // The new maximum counts from the next setProgres on: 25 / 50 gives half, where 25 / 100 gave a
  // quarter.
  bar->setProgres(25);
  EXPECT_FLOAT_EQ(bar->fillPart->xScale, 0.5f);
  EXPECT_EQ(bar->bmpText->text(), "50%");
}

TEST_F(ProgressBarTest, RingShowsTheLeadingWedges) {
  auto ring = progressBarCircleIOS::create({.parent = stage(), .radius = 20, .x = 100, .y = 100});
  ASSERT_EQ(ring->wedges.size(), 36u);
  EXPECT_EQ(ring->visibleWedges(), 36);  // all at build
  struct Case {
    double fraction;
    int shown;
  };
  // The count is fraction * 36 rounded up: 0.03 gives 1.08 and so 2 wedges, 0.99 gives 35.64 and
  // so 36. Only an exact 0 in this table shows none.
  const Case cases[] = {{0, 0}, {0.001, 1}, {0.5, 18}, {1, 36}, {1.0 / 3, 12}, {0.03, 2}, {0.99, 36}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fraction);
    ring->goTo(c.fraction, 300);
    // Read with no time passed although goTo was given 300, so the wedges switch at once.
    EXPECT_EQ(ring->visibleWedges(), c.shown);
    for (int i = 0; i < 36; ++i) EXPECT_EQ(ring->wedges[i]->isVisible, i < c.shown);
  }

  // Wedge 1 hangs straight down from the centre; wedge 10 points left (a quarter on).
  auto tip = [&](int i) {
    // The number passed in counts from 1, the vector from 0. The result is the middle of the
    // wedge's bounds, not its outer end.
    const auto* w = ring->wedges[i - 1].get();
    engine::Rect b = w->contentBounds();
    return engine::Point{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  };
  const float L = 50;
  engine::Point down = tip(1);
  // The middle of a wedge 50 long lies 25 from the ring's centre, so it must be below 124 with one
  // point of tolerance.
  EXPECT_GT(down.y, 100 + L / 2 - 1);
  EXPECT_NEAR(down.x, 100 - 0.091f * L, 1.5f);
  engine::Point left = tip(10);
  EXPECT_LT(left.x, 100 - L / 2 + 1);
  EXPECT_FLOAT_EQ(ring->wedges[0]->rotation, -180);
  // The wedges are 10 degrees apart, so the last one stands at 170, one step short of a full turn.
  EXPECT_FLOAT_EQ(ring->wedges[35]->rotation, 35 * 10 - 180);
  EXPECT_EQ(ring->parent(), stage());

  auto small = progressBarCircleIOS::create({.parent = stage(), .radius = 5, .segments = 8});
  EXPECT_EQ(small->wedges.size(), 8u);
  small->goTo(0.5, 0);
  // The same rule with another wedge count: half of 8.
  EXPECT_EQ(small->visibleWedges(), 4);
}

}  // namespace
