/*
 * Runs transitions on display objects by letting time pass with step and reading the properties. A
 * transition is started with to, from or by, and is then paused, resumed or cancelled through its
 * handle, its object or its tag. Values are read before and after the planned end, and the end
 * value is mostly compared exactly, because a finished transition has to land on its target and
 * not merely near it. Later tests start, cancel and remove things from inside completions and
 * destructors, where the set of transitions changes while it is being worked on.
 */
#include "engine/core/transitions.h"

#include "engineFixture.h"

using namespace engine;

class TransitionsTest : public EngineTest {};

TEST_F(TransitionsTest, EndsExactlyOnTargetWhateverTheEasing) {
  // Some of these curves overshoot or bounce on the way, so the last value has to be set from the
  // target itself and not from the curve.
  for (auto ease : {"linear", "outElastic", "inOutBounce", "outBack", "inExpo", "outInCirc"}) {
    auto r = newRect(stage(), 3, 4, 10, 10);
    transitions().to(r, {.x = 123.456, .y = -7.77, .rotation = 33.3, .alpha = 0.37, .time = 333, .transition = ease});
    // 200 of 333 ms is on the way; the second step brings the total to 400, past the end.
    step(200);
    EXPECT_NE(r->x, 123.456f) << ease;
    step(200);
    EXPECT_EQ(r->x, 123.456f) << ease;
    EXPECT_EQ(r->y, -7.77f) << ease;
    EXPECT_EQ(r->rotation, 33.3f) << ease;
    EXPECT_EQ(r->alpha, 0.37f) << ease;
    EXPECT_EQ(transitions().count(), 0u);
  }
}

TEST_F(TransitionsTest, DelayWaitsAndStartValueIsTakenWhenItStarts) {
  auto r = newRect(stage(), 0, 0, 10, 10);
  transitions().to(r, {.x = 100, .time = 100, .delay = 200});
  // The delay ends at 200 ms and the move at 300. The three steps reach 150, 250 and 350, so they
  // look at the wait, the middle of the move and its end.
  step(150);
  EXPECT_EQ(r->x, 0);
  r->x = 50;  // moved during the delay: the transition runs from here
  step(100);
  EXPECT_GT(r->x, 50);
  EXPECT_LT(r->x, 100);
  step(100);
  EXPECT_EQ(r->x, 100);
}

TEST_F(TransitionsTest, FromJumpsAndReturnsToTheCurrentValue) {
  auto r = newRect(stage(), 10, 0, 10, 10);
  r->xScale = 1;
  transitions().from(r, {.x = 300, .xScale = 0.9, .time = 100, .transition = "inOutBounce"});
  // The jump happens inside the call, before any time passes, so the object is not drawn at its
  // old place first.
  EXPECT_EQ(r->x, 300);
  EXPECT_FLOAT_EQ(r->xScale, 0.9f);
  step(120);
  EXPECT_EQ(r->x, 10);
  EXPECT_EQ(r->xScale, 1);
}

TEST_F(TransitionsTest, ByAddsToTheValueAtTheStart) {
  auto r = newRect(stage(), 0, 0, 10, 10);
  r->rotation = 45;
  // The 45 held at the call plays no part: 10 plus 90 gives 100. The width, reached by name
  // through props, goes from 10 to 15 in the same way.
  transitions().by(r, {.rotation = 90, .props = {{"width", 5}}, .time = 100, .delay = 50});
  r->rotation = 10;  // before the start: the delta applies to this
  step(200);
  EXPECT_EQ(r->rotation, 100);
  EXPECT_EQ(r->width(), 15);
  // Two relative moves on the same property add up.
  transitions().by(r, {.x = 10, .time = 100});
  // Both run at once from 0. If each wrote start plus its own progress, the result would be 10, so
  // each has to add only its own share.
  transitions().by(r, {.x = 10, .time = 100});
  step(120);
  EXPECT_EQ(r->x, 20);
}

