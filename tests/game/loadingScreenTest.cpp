#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/core/transitions.h"
#include "game/uiFixture.h"
#include "src/model/gameGlobals.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/upperText.h"

namespace {

class LoadingScreenTest : public UiTest {
 protected:
  // The overlay is destroyed before the base fixture is torn down. Some tests have already
  // destroyed it, so destroy must accept being called with nothing to remove.
  void TearDown() override {
    uiLoadingScreen::destroy();
    UiTest::TearDown();
  }
  engine::DisplayObject* bar() { return uiLoadingScreen::screen()->progressBar.get(); }
  engine::BitmapText* title() { return uiLoadingScreen::screen()->title.get(); }
};

// The rectangle is centred at 207, 448 and spans 0 to 414 by 0 to 896, so both points tapped in
// the touch test fall on it.
struct EmptyScene : engine::Scene {
  void create(engine::SceneEvent&) override { engine::newRect(view(), 207, 448, 414, 896); }
};

TEST_F(LoadingScreenTest, InitBuildsTheOverlayOnTheStageWithItsMusic) {
  mixer().clearRecords();
  uiLoadingScreen::init();
  auto* g = uiLoadingScreen::screen().get();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->parent(), stage());
  EXPECT_EQ(g, stage()->child(stage()->numChildren()));  // on top of everything
  EXPECT_EQ(title()->text(), "LOADING...");
  EXPECT_FLOAT_EQ(title()->fontSize(), 28);
  EXPECT_NEAR(bar()->xScale, 0.0001f, 1e-7);
  // Anchored at its left edge, the bar grows to the right only as xScale rises.
  EXPECT_FLOAT_EQ(bar()->anchorX, 0);
  // width() leaves out xScale: the bar is scaled to almost nothing, yet its full length is
  // reported. With a content height of 896 that is about 215.
  EXPECT_NEAR(bar()->width(), 0.24f * engine::contentArea().height, 1e-3);
  EXPECT_EQ(playsOf("sound/m_loading.ogg"), 0) << "the music starts on the next frame, not in the tap";
  // 17 ms is just over one frame at 60 frames per second, enough for the deferred start.
  h.advance(17);
  ASSERT_EQ(playsOf("sound/m_loading.ogg"), 1);
  EXPECT_EQ(mixer().plays().back().loops, -1);

  uiLoadingScreen::destroy();
  EXPECT_FALSE(uiLoadingScreen::screen());
  // Only the address is compared; g must not be dereferenced once the overlay is destroyed.
  EXPECT_FALSE(g == stage()->child(stage()->numChildren()));
  for (int c = 1; c <= engine::Audio::kChannels; ++c) EXPECT_FALSE(mixer().isChannelPlaying(c));
}

TEST_F(LoadingScreenTest, RussianTitleKeepsItsCyrillicLetters) {
  lang.setLanguage("ru");
  uiLoadingScreen::init();
  // The expected text is the stored string itself, because upperText raises the Latin letters and
  // leaves the Cyrillic ones as they are.
  EXPECT_EQ(title()->text(), lang.getString("loading") + "...");
  EXPECT_EQ(upperText("Загрузка abc"), "Загрузка ABC");
  lang.setLanguage("en");
}

TEST_F(LoadingScreenTest, SwallowsTouchesAndOutlivesASceneChange) {
  engine::composer().registerScene("a", [] { return std::make_unique<EmptyScene>(); });
  engine::composer().registerScene("b", [] { return std::make_unique<EmptyScene>(); });
  engine::composer().gotoScene("a");
  h.advance(20);
  int below = 0;
  engine::composer().current()->view()->child(1)->addTouchListener([&](engine::TouchEvent&) {
    ++below;
    return true;
  });
  uiLoadingScreen::init();
  h.tap(207, 448);
  // A point near the corner shows that the overlay covers the whole area, not just its middle.
  h.tap(5, 890);
  EXPECT_EQ(below, 0);
  engine::composer().gotoScene("b");
  h.advance(50);
  ASSERT_TRUE(uiLoadingScreen::screen());
  EXPECT_EQ(uiLoadingScreen::screen()->parent(), stage());
  uiLoadingScreen::destroy();
  h.tap(207, 448);  // nothing in the way any more; the new scene's rect has no listener
  EXPECT_EQ(below, 0);
}

TEST_F(LoadingScreenTest, ProgressRunsAfterFiveMsAndShowsATip) {
  std::set<std::string> tips;
  for (int i = 1; i <= 9; ++i) tips.insert(upperText(lang.getString("loading_tip_" + std::to_string(i))));
  uiLoadingScreen::init();
  int done = 0;
  uiLoadingScreen::updateProgress(0.4, 100, [&] { ++done; });
  EXPECT_TRUE(tips.count(title()->text())) << title()->text();
  EXPECT_LE(title()->fontSize(), 18);
  // The run starts after 5 ms, so at 4 ms the bar still has its starting scale.
  h.advance(4);
  EXPECT_NEAR(bar()->xScale, 0.0001f, 1e-6);
  // Now 64 ms have passed, 59 of them in the 100 ms run; an even run to 0.4 would stand near 0.24.
  h.advance(60);
  EXPECT_GT(bar()->xScale, 0.05f);
  EXPECT_LT(bar()->xScale, 0.4f);
  EXPECT_EQ(done, 0);
  h.advance(60);
  EXPECT_FLOAT_EQ(bar()->xScale, 0.4f);
  EXPECT_EQ(done, 1);
  // A long wait after the end proves the callback is not repeated.
  h.advance(500);
  EXPECT_EQ(done, 1);
}

