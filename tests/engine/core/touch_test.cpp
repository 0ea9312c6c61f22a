#include "engine/core/touch.h"

#include <functional>

#include "engineFixture.h"

using namespace engine;

namespace {
// Records every touch an object receives as "name:phase".
struct Journal {
  std::vector<std::string> lines;
  // The closure keeps a pointer to this journal, so the journal must outlive the listener. The
  // same answer, consume, is given for every phase.
  ListenerId listen(DisplayObject* o, const std::string& label, bool consume) {
    return o->addTouchListener([this, label, consume](TouchEvent& e) {
      lines.push_back(label + ":" + phaseName(e.phase));
      return consume;
    });
  }
};
}  // namespace

class TouchTest : public EngineTest {
 protected:
  // Sends no move in between, so a listener that is hit adds two lines per tap. Where a test taps
  // twice and expects 2 lines, just one of the taps has hit.
  void tap(float x, float y, int id = 0) {
    touches().dispatch(id, TouchPhase::Began, x, y);
    touches().dispatch(id, TouchPhase::Ended, x, y);
  }
  Journal j;
};

TEST_F(TouchTest, TopmostFirstAndConsumptionStopsOnlyObjectsBelow) {
  auto below = newRect(stage(), 50, 50, 100, 100);
  auto above = newRect(stage(), 50, 50, 100, 100);
  j.listen(below.get(), "below", false);
  j.listen(above.get(), "above1", true);
  j.listen(above.get(), "above2", false);  // same object: still gets it
  touches().dispatch(0, TouchPhase::Began, 50, 50);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"above1:began", "above2:began"}));
  j.lines.clear();
  // Nobody consuming: the touch goes on down.
  above->removeAllTouchListeners();
  j.listen(above.get(), "above", false);
  touches().dispatch(0, TouchPhase::Ended, 50, 50);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"above:ended", "below:ended"}));
}

TEST_F(TouchTest, GroupsHearTheirChildrenAndVisibilityRules) {
  auto g = newGroup(stage());
  g->x = 100;
  auto child = newRect(g.get(), 0, 0, 20, 20);
  j.listen(g.get(), "group", false);
  j.listen(child.get(), "child", false);
  // With the group at x 100 the child covers 90 to 110 across and -10 to 10 down.
  tap(105, 5);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"child:began", "group:began", "child:ended", "group:ended"}));
  j.lines.clear();
  tap(5, 5);  // outside the child: the group has no area of its own
  EXPECT_TRUE(j.lines.empty());

  // Alpha 0 blocks touches unless isHitTestable is set, while isVisible false blocks them whatever
  // that flag says. Alpha 0.01 is still enough to be hit.
  struct Case {
    float alpha;
    bool visible, hitTestable, hit;
  } cases[] = {{1, true, false, true},   {0.01f, true, false, true}, {0, true, false, false},
               {0, true, true, true},    {1, false, false, false},   {1, false, true, false}};
  for (auto& c : cases) {
    j.lines.clear();
    child->alpha = c.alpha;
    child->isVisible = c.visible;
    child->isHitTestable = c.hitTestable;
    tap(105, 5);
    EXPECT_EQ(!j.lines.empty(), c.hit) << "alpha " << c.alpha << " visible " << c.visible;
  }
  // An invisible group hides its children from touches too.
  child->alpha = 1;
  // isHitTestable is still true from the last case, so the child could be hit again and only the
  // group's flag keeps the tap away.
  child->isVisible = true;
  g->isVisible = false;
  j.lines.clear();
  tap(105, 5);
  EXPECT_TRUE(j.lines.empty());
}

TEST_F(TouchTest, ShapesAndClipping) {
  auto circle = newCircle(stage(), 100, 100, 10);
  j.listen(circle.get(), "circle", true);
  // This point is 9 from the centre, inside the radius of 10; the next one is about 11.3 away.
  tap(100, 109);
  tap(108, 108);  // inside the box, outside the circle
  EXPECT_EQ(j.lines.size(), 2u);
  j.lines.clear();
  // The points are relative to 300, 300, so the tip is at y 290 and the base at y 310. At y 292
  // the triangle spans only 299 to 301.
  auto tri = newPolygon(stage(), 300, 300, {{0, -10}, {10, 10}, {-10, 10}});
  j.listen(tri.get(), "tri", true);
  tap(300, 305);
  tap(292, 292);  // the box's corner, outside the triangle
  EXPECT_EQ(j.lines.size(), 2u);
  j.lines.clear();
  auto rotated = newRect(stage(), 200, 100, 100, 10);
  // Turned, the rect covers 195 to 205 across and 50 to 150 down. The first tap hits only because
  // of the turn, the second would hit only without it.
  rotated->rotation = 90;
  j.listen(rotated.get(), "rot", true);
  tap(200, 140);
  tap(240, 100);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"rot:began", "rot:ended"}));
  j.lines.clear();
  auto box = newContainer(stage(), 20, 20);
  // The clip now runs from 390 to 410 on both axes, while the child reaches from 300 to 500.
  box->x = box->y = 400;
  auto big = newRect(box.get(), 0, 0, 200, 200);
  j.listen(big.get(), "big", true);
  tap(405, 405);
  tap(430, 430);  // on the child but outside the clip
  EXPECT_EQ(j.lines.size(), 2u);
}

