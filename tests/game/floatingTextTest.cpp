#include "battleFixture.h"
#include "libs/look.h"
#include "src/battle/objFloatingText.h"

namespace {

class FloatingTextTest : public BattleTest {
 protected:
  std::shared_ptr<objFloatingText> make(FloatingTextOptions o) {
    o.parent = objHolder.get();
    return objFloatingText::create(o);
  }
};

struct FadeCase {
  int delay;
  int time;
};

class FloatingTextFade : public FloatingTextTest, public ::testing::WithParamInterface<FadeCase> {};

// With delay 200 and time 300 the samples fall at 280, 400, 750 and 830 ms: full, fading, still
// there, and gone after the removal at 800.
TEST_P(FloatingTextFade, FadesFromItsTimeWhateverTheDelay) {
  const auto [delay, time] = GetParam();
  auto ft = make({.text = "123", .x = 200, .y = 300, .delay = delay, .time = time});
  auto* t = ft->text.get();
  ASSERT_NE(t, nullptr);
  advance(time - 20);
  EXPECT_FLOAT_EQ(t->alpha, 1) << "no fade before " << time << " ms";
  advance(120);
  EXPECT_LT(t->alpha, 1) << "fading 100 ms after its time";
  EXPECT_LT(t->xScale, 1);
  advance(350);
  EXPECT_FALSE(ft->isGone());
  advance(80);
  EXPECT_TRUE(ft->isGone()) << "removed 500 ms after its time";
}

INSTANTIATE_TEST_SUITE_P(Delays, FloatingTextFade,
                         ::testing::Values(FadeCase{0, 1000}, FadeCase{200, 300}, FadeCase{600, 300},
                                           FadeCase{0, 250}));

TEST_F(FloatingTextTest, StillDriftsWhileItFades) {
  auto ft = make({.text = "9", .x = 200, .y = 300, .delay = 200, .time = 300, .float_ = {0, 0}, .randomH = 0});
  auto* t = ft->text.get();
  // At 350 ms the fade that began at 300 is under way, and the rise, from 200 to 500 ms, is half
  // through its time.
  advance(350);
  EXPECT_LT(t->alpha, 1);
  EXPECT_LT(t->y, 300 - 1) << "rising";
  EXPECT_GT(t->y, 300 - 100 + 1) << "and not there yet";
  advance(150);
  EXPECT_NEAR(t->y, 200, 0.5) << "the rise ends at delay + time";
}

TEST_F(FloatingTextTest, DriftStaysInsideItsRanges) {
  // The offsets are random, so 20 texts are tried: x must land in 120 to 140 and y in 398 to 402,
  // with half a pixel of slack.
  for (int i = 0; i < 20; ++i) {
    auto ft = make({.text = "1", .x = 100, .y = 500, .time = 300, .float_ = {20, 40}, .randomH = 2});
    advance(320);  // past the last frame of the rise
    auto* t = ft->text.get();
    EXPECT_GE(t->x, 120 - 0.5);
    EXPECT_LE(t->x, 140 + 0.5);
    EXPECT_GE(t->y, 500 - 100 - 2 - 0.5);
    EXPECT_LE(t->y, 500 - 100 + 2 + 0.5);
  }
}

TEST_F(FloatingTextTest, ScaledGrowsInPlace) {
  auto a = make({.text = "x", .x = 50, .y = 60, .time = 1000, .scaled = true});
  auto b = make({.text = "y", .x = 50, .y = 60, .time = 1000, .scaled_and_moved = true});
  // Sampled 5 ms before the fade begins, since the fade shrinks the scale again.
  advance(995);
  EXPECT_NEAR(a->text->xScale, 1.8, 0.05);
  EXPECT_FLOAT_EQ(a->text->x, 50);
  EXPECT_FLOAT_EQ(a->text->y, 60);
  EXPECT_NEAR(b->text->xScale, 2.4, 0.05);
  EXPECT_NE(b->text->y, 60);
}

TEST_F(FloatingTextTest, TextColourAndRestart) {
  auto plain = make({.x = 10, .y = 10});
  EXPECT_EQ(plain->text->text(), "Floating Text");
  auto crit = make({.text = "CRITICAL HIT! ", .color = Color{1, 0.8, 0.2}, .x = 10, .y = 10});
  ASSERT_FALSE(crit->text->glyphs().empty());
  EXPECT_NEAR(crit->text->fill.g, 0.8, 1e-6) << "every glyph takes the colour";
  advance(700);
  // Restarting with time 1000 puts the removal 1500 ms from here, so the text must survive the
  // check at 900 and be gone by 1600.
  crit->startAnim({.x = 300, .y = 400, .time = 1000});
  EXPECT_EQ(crit->text->text(), "-");
  EXPECT_FLOAT_EQ(crit->text->x, 300);
  EXPECT_FLOAT_EQ(crit->text->alpha, 1);
  advance(900);
  EXPECT_FALSE(crit->isGone()) << "the old animation's removal was cancelled";
  advance(700);
  EXPECT_TRUE(crit->isGone());
}

}  // namespace
