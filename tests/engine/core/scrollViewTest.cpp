#include "engine/core/scrollView.h"

#include "engine/core/contentArea.h"
#include "engine/core/touch.h"
#include "engine/headless/headless.h"
#include "engineFixture.h"

using namespace engine;

namespace {
// A list 200 x 300 at (50, 100) holding ten 100-point rows: 1000 points of content.
std::shared_ptr<ScrollView> makeList(Group* parent, ScrollViewOptions o = {}) {
  if (o.width == 0) {
    o.left = 50;
    o.top = 100;
    o.width = 200;
    o.height = 300;
  }
  auto list = ScrollView::create(parent, o);
  for (int i = 0; i < 10; ++i) {
    auto row = newRect(list.get(), 100, 50 + 100 * float(i), 180, 90);
    row->name = "row" + std::to_string(i + 1);
  }
  return list;
}
}  // namespace

class ScrollViewTest : public EngineTest {
 protected:
  // A drag of one finger in content points, a move every frame; the finger rests
  // restMs before it lifts.
  void drag(float x1, float y1, float x2, float y2, int frames, int restMs = 0) {
    touches().dispatch(0, TouchPhase::Began, x1, y1);
    for (int i = 1; i <= frames; ++i) {
      step(16);
      float t = float(i) / float(frames);
      touches().dispatch(0, TouchPhase::Moved, x1 + (x2 - x1) * t, y1 + (y2 - y1) * t);
    }
    if (restMs) step(restMs);
    touches().dispatch(0, TouchPhase::Ended, x2, y2);
  }
};

TEST_F(ScrollViewTest, ChildrenGoIntoTheContentAndLimitsFollowIt) {
  auto list = makeList(stage(), {.left = 50, .top = 100, .width = 200, .height = 300, .topPadding = 4,
                                 .bottomPadding = 20});
  EXPECT_EQ(list->content()->numChildren(), 10);
  EXPECT_EQ(list->findByName("row1")->parent(), list->content());
  // The row's place on screen is the frame's corner plus the content's position.
  Point at = list->findByName("row1")->localToContent(0, 0);
  EXPECT_FLOAT_EQ(at.x, 50 + 100);
  EXPECT_FLOAT_EQ(at.y, 100 + 4 + 50);
  Rect l = list->limits();
  EXPECT_FLOAT_EQ(l.yMax, 4);
  EXPECT_FLOAT_EQ(l.yMin, 300 - 20 - 995);  // the last row ends at 995
  EXPECT_FLOAT_EQ(l.xMin, 0);               // content narrower than the frame
  // Moving a part of the frame about does not push it into the content.
  list->content()->toFront();
  EXPECT_EQ(list->content()->parent(), list.get());
  EXPECT_EQ(list->content()->numChildren(), 10);
}

TEST_F(ScrollViewTest, ItemsHandAMovingTouchToTheList) {
  struct Case {
    const char* what;
    float distance;  // the item's hand-over distance; 0: never hands over
    float dx, dy;    // how far the finger goes
    bool handed;
  } cases[] = {
      {"12: short move stays with the item", 12, 0, -12, false},
      {"12: longer move goes to the list", 12, 0, -13, true},
      {"10: 11 points go to the list", 10, 0, -11, true},
      {"10: sideways counts too", 10, 11, 0, true},
      {"diagonal under the distance on both axes", 12, 10, -10, false},
      {"an item that never hands over keeps it", 0, 0, -100, false},
  };
  for (auto& c : cases) {
    resetEngine();
    auto list = makeList(stage());
    DisplayObject* row = list->findByName("row2");
    std::vector<std::string> seen;
    ScrollView* view = list.get();
    // Like a button: it holds its touch, and lets go of it only by handing it over.
    row->addTouchListener([&, view](TouchEvent& e) {
      seen.push_back(phaseName(e.phase));
      if (e.phase == TouchPhase::Began) touches().setFocus(e.target);
      if (c.distance > 0) view->handOverIfMoved(e, c.distance);
      return true;
    });
    float y0 = list->contentPosition().y;
    touches().dispatch(0, TouchPhase::Began, 150, 250);
    step(16);
    touches().dispatch(0, TouchPhase::Moved, 150 + c.dx, 250 + c.dy);
    step(16);
    touches().dispatch(0, TouchPhase::Ended, 150 + c.dx, 250 + c.dy);
    bool gotEnded = std::find(seen.begin(), seen.end(), "ended") != seen.end();
    bool gotCancelled = std::find(seen.begin(), seen.end(), "cancelled") != seen.end();
    EXPECT_EQ(gotEnded, !c.handed) << c.what;
    EXPECT_EQ(gotCancelled, c.handed) << c.what;
    // Handed over, the list moves by the whole way from where the finger came down.
    EXPECT_FLOAT_EQ(list->contentPosition().y, c.handed ? y0 + c.dy : y0) << c.what;
  }
}

