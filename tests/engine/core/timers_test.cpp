/*
 * Checks the shared timers() service by registering callbacks and moving the engine clock with
 * step(), then comparing how often and when they ran. Callbacks fire only while the clock is
 * stepped, and they write into locals of the test. Delayed calls are checked too: they are kept
 * apart from the timers and depend on the current scene.
 */
#include "engine/core/timers.h"

#include "engineFixture.h"

using namespace engine;

class TimersTest : public EngineTest {};

TEST_F(TimersTest, OneShotRepeatingAndEndless) {
  int64_t t0 = engine::clock().millis();
  std::vector<int64_t> once, forever;
  std::vector<int> thrice;
  timers().performWithDelay(100, [&] { once.push_back(engine::clock().millis() - t0); });
  timers().start(50, [&](TimerEvent& e) { thrice.push_back(e.count); }, 3);
  timers().start(200, [&](TimerEvent&) { forever.push_back(engine::clock().millis()); }, -1);
  step(90);
  EXPECT_TRUE(once.empty());
  step(1000);
  ASSERT_EQ(once.size(), 1u);
  EXPECT_GE(once[0], 100);
  // A timer fires on the first frame at or after its due time, so it may be late by up to about
  // one frame.
  EXPECT_LT(once[0], 117);
  EXPECT_EQ(thrice, (std::vector<int>{1, 2, 3}));
  // The clock has moved 1090 in total, so a period of 200 came due at 200, 400, 600, 800 and 1000.
  EXPECT_EQ(forever.size(), 5u);
  // Finished timers drop out of the count; just the endless one is left.
  EXPECT_EQ(timers().count(), 1u);
}

TEST_F(TimersTest, CancelByHandleTagAndAll) {
  int a = 0, b = 0, c = 0;
  auto ha = timers().performWithDelay(50, [&] { ++a; }, -1);
  timers().performWithDelay(50, [&] { ++b; }, -1, "hud");
  timers().performWithDelay(50, [&] { ++c; }, -1, "battle");
  step(60);
  timers().cancel(ha);
  timers().cancelTag("hud");
  step(200);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
  // By now 260 has passed, enough for about five firings; the looser bound leaves room for frame
  // rounding.
  EXPECT_GT(c, 3);
  timers().cancelAll();
  int before = c;
  step(200);
  EXPECT_EQ(c, before);
  EXPECT_EQ(timers().count(), 0u);
}

TEST_F(TimersTest, CancelInsideItsOwnCallback) {
  int n = 0;
  TimerHandle h;
  h = timers().start(10, [&](TimerEvent& e) {
    ++n;
    // The event carries its own timer's handle, so a callback can cancel itself while it runs.
    if (e.count == 2) timers().cancel(e.source);
  }, -1);
  step(200);
  EXPECT_EQ(n, 2);
  EXPECT_FALSE(timers().isActive(h));
}

TEST_F(TimersTest, PauseKeepsTheTimeLeft) {
  int64_t t0 = engine::clock().millis();
  int64_t firedAt = -1;
  auto h = timers().performWithDelay(100, [&] { firedAt = engine::clock().millis() - t0; }, 1, "t");
  // Leaves 36 of the 100 to run. After the resume, the first step of 30 is too short and the
  // second is enough, so it fires near 64 + 1000 + 36 = 1100.
  step(64);
  timers().pause(h);
  step(1000);
  EXPECT_EQ(firedAt, -1);
  timers().resume(h);
  step(30);
  EXPECT_EQ(firedAt, -1);
  step(30);
  EXPECT_GE(firedAt, 1100);
  EXPECT_LT(firedAt, 1120);

  int tagged = 0;
  timers().performWithDelay(50, [&] { ++tagged; }, 1, "x");
  timers().pauseTag("x");
  step(200);
  EXPECT_EQ(tagged, 0);
  // Resuming everything also wakes a timer that was paused by its tag.
  timers().resumeAll();
  step(60);
  EXPECT_EQ(tagged, 1);
}

TEST_F(TimersTest, OwnerRemovedMeansNoMoreFiring) {
  auto r = newRect(stage(), 0, 0, 1, 1);
  int n = 0;
  timers().start(20, [&](TimerEvent&) { ++n; }, -1, "", r);
  step(50);
  int seen = n;
  EXPECT_GT(seen, 0);
  r->removeSelf();
  step(200);
  EXPECT_EQ(n, seen);
}

TEST_F(TimersTest, DelayedCallIgnoresCancelAllAndALeftScene) {
  struct Plain : Scene {};
  composer().registerScene("a", [] { return std::make_unique<Plain>(); });
  composer().registerScene("b", [] { return std::make_unique<Plain>(); });
  int outside = 0, inA = 0, inB = 0;
  delayedCall(100, [&] { ++outside; });  // before any scene: always runs
  composer().gotoScene("a");
  delayedCall(100, [&] { ++inA; });
  timers().cancelAll();  // cannot touch delayed calls
  step(50);
  // Scene "a" is left after 50, before its call is due at 100, so that call is dropped.
  composer().gotoScene("b");
  delayedCall(100, [&] { ++inB; });
  step(200);
  EXPECT_EQ(outside, 1);
  EXPECT_EQ(inA, 0);  // came due after "a" was left
  EXPECT_EQ(inB, 1);
}