TEST_F(TouchTest, FocusKeepsTheTouchWhereverItMoves) {
  auto button = newRect(stage(), 50, 50, 20, 20);
  auto other = newRect(stage(), 300, 300, 100, 100);
  button->addTouchListener([&](TouchEvent& e) {
    j.lines.push_back(std::string("button:") + phaseName(e.phase));
    // The handler returns false, so it is the focus and not consumption that brings the later
    // phases here, although they happen over the other rect.
    if (e.phase == TouchPhase::Began) touches().setFocus(e.target);
    return false;
  });
  j.listen(other.get(), "other", false);
  touches().dispatch(0, TouchPhase::Began, 50, 50);
  touches().dispatch(0, TouchPhase::Moved, 300, 300);
  touches().dispatch(0, TouchPhase::Ended, 300, 300);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
  // The focus ends with the touch.
  j.lines.clear();
  tap(300, 300);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"other:began", "other:ended"}));
}

TEST_F(TouchTest, RemovingInsideTheHandlerIsSafe) {
  const int childrenBefore = stage()->numChildren();
  auto below = newRect(stage(), 50, 50, 100, 100);
  auto top = newRect(stage(), 50, 50, 100, 100);
  j.listen(below.get(), "below", false);
  DisplayObject* belowRaw = below.get();
  top->addTouchListener([belowRaw](TouchEvent& e) {
    // The object is removed while its own handler runs, and the next line still reads the closure.
    // The dispatch must keep both alive until the handler returns.
    e.target->removeSelf();
    belowRaw->removeSelf();
    return false;
  });
  j.listen(top.get(), "top2", false);  // a later listener of a removed object stays silent
  std::weak_ptr<DisplayObject> topLeft = top;
  top.reset();
  below.reset();
  tap(50, 50);
  EXPECT_TRUE(j.lines.empty());
  // Removed and, with no one holding it, gone.
  EXPECT_TRUE(topLeft.expired());
  EXPECT_EQ(stage()->numChildren(), childrenBefore);
  // A focused object that is removed releases the touch.
  auto f = newRect(stage(), 10, 10, 10, 10);
  auto under = newRect(stage(), 200, 200, 10, 10);
  j.listen(under.get(), "under", false);
  f->addTouchListener([&](TouchEvent& e) {
    if (e.phase == TouchPhase::Began) touches().setFocus(e.target);
    if (e.phase == TouchPhase::Moved) e.target->removeSelf();
    return true;
  });
  touches().dispatch(1, TouchPhase::Began, 10, 10);
  // The move that removes f is not passed on to the rect lying there. The next phase is hit tested
  // afresh, so that rect hears an end without a begin.
  touches().dispatch(1, TouchPhase::Moved, 200, 200);
  touches().dispatch(1, TouchPhase::Ended, 200, 200);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"under:ended"}));
}

TEST_F(TouchTest, ScrollGroupTakesOverATouchThatMovesFarEnough) {
  auto list = newGroup(stage());
  list->takeOverDistance = 12;
  auto item = newRect(list.get(), 100, 100, 200, 40);
  j.listen(list.get(), "list", true);
  j.listen(item.get(), "item", true);
  touches().dispatch(0, TouchPhase::Began, 100, 100);
  touches().dispatch(0, TouchPhase::Moved, 100, 108);  // still under the distance
  // The finger is now 15 from its start, past the distance of 12. This one move gives three lines:
  // the item is cancelled, then the list gets a begin and a move.
  touches().dispatch(0, TouchPhase::Moved, 100, 115);
  touches().dispatch(0, TouchPhase::Moved, 100, 300);  // off the list: it still has it
  touches().dispatch(0, TouchPhase::Ended, 100, 300);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"item:began", "item:moved", "item:cancelled", "list:began", "list:moved",
                                               "list:moved", "list:ended"}));
  // An item that holds the focus keeps its touch.
  j.lines.clear();
  item->removeAllTouchListeners();
  item->addTouchListener([&](TouchEvent& e) {
    j.lines.push_back(std::string("keeper:") + phaseName(e.phase));
    if (e.phase == TouchPhase::Began) touches().setFocus(e.target);
    return true;
  });
  touches().dispatch(0, TouchPhase::Began, 100, 100);
  // A move of 50 is well past the distance, yet the focus taken at the begin rules out the
  // take-over, so the item sees no cancel.
  touches().dispatch(0, TouchPhase::Moved, 100, 150);
  touches().dispatch(0, TouchPhase::Ended, 100, 150);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"keeper:began", "keeper:moved", "keeper:ended"}));
}