TEST_F(ScrollViewTest, TakeOverDistanceOptionHandsOverWithoutTheItem) {
  auto list = makeList(stage(), {.left = 50, .top = 100, .width = 200, .height = 300, .takeOverDistance = 12});
  std::vector<std::string> seen;
  list->findByName("row2")->addTouchListener([&](TouchEvent& e) {
    seen.push_back(phaseName(e.phase));
    return true;
  });
  drag(150, 250, 150, 200, 5, 200);
  EXPECT_EQ(seen.back(), "cancelled");
  EXPECT_FLOAT_EQ(list->contentPosition().y, -50);
}

TEST_F(ScrollViewTest, ElasticEdgeAndReturn) {
  struct Case {
    const char* what;
    bool bounce;
    float from, to;  // finger y
    float during;    // content y while held
    float after;     // content y after it settles
  } cases[] = {
      {"pulled down past the top", true, 150, 250, 50, 0},
      {"pushed past the bottom", true, 350, 250, -50, 0},  // scrolled to the bottom first
      {"no bounce stops at the top", false, 150, 250, 0, 0},
  };
  for (auto& c : cases) {
    resetEngine();
    auto list = makeList(stage(), {.left = 50, .top = 100, .width = 200, .height = 300,
                                   .isBounceEnabled = c.bounce});
    float start = 0;
    if (c.from > c.to) {  // begin at the bottom limit, then push further up
      list->scrollTo("bottom", 0);
      start = list->limits().yMin;
      EXPECT_FLOAT_EQ(start, 300 - 995);
    }
    touches().dispatch(0, TouchPhase::Began, 150, c.from);
    for (int i = 1; i <= 10; ++i) {
      step(16);
      touches().dispatch(0, TouchPhase::Moved, 150, c.from + (c.to - c.from) * float(i) / 10);
    }
    EXPECT_FLOAT_EQ(list->contentPosition().y, start + c.during) << c.what;
    step(200);  // the finger rests: no throw
    touches().dispatch(0, TouchPhase::Ended, 150, c.to);
    step(500);
    EXPECT_FLOAT_EQ(list->contentPosition().y, start + c.after) << c.what;
    EXPECT_FALSE(list->isMoving()) << c.what;
  }
}

TEST_F(ScrollViewTest, MomentumCarriesOnAndComesToRestInsideTheLimits) {
  auto list = makeList(stage());
  drag(150, 380, 150, 280, 4);  // a quick flick upwards
  float released = list->contentPosition().y;
  EXPECT_FLOAT_EQ(released, -100);
  step(100);
  EXPECT_LT(list->contentPosition().y, released - 10);  // still going
  EXPECT_TRUE(list->isMoving());
  step(4000);
  EXPECT_FALSE(list->isMoving());
  Rect l = list->limits();
  EXPECT_GE(list->contentPosition().y, l.yMin);
  EXPECT_LE(list->contentPosition().y, l.yMax);

  // A hard flick runs into the bottom edge, overshoots and comes back to it exactly.
  list->scrollTo("top", 0);
  drag(150, 390, 150, 110, 2);
  float most = 0;
  for (int i = 0; i < 300; ++i) {
    step(16);
    most = std::min(most, list->contentPosition().y);
  }
  EXPECT_LT(most, l.yMin);
  EXPECT_FLOAT_EQ(list->contentPosition().y, l.yMin);
  // A touch stops the motion where it is.
  list->scrollTo("top", 0);
  drag(150, 390, 150, 300, 2);
  step(50);
  touches().dispatch(0, TouchPhase::Began, 150, 300);
  float held = list->contentPosition().y;
  step(300);
  EXPECT_FLOAT_EQ(list->contentPosition().y, held);
  touches().dispatch(0, TouchPhase::Ended, 150, 300);
}

