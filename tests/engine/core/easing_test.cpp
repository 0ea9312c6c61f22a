/*
 * Checks the easing curves, which are looked up by a name made of a form and a family, such as
 * "inOutQuad". Every combination must exist and run from 0 to 1, chosen points pin down the
 * shapes, and a name that does not match exactly gives null.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/easing.h"

using engine::easingByName;

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  const char* families[] = {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"};
  const char* forms[] = {"in", "out", "inOut", "outIn"};
  ASSERT_NE(easingByName("linear"), nullptr);
  for (auto fam : families) {
    for (auto form : forms) {
      std::string name = std::string(form) + fam;
      auto f = easingByName(name);
      // Stops here on a missing curve, since the next lines call through the pointer.
      ASSERT_NE(f, nullptr) << name;
      EXPECT_NEAR(f(0), 0, 1e-9) << name;
      EXPECT_NEAR(f(1), 1, 1e-9) << name;
    }
  }
}

TEST(Easing, CurveShapes) {
  // Worked values: inOutQuad at 0.25 is half of 0.5 squared, 0.125; outBounce first touches 1 at 1
  // / 2.75; outSine at 1/3 is the sine of 30 degrees.
  struct Case {
    const char* name;
    double t, expected;
  } cases[] = {
      {"linear", 0.3, 0.3},      {"inQuad", 0.5, 0.25},      {"outQuad", 0.5, 0.75},
      {"inOutQuad", 0.25, 0.125}, {"inOutQuad", 0.5, 0.5},   {"inOutQuad", 0.75, 0.875},
      {"inCubic", 0.5, 0.125},   {"outBounce", 1.0 / 2.75, 1.0}, {"inOutBounce", 0.5, 0.5},
      {"outSine", 1.0 / 3, 0.5},
  };
  for (auto& c : cases) EXPECT_NEAR(easingByName(c.name)(c.t), c.expected, 1e-6) << c.name << " at " << c.t;
  // Back overshoots on both sides; elastic swings past the end.
  EXPECT_LT(easingByName("inBack")(0.2), 0);
  EXPECT_GT(easingByName("outBack")(0.8), 1);
  bool over = false;
  // One sample above 1 is enough, as the result is gathered over the whole curve.
  for (double t = 0; t < 1; t += 0.01) over |= easingByName("outElastic")(t) > 1;
  EXPECT_TRUE(over);
}

TEST(Easing, UnknownNamesGiveNothing) {
  // Covers an empty name, a form or family alone, wrong case, trailing text and an unknown family.
  for (auto n : {"", "in", "inOut", "Quad", "inquad", "outBounceX", "inOutWobble"})
    EXPECT_EQ(easingByName(n), nullptr) << n;
}