TEST_F(LoadingScreenTest, RetargetStopsWhereTheBarIsAndDropsTheOldCompletion) {
  uiLoadingScreen::init();
  int first = 0, second = 0;
  uiLoadingScreen::updateProgress(1, 1000, [&] { ++first; });
  // The 5 ms delay plus half of the 1000 ms run, hence about 0.5.
  h.advance(505);
  const float reached = bar()->xScale;
  EXPECT_NEAR(reached, 0.5f, 0.03f);
  uiLoadingScreen::updateProgress(0.6, 100, [&] { ++second; });
  EXPECT_FLOAT_EQ(bar()->xScale, reached);
  // Long enough for both runs to end, so a first run still alive would have raised its counter or
  // pulled the bar to 1.
  h.advance(2000);
  EXPECT_FLOAT_EQ(bar()->xScale, 0.6f);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(LoadingScreenTest, TipsComeAtRandomAndTheTextOnlyShrinks) {
  uiLoadingScreen::init();
  std::set<std::string> seen;
  float last = title()->fontSize();
  for (int i = 0; i < 200; ++i) {
    uiLoadingScreen::updateProgress(0.5, 10);
    seen.insert(title()->text());
    // The size carries over from tip to tip: a long tip shrinks it and a later short one does not
    // raise it again.
    EXPECT_LE(title()->fontSize(), last);
    EXPECT_LE(title()->width(), 0.8f * engine::contentArea().width + 0.5f);
    last = title()->fontSize();
  }
  // If the nine tips are equally likely, the chance that 200 draws miss one is below one in a
  // billion.
  EXPECT_EQ(seen.size(), 9u);
}

TEST_F(LoadingScreenTest, TheTextStaysClearOfTheBarWhenATipWraps) {
  uiLoadingScreen::init();
  const float barBottom = bar()->y + 11;
  const float firstLine = title()->contentBounds().yMin;
  EXPECT_GT(firstLine, barBottom);
  bool wrapped = false;
  for (int i = 0; i < 60; ++i) {
    uiLoadingScreen::updateProgress(0.5, 10);
    wrapped |= title()->numLines() > 1;
    EXPECT_GT(title()->contentBounds().yMin, barBottom) << title()->text();
    // Together the two bounds keep the top of the text within 32 units below the bar, however many
    // lines the tip takes.
    EXPECT_LT(title()->contentBounds().yMin, barBottom + 32);
  }
  // Without this the loop could pass on single-line tips alone and never test wrapping.
  EXPECT_TRUE(wrapped);
}

TEST_F(LoadingScreenTest, DestroyCancelsTheRunningBarAndItsCompletion) {
  uiLoadingScreen::init();
  int done = 0;
  uiLoadingScreen::updateProgress(1, 100, [&] { ++done; });
  h.advance(30);
  uiLoadingScreen::destroy();
  h.advance(200);
  EXPECT_EQ(done, 0);
  // The callback counter cannot show a transition that goes on without one, so the list itself
  // must be empty too.
  EXPECT_EQ(engine::transitions().count(), 0u);
}

TEST_F(LoadingScreenTest, MusicSwitchedOffStillShowsTheOverlay) {
  GAME_OPTIONS.music = false;
  mixer().clearRecords();
  uiLoadingScreen::init();
  EXPECT_TRUE(uiLoadingScreen::screen());
  h.advance(50);
  EXPECT_EQ(playsOf("sound/m_loading.ogg"), 0);
}

TEST_F(LoadingScreenTest, AnOverlayGoneBeforeItsMusicStartsStaysSilent) {
  mixer().clearRecords();
  uiLoadingScreen::init();
  // No frame passes between the two calls, so the music start is still pending when the overlay
  // goes.
  uiLoadingScreen::destroy();
  h.advance(100);
  EXPECT_EQ(playsOf("sound/m_loading.ogg"), 0);
  for (int c = 1; c <= engine::Audio::kChannels; ++c) EXPECT_FALSE(mixer().isChannelPlaying(c));
}

TEST_F(LoadingScreenTest, WithoutAnOverlayTheCallerStillGoesOn) {
  int done = 0;
  // With no bar to move, the callback still comes after the delay and duration, so a caller that
  // chains its next step on it is not left waiting.
  uiLoadingScreen::updateProgress(1, 100, [&] { ++done; });
  h.advance(120);
  EXPECT_EQ(done, 1);
}

TEST_F(LoadingScreenTest, ASecondInitReplacesTheFirstOverlay) {
  uiLoadingScreen::init();
  // The handle turns false when its object is destroyed, which a raw pointer could not show.
  engine::Handle<uiLoadingScreen::Overlay> first = uiLoadingScreen::screen();
  uiLoadingScreen::init();
  EXPECT_FALSE(first);
  EXPECT_TRUE(uiLoadingScreen::screen());
  EXPECT_EQ(stage()->findByName("loadingScreen"), uiLoadingScreen::screen().get());
}

}  // namespace