TEST_F(TransitionsTest, IterationsAndBackAndForth) {
  auto r = newRect(stage(), 0, 0, 10, 10);
  int done = 0;
  // Three rounds take 300 ms. At 250 nothing is reported, and at 350 there is one completion for
  // the whole run, not one per round.
  transitions().to(r, {.x = 100, .time = 100, .iterations = 3, .onComplete = [&](DisplayObject*) { ++done; }});
  step(250);
  EXPECT_EQ(done, 0);
  step(100);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(r->x, 100);

  // Back and forth with an even count lands where it began.
  auto s = newRect(stage(), 0, 0, 10, 10);
  // Each direction counts as one iteration, so two of them take 200 ms: out to 40 and back to 0.
  transitions().to(s, {.y = 40, .time = 100, .iterations = 2, .reverse = true});
  step(100);
  // The margin allows for a frame that falls beside the turning point: at an even pace 16 ms
  // covers 6.4 of the 40.
  EXPECT_NEAR(s->y, 40, 8);
  step(120);
  EXPECT_EQ(s->y, 0);
}

TEST_F(TransitionsTest, EndlessLoopRunsUntilCancelledByTag) {
  auto r = newRect(stage(), 0, 0, 10, 10);
  auto other = newRect(stage(), 0, 0, 10, 10);
  bool completed = false;
  transitions().to(r, {.alpha = 0, .time = 100, .iterations = -1, .reverse = true,
                       .onComplete = [&](DisplayObject*) { completed = true; }, .tag = "blink"});
  transitions().to(other, {.x = 50, .time = 5000, .tag = "walk"});
  float lowest = 1, highest = 0;
  // 200 steps of 16 ms are 3200 ms, or 32 passes of 100 ms, enough to meet both ends of the range
  // although no single step need land on one.
  for (int i = 0; i < 200; ++i) {
    step(16);
    lowest = std::min(lowest, r->alpha);
    highest = std::max(highest, r->alpha);
  }
  EXPECT_LT(lowest, 0.1f);
  EXPECT_GT(highest, 0.9f);
  EXPECT_EQ(transitions().count(), 2u);
  transitions().cancelTag("blink");
  // Cancelling leaves the value where it is: no jump to the target, no return to the start and no
  // completion.
  float frozen = r->alpha;
  step(100);
  EXPECT_EQ(r->alpha, frozen);
  EXPECT_FALSE(completed);
  EXPECT_EQ(transitions().count(), 1u);  // the other tag still runs
}

TEST_F(TransitionsTest, RemovedTargetsStopSilently) {
  auto g = newGroup(stage());
  auto r = newRect(g.get(), 0, 0, 10, 10);
  bool completed = false;
  auto h = transitions().to(r, {.x = 100, .time = 100, .onComplete = [&](DisplayObject*) { completed = true; }});
  step(50);
  g->removeSelf();  // the parent goes: the child is gone too
  // The handle answers at once, before the next step, even though the test still holds a pointer
  // to the child.
  EXPECT_FALSE(transitions().isRunning(h));
  step(100);
  EXPECT_FALSE(completed);
  EXPECT_EQ(transitions().count(), 0u);
  // Starting one on a removed object does nothing.
  EXPECT_FALSE(transitions().to(r, {.x = 1}));
}

TEST_F(TransitionsTest, RemovalInsideOnCompleteIsSafe) {
  auto r = newRect(stage(), 0, 0, 10, 10);
  auto other = newRect(stage(), 0, 0, 10, 10);
  bool otherDone = false;
  Handle<DisplayObject> weak(r);
  // Both moves end in the same step. This one was started first, so its completion removes the
  // other object before that one's turn, and the other completion must then stay silent. It also
  // starts a new transition while the finished ones are still being handled.
  transitions().to(r.get(), {.x = 5, .time = 50, .onComplete = [&](DisplayObject* o) {
                               o->removeSelf();
                               other->removeSelf();
                               transitions().to(stage(), {.alpha = 0.5, .time = 10});
                             }});
  transitions().to(other, {.x = 5, .time = 50, .onComplete = [&](DisplayObject*) { otherDone = true; }});
  // The test gives up its own reference, so removeSelf in the completion can end the object's life
  // while its transition is still being handled.
  r.reset();
  step(100);
  EXPECT_FALSE(weak);
  EXPECT_FALSE(otherDone);
  EXPECT_EQ(stage()->alpha, 0.5f);
}