TEST_F(ScrollViewTest, ScrollToAndScrollToPosition) {
  auto list = makeList(stage(), {.left = 50, .top = 100, .width = 200, .height = 300, .topPadding = 8});
  list->scrollToPosition(0, -500, 0);
  EXPECT_FLOAT_EQ(list->contentPosition().y, -500);
  int done = 0;
  list->scrollToPosition({.y = -100, .time = 200, .onComplete = [&] { ++done; }});
  step(96);
  float mid = list->contentPosition().y;
  EXPECT_LT(mid, -100);
  EXPECT_GT(mid, -500);
  step(128);
  EXPECT_FLOAT_EQ(list->contentPosition().y, -100);
  EXPECT_EQ(done, 1);
  list->scrollTo("top", 250);
  EXPECT_FLOAT_EQ(list->contentPosition().y, -100);  // eased, not jumped
  step(272);
  EXPECT_FLOAT_EQ(list->contentPosition().y, 8);  // the top keeps the top padding
  list->scrollTo("bottom", 1);
  step(16);
  EXPECT_FLOAT_EQ(list->contentPosition().y, list->limits().yMin);
  EXPECT_FLOAT_EQ(list->contentPosition().x, 0);  // x untouched throughout
}

TEST_F(ScrollViewTest, VerticalOnlyAndTwoWay) {
  struct Case {
    bool horizontalDisabled;
    float wantX;
  } cases[] = {{true, 0}, {false, -60}};
  for (auto& c : cases) {
    resetEngine();
    auto list = ScrollView::create(stage(), {.left = 0, .top = 0, .width = 200, .height = 200,
                                             .horizontalScrollDisabled = c.horizontalDisabled});
    newRect(list.get(), 250, 250, 500, 500);  // content 500 x 500
    drag(150, 150, 90, 110, 5, 200);
    EXPECT_FLOAT_EQ(list->contentPosition().x, c.wantX);
    EXPECT_FLOAT_EQ(list->contentPosition().y, -40);
  }
}

TEST_F(ScrollViewTest, ResizingKeepsThePositionInsideTheNewLimits) {
  auto list = makeList(stage());
  list->scrollTo("bottom", 0);
  EXPECT_FLOAT_EQ(list->contentPosition().y, 300 - 995);
  list->setSize(200, 600);  // taller: less to scroll
  EXPECT_FLOAT_EQ(list->viewHeight(), 600);
  EXPECT_FLOAT_EQ(list->limits().yMin, 600 - 995);
  EXPECT_FLOAT_EQ(list->contentPosition().y, 600 - 995);
  EXPECT_FLOAT_EQ(list->background()->height(), 600);
  ASSERT_TRUE(list->clip());
  EXPECT_FLOAT_EQ(list->clip()->yMax, 600);
  list->setSize(200, 1200);  // everything fits
  EXPECT_FLOAT_EQ(list->contentPosition().y, 0);
  EXPECT_FALSE(list->scrollBar()->isVisible);
}

TEST_F(ScrollViewTest, ScrollBarAndBackground) {
  auto shown = makeList(stage());
  auto hidden = makeList(stage(), {.left = 50, .top = 100, .width = 200, .height = 300, .hideScrollBar = true,
                                   .backgroundColor = Color{0.1f, 0.2f, 0.3f, 0.5f}});
  EXPECT_TRUE(shown->scrollBar()->isVisible);
  EXPECT_FALSE(hidden->scrollBar()->isVisible);
  float top = shown->scrollBar()->contentBounds().yMin;
  shown->scrollTo("bottom", 0);
  Rect bar = shown->scrollBar()->contentBounds();
  EXPECT_GT(bar.yMin, top);
  EXPECT_NEAR(bar.yMax, 100 + 300 - 3, 1e-3);  // at the bottom of the frame
  EXPECT_FLOAT_EQ(shown->background()->alpha, 0);  // no background: unseen, but it takes touches
  EXPECT_TRUE(shown->background()->isHitTestable);
  EXPECT_FLOAT_EQ(hidden->background()->fill.b, 0.3f);
  EXPECT_FLOAT_EQ(hidden->background()->fill.a, 0.5f);
}

