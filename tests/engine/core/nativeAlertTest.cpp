/*
 * Puts alerts up on a headless stage through NativeAlert::show, answers them by tapping the named
 * button objects or by calling press and cancel, and then reads isOpen, current and history to see
 * the outcome. Alert state is reached through static calls and shared by the tests, so the fixture
 * empties the history on both sides of each one. Buttons are numbered from 1 in the order given,
 * and 0 reports a cancelled alert. The last two tests also render frames and judge the panel by
 * the brightness of chosen pixels.
 */
#include "engine/core/nativeAlert.h"

#include <filesystem>

#include "engine/core/display.h"
#include "engine/core/nativeLayer.h"
#include "engine/core/touch.h"
#include "engine/headless/headless.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

class NativeAlertTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Tests read history()[0] as their own alert, so an entry left from an earlier test would
    // shift what they see.
    NativeAlert::clearHistory();
  }
  void TearDown() override {
    NativeAlert::clearHistory();
    EngineTest::TearDown();
  }
};

TEST_F(NativeAlertTest, TappedButtonGivesItsNumberAndTheAlertGoes) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::vector<int> pressed;
  NativeAlert::show("Error", "File error.", {"Ok"}, [&](int i) { pressed.push_back(i); });
  ASSERT_TRUE(NativeAlert::isOpen());
  EXPECT_EQ(NativeAlert::current()->title, "Error");
  ASSERT_TRUE(h.tap("nativeAlertButton1"));
  EXPECT_EQ(pressed, (std::vector<int>{1}));
  EXPECT_FALSE(NativeAlert::isOpen());
  // The alert's objects must leave the stage too, not just its open state.
  EXPECT_EQ(h.find("nativeAlert"), nullptr);
  ASSERT_EQ(NativeAlert::history().size(), 1u);
  EXPECT_EQ(NativeAlert::history()[0].message, "File error.");
  EXPECT_EQ(NativeAlert::history()[0].pressed, 1);
}

TEST_F(NativeAlertTest, SitsAboveEverythingAndSwallowsTouches) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  int below = 0;
  // Centred on the 414 x 896 stage and covering all of it, so a touch that gets past the alert
  // anywhere raises below.
  auto button = newRect(h.stage(), 207, 448, 414, 896);
  button->addTouchListener([&](TouchEvent&) {
    ++below;
    return true;
  });
  NativeAlert::show("Title", "Message", {"Cancel", "Delete"});
  // A banner put on the stage after the alert still ends up under it by the next frame.
  auto banner = newRect(h.stage(), 207, 448, 414, 896);
  banner->setFillColor(1, 0, 0);
  h.advance(20);
  // Children are numbered from 1, so the child at numChildren() is the last and topmost one.
  EXPECT_EQ(h.stage()->child(h.stage()->numChildren()), nativeLayer());
  h.tap(20, 20);  // the dim layer
  EXPECT_EQ(below, 0);
  EXPECT_TRUE(NativeAlert::isOpen());
  ASSERT_TRUE(h.tap("nativeAlertButton2"));
  EXPECT_EQ(NativeAlert::history()[0].pressed, 2);
}

TEST_F(NativeAlertTest, AlertsWaitTheirTurnAndCancelGivesZero) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::vector<std::string> seen;
  auto a = NativeAlert::show("A", "", {"Ok"}, [&](int i) { seen.push_back("A" + std::to_string(i)); });
  NativeAlert::show("B", "", {}, [&](int i) { seen.push_back("B" + std::to_string(i)); });
  auto c = NativeAlert::show("C", "", {"Ok"}, [&](int i) { seen.push_back("C" + std::to_string(i)); });
  EXPECT_EQ(NativeAlert::current()->title, "A");
  // The callback of a waiting alert runs with 0 at once, which is why C0 comes before A0 in the
  // list at the end.
  NativeAlert::cancel(c);  // waiting: goes without being shown
  // Cancelling the open alert brings up the next waiting one without a frame in between; C is
  // already gone, so that is B.
  NativeAlert::cancel(a);
  EXPECT_EQ(NativeAlert::current()->title, "B");
  // B was given no buttons and gets a single "OK". Button 2 is therefore out of range: press
  // returns false and B stays open for press(1).
  EXPECT_EQ(NativeAlert::current()->buttons, (std::vector<std::string>{"OK"}));
  EXPECT_FALSE(NativeAlert::press(2));
  EXPECT_TRUE(NativeAlert::press(1));
  EXPECT_FALSE(NativeAlert::isOpen());
  EXPECT_EQ(seen, (std::vector<std::string>{"C0", "A0", "B1"}));
}

TEST_F(NativeAlertTest, CallbackMayShowTheNextAlert) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  int second = 0;
  // The second alert is asked for while the press on the first is still being handled. Closing the
  // first must not take the new one with it, and the next tap on the same button name has to reach
  // the new alert.
  NativeAlert::show("First", "", {"Next"}, [&](int) { NativeAlert::show("Second", "", {"Ok"}, [&](int i) { second = i; }); });
  ASSERT_TRUE(h.tap("nativeAlertButton1"));
  ASSERT_TRUE(NativeAlert::isOpen());
  EXPECT_EQ(NativeAlert::current()->title, "Second");
  ASSERT_TRUE(h.tap("nativeAlertButton1"));
  EXPECT_EQ(second, 1);
}

TEST_F(NativeAlertTest, Screenshot) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto bg = newRect(h.stage(), 207, 448, 414, 896);
  bg->setFillGradient({0.2f, 0.5f, 0.3f, 1}, {0.1f, 0.2f, 0.4f, 1});
  NativeAlert::show("Error", "File error.", {"Ok"});
  ASSERT_TRUE(h.screenshot(testOutput::shot("alert.png")));
  // The first alert has to be answered here, or the next one would wait behind it and the second
  // picture would show the old panel.
  NativeAlert::press(1);
  NativeAlert::show("Delete backup?", "The file BACKUP 12.1.2025 (9-0-0).pdat goes for good. Файл буде видалено.",
                    {"Cancel", "Delete"});
  ASSERT_TRUE(h.screenshot(testOutput::shot("alert-two-buttons.png")));
  Frame f = h.render();
  Color mid = f.at(207, 448);
  // The three channels add up to 3 at most. The background's gradient colours add up to 1.0 and
  // 0.7, so only the light panel can pass 2.5.
  EXPECT_GT(mid.r + mid.g + mid.b, 2.5f) << "the light panel is in the middle";
}

// On a 1080 x 1920 screen the content is 540 x 960 at two pixels a point: the panel
// and its text scale with it and stay centred.
TEST_F(NativeAlertTest, ScalesWithTheContentArea) {
  Headless h({.width = 1080, .height = 1920, .resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  NativeAlert::show("Error", "File error.", {"Ok"});
  ASSERT_TRUE(h.screenshot(testOutput::shot("alert-1080.png")));
  Frame f = h.render();
  Color centre = f.at(540, 960);
  EXPECT_GT(centre.r + centre.g + centre.b, 2.5f);
  // The panel is 300 points wide: 600 pixels, so 240 pixels in from each side it is still light.
  Color inside = f.at(540 - 290, 960);
  // The panel's left edge is expected at 540 - 300 = 240. Sampling at 250 and 230 pins it to
  // within ten pixels.
  Color outside = f.at(540 - 310, 960);
  EXPECT_GT(inside.r, 0.8f);
  EXPECT_LT(outside.r, 0.5f);
  ASSERT_TRUE(h.tap("nativeAlertButton1"));
  EXPECT_FALSE(NativeAlert::isOpen());
}
