/*
 * Takes a weak point over a monster through its cycle: a hidden wait of 950 ms, a shown phase that
 * ends by itself or by a touch, then the wait again. Two clocks are involved: the wait counts the
 * play time handed to onTimerTick, while the pop and the shrinking follow the engine time moved by
 * advance. A touch raises the shared flag playerStats.lastTapIsWeakPoint for the tap zone below,
 * and the later tests check that it is down again when the tap was not counted, was taken by a
 * pile, or the point was removed.
 */
#include "battleFixture.h"
#include "engine/core/contentArea.h"
#include "engine/core/events.h"
#include "engine/core/timers.h"
#include "src/battle/objLoot.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeakPoint.h"

namespace {

class WeakPointTest : public BattleTest {
 protected:
  // The monster joins host last and would lie over objHolder and ui, so both are inserted again,
  // ui on top. The 400 ms pass before the point exists and use up none of its wait.
  void SetUp() override {
    BattleTest::SetUp();
    playerStats.statistic.tutorial_step = 6;
    monster = objMonster::create({.parent = host.get(), .x = 207, .y = 403, .w = 290, .h = 290});
    host->insert(objHolder);  // keep the layers in the scene's order
    host->insert(ui);
    advance(400);
    point = objWeakPoint::create({.parent = ui.get(), .monster = monster.get()});
  }
  // The monster cache is static and would outlast the test, so it is emptied before the base
  // fixture is taken down.
  void TearDown() override {
    objMonster::clearCache();
    BattleTest::TearDown();
  }
  // The scene's frame handler: ticks in 60 Hz frames of play time.
  void tick(double ms) {
    const double dt = 1000.0 / 60;
    // Runs whole frames, rounded up. The small slack keeps rounding in the sum from adding a
    // frame: 1000 ms should take 60 steps, not 61.
    for (double t = 0; t < ms - 1e-9; t += dt) point->onTimerTick(dt);
  }
  void showPoint() {
    tick(1000);
    ASSERT_TRUE(point->isVisible);
    advance(250);  // past the pop
  }
  std::shared_ptr<objMonster> monster;
  std::shared_ptr<objWeakPoint> point;
};

TEST_F(WeakPointTest, ShowsAfter950msStaysAtMost2050msAndComesBack) {
  EXPECT_FALSE(point->isVisible);
  EXPECT_DOUBLE_EQ(point->timer, 950);
  // 933 ms becomes 56 frames or 933.3 ms, just short of 950. The next 34 ms become 3 frames, which
  // brings the total to 983.3 ms and past the limit.
  tick(933);
  EXPECT_FALSE(point->isVisible);
  tick(34);
  EXPECT_TRUE(point->isVisible);
  EXPECT_FLOAT_EQ(point->img->width(), 0.18f * engine::contentArea().width);
  advance(2000);
  EXPECT_TRUE(point->isVisible) << "shrinking from 850 ms for 1200 ms";
  EXPECT_LT(point->xScale, 0.5f);
  // 2000 and 2070 ms enclose the end at 850 + 1200 = 2050 ms.
  advance(70);
  EXPECT_FALSE(point->isVisible);
  EXPECT_DOUBLE_EQ(point->timer, 950);
  tick(900);
  EXPECT_FALSE(point->isVisible);
  tick(67);
  EXPECT_TRUE(point->isVisible) << "950 ms of play time later";
}

TEST_F(WeakPointTest, AppearsOverTheMonster) {
  const float cx = engine::contentArea().width / 2, cy = engine::contentArea().height / 2;
  const float mw = monster->width(), mh = monster->height();
  ASSERT_GT(mw, 100);
  // The place can differ on each activation, so one call would prove little. Calling activate
  // directly skips the wait. A monster 290 wide allows 0.38 x 290 = 110.2 to either side of the
  // centre, plus half a unit for rounding.
  for (int i = 0; i < 25; ++i) {
    point->activate();
    EXPECT_GE(point->x, cx - 0.38f * mw - 0.5f);
    EXPECT_LE(point->x, cx + 0.38f * mw + 0.5f);
    EXPECT_LE(point->y, 0.8f * cy - 5 + 0.5f);
    EXPECT_GE(point->y, 0.8f * cy - 0.55f * mh - 0.5f);
  }
  advance(250);
  EXPECT_FLOAT_EQ(point->rotation, 0) << "the pop turns in from 180 degrees";
  EXPECT_FLOAT_EQ(point->xScale, 1);
}

TEST_F(WeakPointTest, TouchArmsTheBonusForTheTapBelowAndHidesThePoint) {
  showPoint();
  EXPECT_TRUE(headless->tap(point->x, point->y));
  // Each entry holds the flag as the tap zone saw it during the touch, so it shows the bonus even
  // though the flag is cleared later.
  ASSERT_EQ(zoneSawWeakPoint.size(), 1u) << "the touch went on to the tap zone";
  EXPECT_TRUE(zoneSawWeakPoint[0]) << "with the bonus armed";
  EXPECT_FALSE(point->isVisible);
  EXPECT_DOUBLE_EQ(point->timer, 950);
  tick(933);
  EXPECT_FALSE(point->isVisible);
  tick(34);
  EXPECT_TRUE(point->isVisible);
}

TEST_F(WeakPointTest, BonusOfAnUncountedTapIsGoneBeforeTheNextFrame) {
  // The tap zone at its cap: it takes the touch but counts nothing, so nothing uses
  // the flag. Whatever the next frame strikes with (automatic tap, slot weapon) must
  // not get the bonus.
  std::vector<bool> seenByFrame;
  engine::events().addFrameListener([&](const engine::FrameEvent&) {
    seenByFrame.push_back(playerStats.lastTapIsWeakPoint);
  });
  showPoint();
  // Drops the frames recorded while the point was being shown, so that front() is the first frame
  // after the touch.
  seenByFrame.clear();
  headless->tap(point->x, point->y);
  ASSERT_EQ(zoneSawWeakPoint.size(), 1u);
  EXPECT_TRUE(zoneSawWeakPoint[0]);
  advance(17);
  ASSERT_FALSE(seenByFrame.empty());
  EXPECT_FALSE(seenByFrame.front()) << "the first frame after the touch already sees it cleared";
  EXPECT_FALSE(playerStats.lastTapIsWeakPoint);
}

TEST_F(WeakPointTest, PileThatTakesTheTouchClearsTheBonusAtOnce) {
  // A pile on its way to the counter lies between the point and the tap zone.
  auto pile = objLoot::create({.parent = objHolder.get(), .type = "gold", .amount = 3, .x = 207, .y = 300});
  // Both waits are bounded, at 3 and 4 seconds, so a pile that never lands or never leaves fails
  // an assertion instead of hanging the test.
  for (int i = 0; i < 300 && !pile->landed(); ++i) advance(10);
  ASSERT_TRUE(pile->landed());
  for (int i = 0; i < 400 && pile->enable; ++i) advance(10);
  ASSERT_FALSE(pile->enable);
  advance(30);
  ASSERT_FALSE(pile->isGone());
  point->activate();
  // Moves the point onto the pile so that a single tap meets both.
  point->x = pile->x;
  point->y = pile->y;
  headless->tap(pile->x, pile->y);
  EXPECT_FALSE(point->isVisible) << "the point was touched";
  EXPECT_TRUE(zoneSawWeakPoint.empty()) << "the pile kept the touch from the tap zone";
  EXPECT_FALSE(playerStats.lastTapIsWeakPoint) << "and with it the bonus, before any other touch";
}

TEST_F(WeakPointTest, RemovedWeakPointLeavesNoBonusBehind) {
  showPoint();
  headless->tap(point->x, point->y);
  // Removed before a frame has passed since the touch, so the flag must come down without the
  // point's help.
  point->removeSelf();
  advance(50);
  EXPECT_FALSE(playerStats.lastTapIsWeakPoint);
}

TEST_F(WeakPointTest, BonusLeftWhenTheSceneWasLeftDoesNotReachTheNextVisit) {
  showPoint();
  headless->tap(point->x, point->y);
  engine::timers().cancelAll();  // leaving the scene, before the next frame
  point->removeSelf();
  // With the timers cancelled, no clearing set for later can run. No time passes before the check
  // either, so the flag must be down once the new point has been created.
  auto next = objWeakPoint::create({.parent = ui.get(), .monster = monster.get()});
  EXPECT_FALSE(playerStats.lastTapIsWeakPoint);
}

}  // namespace
