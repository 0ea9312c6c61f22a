/*
 * Plays desktop adverts inside a headless engine and checks what the player sees against what the
 * game is told. A test creates the Headless first, since that supplies the advert service, then
 * goes through init, load and show, advancing time between the calls because answers come in later
 * frames. The listener turns each event into a short string, and the tests compare that record
 * with the card on the stage. Settings and the service are global, so the fixture resets them
 * around each test.
 */
#include "engine/core/desktopAds.h"

#include <filesystem>
#include <functional>
#include <set>
#include <utility>

#include "engine/core/display.h"
#include "engine/core/runtime.h"
#include "engine/core/textRaster.h"
#include "engine/core/touch.h"
#include "engine/headless/headless.h"
#include "engine/services/ads.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

class DesktopAdsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The settings outlive a test, and one test switches adverts off, so each starts from the
    // defaults.
    adsSettings() = {};
  }
  void TearDown() override {
    adsSettings() = {};
    // The service holds a listener that captures this fixture, so it is dropped while the fixture
    // still exists.
    setAds(nullptr);
    EngineTest::TearDown();
  }
  // Events become "phase placement", or the phase alone when there is no placement: "init",
  // "loaded Rewarded_Android".
  AdListener listener() {
    return [this](const AdEvent& e) { events.push_back(e.phase + (e.placementId.empty() ? "" : " " + e.placementId)); };
  }
  // Inits and loads the rewarded placement through the headless backend's service.
  DesktopAds& ready(Headless& h) {
    // The cast is unchecked: it needs a living Headless whose advert service is a DesktopAds.
    auto& d = static_cast<DesktopAds&>(ads());
    d.init("desktop", false, listener());
    h.advance(20);
    d.load(kRewardedAndroid);
    // The delay is read from the settings, and the extra 20 ms lets a frame run after it has
    // passed.
    h.advance(adsSettings().loadDelayMs + 20);
    return d;
  }
  std::vector<std::string> events;
};

TEST_F(DesktopAdsTest, WatchedToTheEndThenClosedIsCompleted) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  DesktopAds& d = ready(h);
  ASSERT_TRUE(d.isLoaded(kRewardedAndroid));
  int below = 0;
  // Centred at 207, 448 and as large as the 414 x 896 content, so a tap that got through the card
  // would be counted.
  auto under = newRect(h.stage(), 207, 448, 414, 896);
  under->addTouchListener([&](TouchEvent&) {
    ++below;
    return true;
  });
  d.show(kRewardedAndroid);
  h.advance(20);
  ASSERT_NE(d.card(), nullptr);
  EXPECT_EQ(d.secondsLeft(), 5);
  EXPECT_EQ(h.find("advertClose"), nullptr) << "no close button while it counts";
  h.tap(207, 448);
  EXPECT_EQ(below, 0) << "the card covers the game";
  h.advance(2000);
  // About 2020 ms have passed since the show, so roughly 2.98 of the 5 seconds remain, shown as 3.
  EXPECT_EQ(d.secondsLeft(), 3);
  // This brings the total to about 5120 ms, just past the end of the countdown.
  h.advance(3100);
  ASSERT_NE(h.find("advertClose"), nullptr);
  EXPECT_EQ(events.back(), "displayed Rewarded_Android") << "nothing is reported before the card closes";
  ASSERT_TRUE(h.tap("advertClose"));
  // The card is gone as soon as the tap returns; the outcome is read after a further 40 ms.
  EXPECT_EQ(d.card(), nullptr);
  h.advance(40);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "loaded Rewarded_Android", "displayed Rewarded_Android",
                                              "completed Rewarded_Android"}));
  // One load is good for one show.
  EXPECT_FALSE(d.isLoaded(kRewardedAndroid));
}

TEST_F(DesktopAdsTest, ClosingBeforeTheEndIsASkip) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  DesktopAds& d = ready(h);
  d.show(kRewardedAndroid);
  // Well inside the 5 seconds, so the button on the card is still the skip button.
  h.advance(1500);
  ASSERT_TRUE(h.tap("advertSkip"));
  h.advance(40);
  EXPECT_EQ(d.card(), nullptr);
  EXPECT_EQ(events.back(), "skipped Rewarded_Android");
  // The next advert needs a new load, and then plays again.
  d.load(kRewardedAndroid);
  h.advance(adsSettings().loadDelayMs + 20);
  d.show(kRewardedAndroid);
  h.advance(20);
  EXPECT_NE(d.card(), nullptr);
}

TEST_F(DesktopAdsTest, SwitchedOffNothingLoads) {
  // Set before the Headless and init, so the service never runs with adverts enabled.
  adsSettings().enabled = false;
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto& d = static_cast<DesktopAds&>(ads());
  d.init("desktop", false, listener());
  d.load(kRewardedAndroid);
  h.advance(adsSettings().loadDelayMs + 100);
  d.show(kRewardedAndroid);
  h.advance(20);
  EXPECT_FALSE(d.isLoaded(kRewardedAndroid));
  EXPECT_EQ(d.card(), nullptr);
  // One failure each for init, load and show, in that order; init's carries no placement.
  EXPECT_EQ(events, (std::vector<std::string>{"failed", "failed Rewarded_Android", "failed Rewarded_Android"}));
}