TEST_F(ScrollViewTest, TheBarFollowsRowsInsertedOneByOne) {
  // The bar right after each insert is the one a full measure at the next frame gives.
  auto list = ScrollView::create(stage(), {.left = 50, .top = 100, .width = 200, .height = 300});
  list->scrollToPosition(0, -150, 0);
  auto expectSettled = [&](const std::string& when) {
    const DisplayObject* bar = list->scrollBar();
    const bool shown = bar->isVisible;
    const float len = bar->height(), y = bar->y;
    step(16);
    EXPECT_EQ(bar->isVisible, shown) << when;
    if (!shown) return;
    EXPECT_FLOAT_EQ(bar->height(), len) << when;
    EXPECT_FLOAT_EQ(bar->y, y) << when;
  };
  for (int i = 0; i < 8; ++i) {
    newRect(list.get(), 100, 50 + 100 * float(i), 180, 90);
    expectSettled("row " + std::to_string(i + 1));
  }
  EXPECT_TRUE(list->scrollBar()->isVisible);
  // A hidden row adds nothing; a group filled before it goes in adds its children;
  // one put in front of the others counts like one at the end.
  auto hidden = newRect(nullptr, 100, 2000, 180, 90);
  hidden->isVisible = false;
  list->insert(hidden);
  expectSettled("hidden row");
  auto group = newGroup(nullptr);
  newRect(group.get(), 100, 1200, 180, 90);
  list->insert(group);
  expectSettled("filled group");
  list->insert(1, newRect(nullptr, 100, 1500, 180, 90));
  expectSettled("row in front");
}

TEST_F(ScrollViewTest, ClipsToItsFrameAndScrollsUnderLetterboxing) {
  // A window wider than the content's shape: bars left and right.
  ContentArea saved = contentArea();
  Headless h({.width = 828, .height = 1200, .resetEngine = false});
  contentArea() = ContentArea::fromScreen(414, 896);
  contentArea().fitWindow(828, 1200);
  const ContentArea& area = contentArea();
  ASSERT_GT(area.offsetX, 1);  // letterboxed
  auto bg = newRect(h.stage(), 207, 448, 414, 896);
  bg->setFillColor(0, 0, 0);
  auto list = makeList(h.stage());
  for (auto& row : list->content()->children()) row->setFillColor(1, 0, 0);
  auto px = [&](float cx, float cy) {
    Point w = area.contentToWindow(cx, cy);
    return h.render().at(int(w.x), int(w.y));
  };
  EXPECT_GT(px(150, 150).r, 0.9f);  // row 1 inside the frame
  EXPECT_LT(px(150, 430).r, 0.1f);  // row 4 lies below the frame: clipped
  EXPECT_LT(px(150, 95).r, 0.1f);

  // The finger in window pixels, mapped the way the window maps the mouse.
  Point from = area.contentToWindow(150, 350), to = area.contentToWindow(150, 150);
  Point a = h.windowToContent(from.x, from.y), b = h.windowToContent(to.x, to.y);
  h.drag(a.x, a.y, b.x, b.y, 300);
  h.advance(300);
  h.advance(2000);
  EXPECT_LT(list->contentPosition().y, -199);  // at least the drag itself, in content points
  EXPECT_GE(list->contentPosition().y, list->limits().yMin);
  // Every row is drawn where the list has moved it, and only inside the frame.
  int inside = 0;
  for (auto& row : list->content()->children()) {
    float y = row->localToContent(0, 0).y;
    if (y > 110 && y < 390) {
      EXPECT_GT(px(150, y).r, 0.9f) << row->name;
      ++inside;
    } else if ((y > 405 && y < 890) || (y < 95 && y > 5)) {
      EXPECT_LT(px(150, y).r, 0.1f) << row->name;
    }
  }
  EXPECT_GE(inside, 2);
  contentArea() = saved;
}

TEST_F(ScrollViewTest, DragsInItsOwnPointsInsideAScaledParent) {
  auto holder = newGroup(stage());
  holder->xScale = holder->yScale = 2;
  auto list = makeList(holder.get(), {.left = 10, .top = 10, .width = 150, .height = 150});
  // Frame covers content points 20..320; a 100-point drag is 50 of the list's points.
  drag(100, 250, 100, 150, 5, 200);
  EXPECT_FLOAT_EQ(list->contentPosition().y, -50);
  // Removing the list in the middle of a drag leaves nothing dangling.
  touches().dispatch(0, TouchPhase::Began, 100, 250);
  touches().dispatch(0, TouchPhase::Moved, 100, 200);
  list->removeSelf();
  list.reset();
  EXPECT_FALSE(touches().dispatch(0, TouchPhase::Moved, 100, 150));  // nobody left to take it
  EXPECT_FALSE(touches().dispatch(0, TouchPhase::Ended, 100, 150));
  step(100);
}
