#pragma once
#include <functional>
#include <string>

#include "gameFixture.h"
#include "scene/tutorial.h"

// The real game with the real tutorial: the other screens stay recorders, and every
// step request is recorded as well as acted on.
class TutorialTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    ScreenRegistry recorders = screenRegistry();
    resetScreenRegistry();
    auto real = screenRegistry().tutorialStep;
    screenRegistry() = recorders;
    screenRegistry().tutorialStep = [this, real](int step) {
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
  // A game whose tutorial is at step n, entered afresh as after a load.
  void startAt(int n) {
    startToGame();
    tutorial.hide();
    playerStats.statistic.tutorial_step = n;
    reenter();
    h.advance(700);
    ASSERT_FALSE(tutorial.isShown());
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