namespace {
// Refuses every touch while `closed` is set.
struct GatedGroup : Group {
  bool closed = false;
  int asked = 0;
  // Counting the questions lets a test tell a refusal from a gate that was not asked.
  bool admitsTouch(const TouchEvent&) override {
    ++asked;
    return !closed;
  }
};
}  // namespace

TEST_F(TouchTest, AGateHoldsTouchesBackFromItsInsideAndFromBelow) {
  auto below = newRect(stage(), 50, 50, 100, 100);
  auto gate = std::make_shared<GatedGroup>();
  stage()->insert(gate);
  auto inside = newRect(gate.get(), 50, 50, 40, 40);
  auto scroll = newGroup(gate.get());
  scroll->takeOverDistance = 12;
  auto row = newRect(scroll.get(), 50, 150, 40, 40);
  j.listen(below.get(), "below", false);
  j.listen(inside.get(), "inside", false);
  j.listen(row.get(), "row", false);
  j.listen(scroll.get(), "scroll", false);

  gate->closed = true;
  // The result is true although no listener ran: a refused touch counts as handled and does not
  // fall through to the rect below.
  EXPECT_TRUE(touches().dispatch(0, TouchPhase::Began, 50, 50));
  EXPECT_TRUE(touches().dispatch(0, TouchPhase::Ended, 50, 50));
  EXPECT_TRUE(j.lines.empty());
  EXPECT_GT(gate->asked, 0);

  // A refused touch is not taken over by a list inside the gate either.
  touches().dispatch(0, TouchPhase::Began, 50, 150);
  // Moving 30 exceeds the distance of 12, so only the refusal keeps the list from taking over.
  touches().dispatch(0, TouchPhase::Moved, 50, 180);
  EXPECT_TRUE(j.lines.empty());
  touches().dispatch(0, TouchPhase::Ended, 50, 180);

  gate->closed = false;
  tap(50, 50);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"inside:began", "below:began", "inside:ended", "below:ended"}));
  j.lines.clear();
  // Outside the gate's children nothing asks it.
  gate->closed = true;
  gate->asked = 0;
  // This point is inside the lower rect, which ends at 100, but past the gate's child, which ends
  // at 70.
  tap(95, 95);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"below:began", "below:ended"}));
  EXPECT_EQ(gate->asked, 0);
}

// A cover that stops being shown, however it goes, shuts the box it took: a tap there
// reaches nothing below for the hold time, a tap beside it does; then all is open.
TEST_F(TouchTest, AClosedCoverShutsItsBoxForTheHoldTime) {
  struct Case {
    const char* how;
    std::function<void(Group*)> close;
  } cases[] = {
      {"removed", [](Group* g) { g->removeSelf(); }},
      {"hidden", [](Group* g) { g->isVisible = false; }},
      {"parent hidden", [](Group* g) { g->parent()->isVisible = false; }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.how);
    resetEngine();
    j.lines.clear();
    auto below = newRect(stage(), 100, 100, 200, 200);
    j.listen(below.get(), "below", true);
    auto holder = newGroup(stage());
    auto cover = newGroup(holder.get());
    auto plate = newRect(cover.get(), 50, 50, 100, 100);
    j.listen(plate.get(), "cover", true);
    touches().watchCover(cover.get(), 300);
    step(50);
    tap(50, 50);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"cover:began", "cover:ended"}));
    j.lines.clear();

    c.close(cover.get());
    step(16);
    EXPECT_TRUE(touches().dispatch(0, TouchPhase::Began, 50, 50)) << "swallowed";
    touches().dispatch(0, TouchPhase::Ended, 50, 50);
    tap(150, 150);  // beside the box
    EXPECT_EQ(j.lines, (std::vector<std::string>{"below:began", "below:ended"}));
    j.lines.clear();
    step(310);
    tap(50, 50);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"below:began", "below:ended"}));
    touches().forgetCover(cover.get());
  }
}

