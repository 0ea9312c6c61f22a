/*
 * Checks how a content area is derived from a screen's pixel size and then fitted into a window of
 * another shape. The second test refits one area twice, so each mapping check relies on the scale
 * and offsets left by the latest fitWindow.
 */
#include "engine/core/contentArea.h"

#include <gtest/gtest.h>

using engine::ContentArea;

TEST(ContentArea, ScreenSizesGiveTheRuleSizes) {
  struct Case {
    // Pixels in, content units out. The factor need not equal pixels per unit: 700 x 1400 gives
    // 448 x 896, a ratio of 1.5625, with factor 1.5.
    int pw, ph;
    float w, h, factor;
  } cases[] = {
      {1080, 1920, 540, 960, 2},       {750, 1334, 503.75f, 896, 1}, {320, 480, 597.33f, 896, 1},
      {1170, 2532, 531.82f, 1150.91f, 2.2f}, {414, 896, 414, 896, 1},     {828, 1792, 414, 896, 2},
      {1242, 2688, 414, 896, 3},       {700, 1400, 448, 896, 1.5f},
  };
  for (auto& c : cases) {
    auto a = ContentArea::fromScreen(c.pw, c.ph);
    EXPECT_NEAR(a.width, c.w, 0.01) << c.pw << "x" << c.ph;
    EXPECT_NEAR(a.height, c.h, 0.01) << c.pw << "x" << c.ph;
    EXPECT_FLOAT_EQ(a.factor, c.factor) << c.pw << "x" << c.ph;
    // The content keeps the screen's shape: no bars on the screen it was made for.
    EXPECT_NEAR(a.offsetX, 0, 0.01);
    EXPECT_NEAR(a.offsetY, 0, 0.01);
  }
}

TEST(ContentArea, LetterboxedWindowMapsTouchesIntoContent) {
  auto a = ContentArea::fromScreen(414, 896);
  a.fitWindow(1000, 896);  // wider window: bars left and right
  EXPECT_FLOAT_EQ(a.scale, 1);
  // (1000 - 414) / 2 = 293, so window x 500 becomes content x 207.
  EXPECT_FLOAT_EQ(a.offsetX, 293);
  auto p = a.windowToContent(293, 0);
  EXPECT_FLOAT_EQ(p.x, 0);
  p = a.windowToContent(500, 448);
  EXPECT_FLOAT_EQ(p.x, 207);
  EXPECT_FLOAT_EQ(p.y, 448);
  EXPECT_NEAR(a.visible().xMin, -293, 1e-3);
  EXPECT_NEAR(a.actualWidth(), 1000, 1e-3);

  a.fitWindow(207, 896);  // narrower and tall: scale halves, bars top and bottom
  EXPECT_FLOAT_EQ(a.scale, 0.5f);
  // At scale 0.5 the content is 448 high, which leaves (896 - 448) / 2 = 224 above it.
  EXPECT_FLOAT_EQ(a.offsetY, 224);
  p = a.windowToContent(207, 224 + 448);
  EXPECT_FLOAT_EQ(p.x, 414);
  EXPECT_FLOAT_EQ(p.y, 896);
  auto w = a.contentToWindow(p.x, p.y);
  EXPECT_FLOAT_EQ(w.y, 672);

  a.safe.top = 44;
  // Insets count in content units: the visible top is -224 / 0.5 = -448, so the safe top is -404.
  EXPECT_FLOAT_EQ(a.safeArea().yMin, a.visible().yMin + 44);
}
