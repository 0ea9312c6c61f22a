#pragma once
#include <string>

#include "gameFixture.h"
#include "src/ui/tutorial.h"

// The real game with the real tutorial: the other screens stay recorders, and every
// step request is recorded as well as acted on.
class TutorialTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ScreenMakers recorders = screenMakers();
    resetScreenMakers();
    auto real = screenMakers().tutorialStep;
    screenMakers() = recorders;
    screenMakers().tutorialStep = [this, real](int step) {
      opened.tutorialSteps.push_back(step);
      real(step);
    };
  }
  void TearDown() override {
    tutorial.init({});
    GameTest::TearDown();
  }

  // The first start up to the moment step 1 is on screen.
  void startToStep1() {
    startToGame();
    for (int i = 0; i < 200 && !tutorial.isShown(); ++i) h.advance(16);
    ASSERT_EQ(tutorial.shownStep(), 1);
  }
  // The centre of a display object on the screen.
  static engine::Point centreOf(const engine::DisplayObject* o) {
    const auto b = o->contentBounds();
    return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
  }
  void tapOn(const engine::DisplayObject* o) {
    const auto p = centreOf(o);
    h.tap(p.x, p.y);
  }
  bool darkened() const {
    auto* g = tutorial.g.get();
    return g && g->isVisible && tutorial.bbg.get() && tutorial.bbg->isVisible;
  }
};