// The handler that closes the window ends its touch there; a second finger down on the
// window is cancelled where it was heard and never reaches what lay below, even lifted
// long after. A cover freed while shown shuts its box as it goes.
TEST_F(TouchTest, TouchesThatBeganOnAClosingCoverReachNothingBelow) {
  auto below = newRect(stage(), 100, 100, 200, 200);
  j.listen(below.get(), "below", false);
  auto cover = std::make_shared<Group>();
  stage()->insert(cover);
  auto button = newRect(cover.get(), 50, 50, 100, 100);
  j.listen(button.get(), "button", false);  // consumes nothing: the closing must stop it
  button->addTouchListener([&](TouchEvent& e) {
    if (e.phase == TouchPhase::Ended && e.id == 0) cover->isVisible = false;
    return false;
  });
  touches().watchCover(cover.get(), 300);
  step(20);
  touches().dispatch(1, TouchPhase::Began, 60, 60);  // the second finger
  touches().dispatch(0, TouchPhase::Began, 50, 50);
  touches().dispatch(0, TouchPhase::Ended, 50, 50);
  step(1000);
  touches().dispatch(1, TouchPhase::Moved, 70, 60);
  touches().dispatch(1, TouchPhase::Ended, 70, 60);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"button:began", "below:began", "button:began", "below:began",
                                               "button:ended", "button:cancelled", "below:cancelled"}));
  j.lines.clear();
  tap(50, 50);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"below:began", "below:ended"}));
  j.lines.clear();

  // Forgotten while shown, as a window freed in its own handler is.
  cover->isVisible = true;
  step(20);
  touches().forgetCover(cover.get());
  cover->removeSelf();
  tap(50, 50);
  EXPECT_TRUE(j.lines.empty());
  // A blank engine starts with nothing shut.
  resetEngine();
  auto fresh = newRect(stage(), 100, 100, 200, 200);
  j.listen(fresh.get(), "fresh", true);
  tap(50, 50);
  EXPECT_EQ(j.lines, (std::vector<std::string>{"fresh:began", "fresh:ended"}));
}

// A tap listener acts for its owner at the touch's end only, never once the owner is
// removed or freed (it holds the owner weakly), and consumes every phase.
namespace {
struct Panel : Group {
  int taps = 0;
  void tapped() { ++taps; }
};
}  // namespace

TEST_F(TouchTest, ATapListenerActsForItsOwnerWhileTheOwnerIsThere) {
  enum class Owner { Kept, Removed, Freed };
  struct Case {
    const char* what;
    Owner owner;
    int calls;
  };
  const Case cases[] = {{"kept", Owner::Kept, 1}, {"removed", Owner::Removed, 0}, {"freed", Owner::Freed, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto below = newRect(stage(), 50, 50, 100, 100);
    j.listen(below.get(), "below", false);
    auto owner = std::make_shared<Panel>();
    stage()->insert(owner);
    auto button = newRect(stage(), 50, 50, 20, 20);
    int calls = 0;
    button->addTouchListener(tapListener(owner.get(), [&calls](Panel&) { ++calls; }));
    button->addTouchListener(tapListener(owner.get(), &Panel::tapped));
    j.listen(button.get(), "button", false);
    Handle<Panel> kept = owner;
    std::weak_ptr<Panel> held = owner;
    if (c.owner != Owner::Kept) owner->removeSelf();
    if (c.owner != Owner::Removed) owner.reset();
    EXPECT_EQ(held.expired(), c.owner == Owner::Freed);
    touches().dispatch(0, TouchPhase::Began, 50, 50);
    touches().dispatch(0, TouchPhase::Moved, 52, 50);
    touches().dispatch(0, TouchPhase::Ended, 52, 50);
    EXPECT_EQ(calls, c.calls);
    if (auto* p = kept.get()) {
      EXPECT_EQ(p->taps, c.calls);
    }
    // Consumed in every phase, the owner there or not: nothing below hears it.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"button:began", "button:moved", "button:ended"}));
    j.lines.clear();
    for (auto* o : {below.get(), button.get()}) o->removeSelf();
    if (auto* p = kept.get()) p->removeSelf();
  }
}

TEST_F(TouchTest, AnObjectsOwnPointerHasItsRealType) {
  auto owner = std::make_shared<Panel>();
  stage()->insert(owner);
  Panel* raw = owner.get();
  std::shared_ptr<Panel> shared = sharedOf(raw);
  EXPECT_EQ(shared, owner);
  Handle<Panel> h = handleOf(raw);
  EXPECT_EQ(h.get(), raw);
  EXPECT_FALSE(handleOf(static_cast<Panel*>(nullptr)));
  EXPECT_FALSE(sharedOf(static_cast<Panel*>(nullptr)));
  owner->removeSelf();
  EXPECT_FALSE(h);  // a Handle: empty once removed
}