TEST_F(TransitionsTest, PauseAndResumeByHandleObjectTagAndAll) {
  auto a = newRect(stage(), 0, 0, 10, 10);
  auto b = newRect(stage(), 0, 0, 10, 10);
  auto c = newRect(stage(), 0, 0, 10, 10);
  auto ha = transitions().to(a, {.x = 100, .time = 100});
  transitions().to(b, {.x = 100, .time = 100});
  transitions().to(c, {.x = 100, .time = 100, .tag = "t"});
  // 48 of 100 ms have run when all three are paused. After resuming, 30 ms more make 78, still
  // short of the end, and another 40 pass it.
  step(48);
  transitions().pause(ha);
  transitions().pause(b.get());
  transitions().pauseTag("t");
  float ax = a->x, bx = b->x, cx = c->x;
  step(500);
  EXPECT_EQ(a->x, ax);
  EXPECT_EQ(b->x, bx);
  EXPECT_EQ(c->x, cx);
  transitions().resume(ha);
  transitions().resume(b.get());
  transitions().resumeTag("t");
  step(30);
  EXPECT_GT(a->x, ax);
  EXPECT_LT(a->x, 100);  // the pause did not eat into the time left
  step(40);
  EXPECT_EQ(a->x, 100);
  EXPECT_EQ(b->x, 100);
  EXPECT_EQ(c->x, 100);

  auto d = newRect(stage(), 0, 0, 10, 10);
  transitions().to(d, {.y = 100, .time = 100});
  transitions().pauseAll();
  step(200);
  EXPECT_EQ(d->y, 0);
  transitions().resumeAll();
  step(120);
  EXPECT_EQ(d->y, 100);
}

TEST_F(TransitionsTest, CancelByHandleObjectAndAll) {
  auto a = newRect(stage(), 0, 0, 10, 10);
  auto b = newRect(stage(), 0, 0, 10, 10);
  auto h1 = transitions().to(a, {.x = 100, .time = 100});
  transitions().to(a, {.y = 100, .time = 100});
  transitions().to(b, {.x = 100, .time = 100});
  // Only the x move goes; the y move on the same object is a separate transition and runs to its
  // end.
  transitions().cancel(h1);
  step(120);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(a->y, 100);
  transitions().to(a, {.x = 100, .time = 100});
  transitions().to(b, {.y = 100, .time = 100});
  // Cancelling by object ends what runs on that object and leaves the transition of b alone.
  transitions().cancel(a.get());
  step(120);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(b->y, 100);
  transitions().to(a, {.x = 100, .time = 100});
  transitions().to(b, {.x = 0, .time = 100});
  transitions().cancelAll();
  step(120);
  EXPECT_EQ(a->x, 0);
  EXPECT_EQ(b->x, 100);
}

TEST_F(TransitionsTest, UnknownEasingSaysSoOnceAndRunsLinear) {
  auto r = newRect(stage(), 0, 0, 10, 10);
  transitions().to(r, {.x = 100, .time = 100, .transition = "wobbly"});
  // The message comes from the call itself, before any step, and running the transition adds no
  // further one.
  EXPECT_EQ(logs.size(), 1u);
  step(48);
  EXPECT_NEAR(r->x, 48, 1);
  step(60);
  EXPECT_EQ(r->x, 100);
}

