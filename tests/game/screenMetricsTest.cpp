#include <gtest/gtest.h>

#include "src/ui/screenMetrics.h"

namespace {

TEST(ScreenMetrics, AspectRatioRoundsToOneDecimal) {
  struct Case {
    double w, h, aspect;
  };
  const Case cases[] = {{414, 896, 2.2}, {768, 1024, 1.3}, {320, 480, 1.5}, {375, 667, 1.8}};
  for (const auto& c : cases) {
    initScreenMetrics({.contentWidth = c.w, .contentHeight = c.h, .fullVisibleWidth = c.w});
    EXPECT_DOUBLE_EQ(aspectRation, c.aspect) << c.w << "x" << c.h;
    EXPECT_DOUBLE_EQ(bottomPanelHeight, 0.1401 * c.w);
  }
  initScreenMetrics({.topInset = 44, .bottomInset = 34});
  EXPECT_EQ(topInset, 44);
  EXPECT_EQ(bottomInset, 34);
  EXPECT_DOUBLE_EQ(aspectRation, 2.2);
}

}  // namespace