TEST_F(DesktopAdsTest, Screenshots) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  DesktopAds& d = ready(h);
  d.show(kRewardedAndroid);
  h.advance(1200);
  ASSERT_TRUE(h.screenshot(testOutput::shot("advert-countdown.png")));
  // About 5200 ms in total, so the second picture shows the card after its countdown.
  h.advance(4000);
  ASSERT_TRUE(h.screenshot(testOutput::shot("advert-close.png")));
  Frame f = h.render();
  Color c = f.at(207, 30);
  // On pure black both sides are 0 and the strict comparison fails.
  EXPECT_GT(c.b, c.r * 0.5f);  // the card's own colours, not the black stage
}

TEST_F(DesktopAdsTest, ServiceReplacedWhileAnAdvertShowsTakesItsCardAway) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  DesktopAds& d = ready(h);
  d.show(kRewardedAndroid);
  h.advance(100);
  ASSERT_NE(h.find("advertCard"), nullptr);
  setAds(std::make_unique<DesktopAds>());
  // Longer than the whole countdown, so an advert still running in the old service would have had
  // time to finish and report.
  h.advance(6000);
  EXPECT_EQ(h.find("advertCard"), nullptr);
  EXPECT_EQ(events.back(), "displayed Rewarded_Android") << "the old service reports nothing more";
}

// Text that draws nothing and notes which lines it was asked for, in which frames.
class NotingRasterizer : public TextRasterizer {
 public:
  // Gives a blank image of a predictable size, counting bytes and not letters: "Skip" at size 20
  // is 41 x 20. The extra pixel keeps the width above zero for empty text.
  bool renderLine(const std::string&, int size, const std::string& text, Color, PixelImage& out) override {
    drawn.push_back(text);
    frames.insert(frameNumber());
    out.resize(int(text.size()) * size / 2 + 1, size);
    return true;
  }
  int measure(const std::string&, int size, const std::string& text) override { return int(text.size()) * size / 2; }
  int lineHeight(const std::string&, int size) override { return size; }
  std::vector<std::string> drawn;
  // A set, so two lines drawn in one frame add only one entry; equal sizes of frames and drawn
  // therefore mean one line a frame.
  std::set<int64_t> frames;
};

TEST_F(DesktopAdsTest, TheCardsTextsAreDrawnOneAFrameWhileLoadedAndTheShowOnlyPlacesThem) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  TextRasterizer* real = textRasterizer();
  NotingRasterizer noting;
  // Installed before the load, so the texts drawn ahead go through it.
  setTextRasterizer(&noting);
  auto& d = static_cast<DesktopAds&>(ads());
  d.init("desktop", false, listener());
  h.advance(20);
  // Both placements answer in the same frame; their texts are the same.
  d.load(kRewardedAndroid);
  d.load(kInterstitialAndroid);
  // The 200 ms beyond the delay leave enough frames for the lines to be drawn one by one.
  h.advance(adsSettings().loadDelayMs + 200);
  EXPECT_GT(noting.drawn.size(), 4u);
  EXPECT_EQ(noting.frames.size(), noting.drawn.size()) << "one line a frame";
  const size_t before = noting.drawn.size();
  d.show(kRewardedAndroid);
  // Checked straight after show, with no frame in between, so any text not prepared earlier would
  // add to the count.
  EXPECT_EQ(noting.drawn.size(), before) << "the show drew " << noting.drawn.back();
  ASSERT_NE(d.card(), nullptr);
  std::set<std::string> shown;
  // Collects the visible text lines at every depth of the card. It is a std::function because the
  // lambda has to call itself.
  std::function<void(Group*)> walk = [&](Group* g) {
    for (const auto& c : g->children()) {
      if (auto* t = dynamic_cast<TtfLine*>(c.get()); t && t->isVisible) shown.insert(t->text());
      if (c->isGroup()) walk(static_cast<Group*>(c.get()));
    }
  };
  walk(d.card());
  EXPECT_EQ(shown, (std::set<std::string>{"Rewarded advert", "Sky Orchard", "Grow a garden on the clouds", "Play free",
                                          "5", "Skip"}));
  // The next advert draws its texts ahead again.
  d.skip();
  d.load(kRewardedAndroid);
  h.advance(adsSettings().loadDelayMs + 200);
  const size_t again = noting.drawn.size();
  d.show(kRewardedAndroid);
  EXPECT_EQ(noting.drawn.size(), again);
  // The noting rasterizer is local to this test and is destroyed before the Headless, so the real
  // one goes back first.
  setTextRasterizer(real);
}
