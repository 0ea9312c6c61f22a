#include <cstdlib>

#include "config.h"
#include "engine/core/events.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiResPanel.h"

// Each expected size keeps the shape of its screen: 750 x 1334 at a height of 896 gives 750 * 896
// / 1334 = 503.8. The table is rounded to one decimal, hence the tolerance of 0.1.
TEST(ContentConfig, ScreensOfSeveralShapes) {
  struct Case {
    int pw, ph;
    float w, h;
  } cases[] = {{1080, 1920, 540, 960}, {750, 1334, 503.8f, 896}, {320, 480, 597.3f, 896},
               {1170, 2532, 531.8f, 1150.9f}, {414, 896, 414, 896}};
  for (const auto& c : cases) {
    auto a = contentForScreen(c.pw, c.ph);
    EXPECT_NEAR(a.width, c.w, 0.1) << c.pw << "x" << c.ph;
    EXPECT_NEAR(a.height, c.h, 0.1) << c.pw << "x" << c.ph;
  }
  EXPECT_EQ(config().scale, "letterbox");
  EXPECT_EQ(config().fps, 60);
}

using StartupTest = GameTest;

TEST_F(StartupTest, FirstRunIntroWaitsTwelveSecondsAndStartsOnce) {
  startGame({.seed = 1});
  h.advance(300);
  ASSERT_EQ(engine::composer().currentName(), "scene.preLoad");
  EXPECT_NE(h.find("introVideo"), nullptr);
  // With the 300 ms before it this makes 11.3 s, still short of the limit; the later 100 and 1000
  // ms bring the second tap to 12.4 s.
  h.advance(11000);
  h.tap("skipZone");
  h.advance(100);
  EXPECT_EQ(playerStats.statistic.totalLogins, 0) << "a tap before 12 s must do nothing";
  EXPECT_FALSE(uiLoadingScreen::screen().get());

  h.advance(1000);
  h.tap("skipZone");
  EXPECT_EQ(playerStats.statistic.totalLogins, 1);
  EXPECT_EQ(h.find("introVideo"), nullptr);
  EXPECT_EQ(h.find("skipZone"), nullptr);
  // The zone no longer exists under its name, so these taps go by coordinates, to show that
  // impatient tapping cannot begin a second start.
  h.tap(207, 800);
  h.tap(207, 800);
  EXPECT_EQ(playerStats.statistic.totalLogins, 1) << "only one start sequence";
  EXPECT_TRUE(uiLoadingScreen::screen().get());
  h.advance(1200);
  EXPECT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_EQ(playerStats.statistic.totalLogins, 1) << "the game scene sees the first login";
  h.advance(1000);
  EXPECT_FALSE(uiLoadingScreen::screen().get()) << "the loading screen goes 600 ms after the last step";
}

TEST_F(StartupTest, TheBigCardAndTalentsComeAfterTheStartInTheirPlaces) {
  startToGame();
  for (bool again : {false, true}) {
    SCOPED_TRACE(again ? "second start" : "first start");
    auto* s = scene();
    auto* hud = sceneParts(s).ui.get();
    ASSERT_NE(hud, nullptr);
    auto* card = sceneParts(s).screens["colCard"].get();
    auto* talents = s->panel("talents");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(talents, nullptr);
    EXPECT_FALSE(card->isVisible);
    EXPECT_FALSE(talents->isVisible);
    // Over the heads-up display and under whatever the scene puts above it (the tutorial).
    EXPECT_EQ(card->parent(), s);
    EXPECT_EQ(s->childIndex(card), s->childIndex(hud) + 1);
    // Under the counters and the navigation bar.
    EXPECT_EQ(talents->parent(), hud);
    EXPECT_LT(hud->childIndex(talents), hud->childIndex(sceneParts(s).sd.uiResGold.get()));
    EXPECT_LT(hud->childIndex(talents), hud->childIndex(sceneParts(s).sd.uiMainButtons.get()));
    if (!again) reenter();
  }
}

TEST_F(StartupTest, SimulatorShowsTextAndArmsAfterTwoSeconds) {
  // The flag has to be set before the game starts, since it decides whether the text or the video
  // is made.
  engine::platform().simulator = true;
  startGame({.seed = 1});
  h.advance(300);
  EXPECT_NE(h.find("videoHere"), nullptr);
  EXPECT_EQ(h.find("introVideo"), nullptr);
  h.advance(2100);
  h.tap("skipZone");
  EXPECT_EQ(playerStats.statistic.totalLogins, 1);
}

TEST_F(StartupTest, LaterRunSkipsTheIntroAndCountsTheLogin) {
  startToGame();
  EXPECT_EQ(playerStats.statistic.totalLogins, 1);
  reenter();
  EXPECT_EQ(playerStats.statistic.totalLogins, 2);
  // A replaced save whose count is 5 comes back as 6.
  saveGame();
  // The count in memory is 2 at this point, so 6 can only be the stored 5 plus this login; a count
  // taken from memory would give 3.
  engine::store().set("pldat_s.json", "totalLogins", 5, true);
  reenter(false);
  EXPECT_EQ(playerStats.statistic.totalLogins, 6);
}

TEST_F(StartupTest, BackKeyIsSwallowedAtAnyTime) {
  startGame({.seed = 1});
  // Pressed once right after the start and again 300 ms later; true means the game has handled the
  // key.
  EXPECT_TRUE(h.key("back"));
  h.advance(300);
  EXPECT_TRUE(h.key("back"));
  EXPECT_EQ(engine::composer().currentName(), "scene.preLoad");
}

TEST_F(StartupTest, LanguageFollowsTheLocale) {
  struct Case {
    const char* locale;
    const char* lang;
  } cases[] = {{"uk_UA.UTF-8", "ua"}, {"ru_RU.UTF-8", "ru"}, {"de_DE.UTF-8", "en"}, {"en_GB.UTF-8", "en"}};
  const char* saved = std::getenv("LC_ALL");
  // The text is copied because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer serves only to tell an unset variable from an empty one.
  const std::string keep = saved ? saved : "";
  for (const auto& c : cases) {
    setenv("LC_ALL", c.locale, 1);
    // Each locale needs a fresh engine and a new start, because the language is picked while the
    // game starts.
    engine::resetEngine();
    startGame({.seed = 1});
    EXPECT_EQ(lang.currentLang, c.lang) << c.locale;
  }
  // The same Russian locale gave "ru" in the loop, so only this flag can account for English here.
  engine::platform().simulator = true;
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  engine::resetEngine();
  startGame({.seed = 1});
  EXPECT_EQ(lang.currentLang, "en") << "the simulator is always English";
  if (saved) setenv("LC_ALL", keep.c_str(), 1);
  else unsetenv("LC_ALL");
  lang.setLanguage("en");
}