TEST_F(TransitionsTest, HandlesHoldWhileFinishedOnesAreLetGoOf) {
  // Forty transitions end one frame after another; the finished ones leave the list in
  // batches, and every handle keeps naming its own transition throughout.
  std::vector<std::shared_ptr<DisplayObject>> rects;
  std::vector<TransitionHandle> handles;
  for (int i = 0; i < 40; ++i) {
    rects.push_back(newRect(stage(), 0, 0, 10, 10));
    // Number i ends after i + 1 frames, so after f frames those below f are done and 40 - f are
    // left.
    handles.push_back(transitions().to(rects.back(), {.x = 100, .time = 16 * (i + 1)}));
  }
  for (int f = 1; f <= 20; ++f) {
    step(16);
    for (int i = 0; i < 40; ++i) ASSERT_EQ(transitions().isRunning(handles[size_t(i)]), i >= f) << f << " " << i;
    // The count must drop on every frame, so it cannot simply be the length of a list that is
    // cleared in batches.
    EXPECT_EQ(transitions().count(), size_t(40 - f));
  }
  transitions().cancel(handles[30]);
  transitions().pause(handles[31]);
  // 20 frames have passed and 25 more make 45, enough for the longest of 40. Number 30 was stopped
  // at 20 of its 31 frames and number 31 at 20 of 32, so both stay short of 100.
  step(16 * 25);
  EXPECT_LT(rects[30]->x, 100);
  EXPECT_LT(rects[31]->x, 100);
  EXPECT_EQ(rects[32]->x, 100);
  EXPECT_EQ(transitions().count(), 1u);  // the paused one
}

TEST_F(TransitionsTest, OneStartedInACompletionAnswersAtOnce) {
  auto a = newRect(stage(), 0, 0, 10, 10);
  auto b = newRect(stage(), 0, 0, 10, 10);
  TransitionHandle moveB, fadeB;
  bool runningInside = false;
  transitions().to(a, {.x = 10, .time = 16, .onComplete = [&](DisplayObject*) {
                         moveB = transitions().to(b, {.x = 100, .time = 100});
                         fadeB = transitions().to(b, {.alpha = 0, .time = 100});
                         // A handle made inside a completion has to work straight away, for
                         // questions as well as for pause and cancel, and not only from the next
                         // step on.
                         runningInside = transitions().isRunning(moveB);
                         transitions().pause(moveB);
                         transitions().cancel(fadeB);
                       }});
  step(16);
  EXPECT_TRUE(runningInside);
  step(200);
  EXPECT_EQ(b->x, 0);  // paused from the start
  EXPECT_EQ(b->alpha, 1);
  transitions().resume(moveB);
  step(120);
  EXPECT_EQ(b->x, 100);
  EXPECT_FALSE(transitions().isRunning(fadeB));
}

TEST_F(TransitionsTest, ACompletionLetGoOfMayStartAnother) {
  // What a cancelled completion holds is freed later; if freeing it starts a
  // transition, that one runs like any other.
  struct StartsOnRelease {
    explicit StartsOnRelease(DisplayObject* t) : target(t) {}
    // The destructor calls back into transitions, so whoever frees a completion must be ready for
    // a new entry at that moment.
    ~StartsOnRelease() { transitions().to(target, {.y = 50, .time = 16}); }
    DisplayObject* target;
  };
  auto r = newRect(stage(), 0, 0, 10, 10);
  auto others = std::vector<std::shared_ptr<DisplayObject>>();
  for (int i = 0; i < 8; ++i) {
    others.push_back(newRect(stage(), 0, 0, 10, 10));
    auto hold = std::make_shared<StartsOnRelease>(r.get());
    // The closure takes over the last reference, since hold itself goes at the end of each round.
    // Freeing the completion is thus what runs the destructor.
    transitions().to(others.back(), {.x = 1, .time = 1000, .onComplete = [hold](DisplayObject*) {}});
  }
  for (auto& o : others) transitions().cancel(o.get());
  EXPECT_EQ(r->y, 0);
  step(100);
  EXPECT_EQ(r->y, 50);
  EXPECT_EQ(transitions().count(), 0u);
}
