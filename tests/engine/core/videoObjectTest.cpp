/*
 * Plays a video on a headless screen and compares the pictures shown with the time that has been
 * advanced. A file has to be loaded before play shows anything, and a failed load leaves an object
 * that can still be played and advanced without effect. The tests also cover pausing, removal in
 * the middle and a removal from the end callback.
 */
#include "engine/core/videoObject.h"

#include <filesystem>

#include "engine/headless/headless.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

class VideoObjectTest : public EngineTest {};

TEST_F(VideoObjectTest, MissingOrBrokenFilePlaysNothing) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  // One path has no file, the other names a file that is not a video. Each may log one line in
  // all, even though play and 500 ms follow.
  for (const char* path : {"video/no_such.mp4", "data/lang/en.json"}) {
    SCOPED_TRACE(path);
    logs.clear();
    auto v = VideoObject::create(h.stage(), 207, 448, 414, 621);
    EXPECT_FALSE(v->load(path));
    v->play();
    h.advance(500);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_EQ(v->framesShown(), 0);
    EXPECT_TRUE(v->imagePath().empty()) << "nothing to draw";
    EXPECT_EQ(logs.size(), 1u);
    Frame f = h.render();
    EXPECT_LT(f.at(207, 448).r + f.at(207, 448).g + f.at(207, 448).b, 0.01f);
    v->removeSelf();
  }
}

TEST_F(VideoObjectTest, IntroProducesPicturesPacedByTheFrameClock) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto v = VideoObject::create(h.stage(), 207, 448, 414, 621);
  ASSERT_TRUE(v->load("video/intro.mp4"));
  EXPECT_EQ(v->framesShown(), 0) << "nothing shows before play";
  v->play();
  EXPECT_EQ(v->framesShown(), 1) << "the first picture shows at once";
  h.advance(1000);
  // 24 pictures a second: about 24 more after one second, never far ahead of the clock.
  EXPECT_GE(v->framesShown(), 23);
  EXPECT_LE(v->framesShown(), 26);
  EXPECT_LE(v->currentTime(), 1000);
  EXPECT_GE(v->currentTime(), 900);
  ASSERT_TRUE(h.screenshot(testOutput::shot("video-1s.png")));
  Frame f = h.render();
  float lit = 0;
  // Samples 320 points, all inside the picture, so a few dark spots do not matter.
  for (int y = 200; y < 700; y += 25)
    for (int x = 20; x < 400; x += 25) lit += f.at(x, y).r + f.at(x, y).g + f.at(x, y).b;
  EXPECT_GT(lit, 5.f) << "the picture reaches the screen";

  v->pause();
  int shown = v->framesShown();
  h.advance(500);
  EXPECT_EQ(v->framesShown(), shown) << "paused";
  v->play();
  h.advance(500);
  EXPECT_GT(v->framesShown(), shown);
  // 2000 ms have passed but only 1500 were played, so the pause must not count.
  EXPECT_LE(v->currentTime(), 1500);
}

TEST_F(VideoObjectTest, RemovedAtAnyMomentAndEndsOnce) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto v = VideoObject::create(h.stage(), 207, 448, 414, 621);
  ASSERT_TRUE(v->load("video/intro.mp4"));
  v->play();
  h.advance(300);
  v->removeSelf();
  EXPECT_FALSE(v->hasVideo()) << "the decoder goes with the object";
  h.advance(300);
  EXPECT_FALSE(v->isPlaying());

  auto w = VideoObject::create(h.stage(), 207, 448, 414, 621);
  ASSERT_TRUE(w->load("video/intro.mp4"));
  int ended = 0;
  // Captures w by reference. A copied pointer kept in the object's own callback would make it own
  // itself and never be freed.
  w->onEnded = [&] {
    ++ended;
    w->removeSelf();  // as the intro's skip does
  };
  w->play();
  h.advance(17000);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(w->ended());
  // At 24 pictures a second 380 of them are nearly 16 seconds, so the video has to play almost
  // through. The counters stay readable after removal because the test still holds w.
  EXPECT_GE(w->framesShown(), 380);
}
