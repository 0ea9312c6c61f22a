/*
 * Checks the advert manager against a scripted advert service that records the calls it gets and
 * answers with events as the clock advances. The normal path is create, then init, consent and the
 * two loads, then a show call; "displayed" sets showingAd, the end of the advert sets
 * allowRewards, and 500 ms later showingAd clears. The manager's flags are shared by all tests, so
 * the fixture resets them before and after each one. A service has to be installed before create,
 * because that is what receives the first calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/scriptedAds.h"
#include "game/uiFixture.h"
#include "src/ui/mngAds.h"

namespace {

// The other fields keep their defaults, so a "failed" event made here carries no error kind; tests
// that depend on the kind write the event out in full.
engine::AdEvent event(const std::string& phase, const std::string& placement) {
  engine::AdEvent e;
  e.phase = phase;
  e.placementId = placement;
  return e;
}

class MngAdsTest : public UiTest {
 protected:
  // Not owned: setAds takes the service, so this pointer holds only until the next setAds call.
  engine::ScriptedAds* service = nullptr;

  void install(engine::ScriptedAds::Script script = {}) {
    auto s = std::make_unique<engine::ScriptedAds>(std::move(script));
    // The pointer is taken before the move, since s is empty afterwards.
    service = s.get();
    engine::setAds(std::move(s));
  }
  void SetUp() override {
    UiTest::SetUp();
    mngAds::reset();
    install();
  }
  // The manager is reset while its service still exists; only then is the service removed.
  void TearDown() override {
    mngAds::reset();
    engine::setAds(nullptr);
    UiTest::TearDown();
  }
  // Matches the whole recorded string, so "init other" is not found by "init" alone.
  bool called(const std::string& call) const {
    return std::find(service->calls.begin(), service->calls.end(), call) != service->calls.end();
  }
  // Advances in 1 ms steps until the condition holds; the time it took, or -1.
  template <class Pred>
  int until(Pred pred, int limit = 5000) {
    // The condition is tested before the clock moves, so one that already holds gives 0. Success
    // is therefore a result of 0 or more, not a result above 0.
    for (int t = 0; t <= limit; ++t) {
      if (pred()) return t;
      h.advance(1);
    }
    return -1;
  }
  // A rewarded advert really shown, that stays on screen until the test ends it.
  void showAndHold() {
    install({.manualFinish = true});
    mngAds::create();
    // A failed ASSERT returns from this helper only, which is also why it has to be void.
    ASSERT_GE(until([] { return mngAds::isLoaded(); }), 0);
    mngAds::showRewardedVideo();
    ASSERT_GE(until([] { return mngAds::showingAd; }), 0);
  }
};

TEST_F(MngAdsTest, FlagsStartCleared) {
  EXPECT_FALSE(mngAds::allowRewards);
  EXPECT_FALSE(mngAds::adIsReady);
  EXPECT_EQ(mngAds::rewardType, "bonus");
  EXPECT_FALSE(mngAds::showingAd);
}

TEST_F(MngAdsTest, StartAsksForPersonalisedAdvertsThenInitialisesOnce) {
  mngAds::create({.androidGameId = "g-android"});
  // The order matters here: the personalisation choice must reach the service before it is
  // initialised.
  ASSERT_GE(service->calls.size(), 2u);
  EXPECT_EQ(service->calls[0], "personalized true");
  EXPECT_EQ(service->calls[1], "init g-android");
  // A second create is ignored even when it brings a different id.
  mngAds::create({.androidGameId = "other"});
  EXPECT_EQ(std::count(service->calls.begin(), service->calls.end(), "init g-android"), 1);
  EXPECT_FALSE(called("init other"));
  EXPECT_TRUE(mngAds::created());
}

// Each phase of the service, fed to the handler directly with no advert asked for:
// only a load counts; the rest belongs to no advert of ours.
TEST_F(MngAdsTest, EventTable) {
  struct Case {
    std::string phase;
    bool ready, showing, rewards;
  };
  const Case cases[] = {
      {"loaded", true, false, false},
      {"displayed", false, false, false},
      {"completed", false, false, false},
      {"skipped", false, false, false},
      {"clicked", false, false, false},
      {"failed", false, false, false},
      {"", false, false, false},
  };
  mngAds::create();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.phase);
    // Clears the flags between rows; otherwise the readiness set by "loaded" would carry over into
    // the phases after it.
    mngAds::reset();
    mngAds::onAdEvent(event(c.phase, engine::kRewardedAndroid));
    EXPECT_EQ(mngAds::adIsReady, c.ready);
    EXPECT_EQ(mngAds::showingAd, c.showing);
    EXPECT_EQ(mngAds::allowRewards, c.rewards);
  }
  mngAds::reset();
  mngAds::onAdEvent(event("loaded", engine::kInterstitialAndroid));
  EXPECT_TRUE(mngAds::adIsReady);  // either placement
}

TEST_F(MngAdsTest, ConsentByPlatformAndTrackingStatus) {
  struct Case {
    const char* what;
    mngAds::Platform platform;
    bool consent;
    const char* rewarded;
  };
  // The platform takes a function that returns the tracking status, so each fixed answer is
  // wrapped in one. The last case leaves the function empty, which counts as no consent.
  auto status = [](std::string s) { return [s] { return s; }; };
  const Case cases[] = {
      {"android", {.iOS = false, .trackingStatus = status("authorized")}, false, engine::kRewardedAndroid},
      {"ios authorized", {.iOS = true, .trackingStatus = status("authorized")}, true, engine::kRewardedIOS},
      {"ios denied", {.iOS = true, .trackingStatus = status("denied")}, false, engine::kRewardedIOS},
      {"ios not asked", {.iOS = true, .trackingStatus = status("notDetermined")}, false, engine::kRewardedIOS},
      {"ios without the facility", {.iOS = true}, false, engine::kRewardedIOS},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The reset also lets create run again; without it every case after the first would be ignored
    // as a repeated start.
    mngAds::reset();
    install();
    mngAds::create(c.platform);
    h.advance(20);  // "init" arrives on a later frame
    EXPECT_TRUE(called(std::string("consent ") + (c.consent ? "true" : "false")));
    // The opposite value must be absent as well, or a service told both would pass.
    EXPECT_FALSE(called(std::string("consent ") + (c.consent ? "false" : "true")));
    // Then both placements load, the rewarded one first.
    auto load = std::find(service->calls.begin(), service->calls.end(), std::string("load ") + c.rewarded);
    ASSERT_NE(load, service->calls.end());
    ASSERT_NE(load + 1, service->calls.end());
    // rfind from position 0 tests for a prefix. It looks at the very next call, so nothing may
    // come between the two loads.
    EXPECT_EQ((load + 1)->rfind("load Interstitial_", 0), 0u);
    EXPECT_TRUE(called(std::string("init ") + (c.platform.iOS ? c.platform.iosGameId : c.platform.androidGameId)));
  }
}

TEST_F(MngAdsTest, PlacementsPerPlatform) {
  auto a = mngAds::placementsFor({.iOS = false});
  EXPECT_EQ(a.rewarded, "Rewarded_Android");
  EXPECT_EQ(a.interstitial, "Interstitial_Android");
  auto i = mngAds::placementsFor({.iOS = true});
  EXPECT_EQ(i.rewarded, "Rewarded_iOS");
  EXPECT_EQ(i.interstitial, "Interstitial_iOS");
  EXPECT_NE(a.gameId, i.gameId);
}

TEST_F(MngAdsTest, NothingLoadedShowsNothingAndChangesNoFlag) {
  mngAds::create();
  // No time has passed since create, so neither placement has loaded yet.
  mngAds::showRewardedVideo();
  mngAds::showInterstitial();
  EXPECT_FALSE(called("show Rewarded_Android"));
  EXPECT_FALSE(called("show Interstitial_Android"));
  EXPECT_FALSE(mngAds::isLoaded());
  EXPECT_FALSE(mngAds::isLoaded_i());
  // A refused request is dropped, not kept: once the loads arrive, no advert appears on its own.
  h.advance(100);  // init and the loads answer; still nothing shown
  EXPECT_FALSE(mngAds::showingAd);
  EXPECT_FALSE(mngAds::allowRewards);
}

// A whole rewarded advert: frozen from "displayed" until 500 ms after it ends, rewarded
// whether watched or skipped; spent once shown, ready again after the next load.
TEST_F(MngAdsTest, RewardedAdvertFreezesRewardsAndUnfreezes) {
  for (const char* outcome : {"completed", "skipped"}) {
    SCOPED_TRACE(outcome);
    mngAds::reset();
    install({.outcome = outcome, .showMs = 1000});
    mngAds::create();
    ASSERT_GE(until([] { return mngAds::adIsReady; }), 0);
    EXPECT_TRUE(mngAds::isLoaded());
    EXPECT_TRUE(mngAds::isLoaded_i());

    mngAds::rewardType = "bonus";
    mngAds::showRewardedVideo();
    EXPECT_TRUE(called("show Rewarded_Android"));
    // Readiness is lost at the show call itself, before the service reports "displayed".
    EXPECT_FALSE(mngAds::adIsReady);  // this advert is spent
    ASSERT_GE(until([] { return mngAds::showingAd; }), 0);
    EXPECT_FALSE(mngAds::allowRewards);
    // Counted from "displayed", so this is the script's 1000 ms on screen, with some room for
    // frame steps.
    int shown = until([] { return mngAds::allowRewards; });
    EXPECT_NEAR(shown, 1000, 40);
    // The reward is allowed as soon as the advert ends, while the game is still frozen.
    EXPECT_TRUE(mngAds::showingAd);
    // Counting starts at the end of the advert: 500 ms, give or take 20.
    int frozen = until([] { return !mngAds::showingAd; });
    EXPECT_GE(frozen, 480);
    EXPECT_LE(frozen, 520);
    EXPECT_TRUE(mngAds::allowRewards);  // the scene grants it and clears it
    EXPECT_FALSE(mngAds::adIsReady);

    // Readiness has not come back by itself after the unfreeze; another load has to be asked for.
    mngAds::loadAD();
    EXPECT_GE(until([] { return mngAds::adIsReady; }), 0);
    EXPECT_TRUE(mngAds::isLoaded());
  }
}

TEST_F(MngAdsTest, InterstitialRewardsTooAndLeavesTheOfferReady) {
  install({.outcome = "completed", .showMs = 300});
  mngAds::create();
  ASSERT_GE(until([] { return mngAds::isLoaded_i(); }), 0);
  // The caller names the reward before showing, and the manager must leave that name alone so that
  // it still tells what to grant afterwards.
  mngAds::rewardType = "chest";
  mngAds::showInterstitial();
  EXPECT_TRUE(called("show Interstitial_Android"));
  // Only the rewarded placement's show call spends this flag.
  EXPECT_TRUE(mngAds::adIsReady);
  ASSERT_GE(until([] { return mngAds::allowRewards; }), 0);
  ASSERT_GE(until([] { return !mngAds::showingAd; }), 0);
  EXPECT_EQ(mngAds::rewardType, "chest");
}

// An advert that breaks off after "displayed" ends like a skip, but without a reward.
TEST_F(MngAdsTest, FailureAfterDisplayedUnfreezesWithoutReward) {
  install({.outcome = "failed", .showMs = 200});
  mngAds::create();
  ASSERT_GE(until([] { return mngAds::adIsReady; }), 0);
  mngAds::showRewardedVideo();
  ASSERT_GE(until([] { return mngAds::showingAd; }), 0);
  int frozen = until([] { return !mngAds::showingAd; });
  // Counted from "displayed": 200 ms on screen plus the 500 ms delay gives about 700.
  EXPECT_GE(frozen, 200 + 480);
  EXPECT_LE(frozen, 200 + 540);
  EXPECT_FALSE(mngAds::allowRewards);
}

// A failure ends the freeze only if it is a "showFailed" for the placement on screen. The list
// breaks one condition or the other: the second event has the right placement but is a load
// failure, and the third is a show failure for the other placement.
TEST_F(MngAdsTest, FailuresThatAreNotAboutTheAdvertOnScreenKeepTheFreeze) {
  showAndHold();
  const engine::AdEvent others[] = {
      {"failed", engine::kInterstitialAndroid, true, "loadFailed", "no fill"},
      {"failed", engine::kRewardedAndroid, true, "loadFailed", "no fill"},
      {"failed", engine::kInterstitialAndroid, true, "showFailed", "another advert is on screen"},
      {"failed", "", true, "initFailed", "late"},
  };
  for (const auto& e : others) mngAds::onAdEvent(e);
  // Twice the unfreeze delay, so a freeze wrongly ended by one of these events would show by now.
  h.advance(1000);
  EXPECT_TRUE(mngAds::showingAd);
  mngAds::onAdEvent({"failed", engine::kRewardedAndroid, true, "showFailed", "broke off"});
  h.advance(520);
  EXPECT_FALSE(mngAds::showingAd);
  EXPECT_FALSE(mngAds::allowRewards);

  // Without an advert on screen a failure changes nothing at all.
  mngAds::onAdEvent({"failed", engine::kRewardedAndroid, true, "showFailed", "not loaded"});
  h.advance(600);
  EXPECT_FALSE(mngAds::showingAd);
  EXPECT_FALSE(mngAds::allowRewards);
}

TEST_F(MngAdsTest, TheUnfreezeComesEvenAcrossASceneChange) {
  struct Blank : engine::Scene {};
  engine::composer().registerScene("x", [] { return std::make_unique<Blank>(); });
  engine::composer().registerScene("y", [] { return std::make_unique<Blank>(); });
  engine::composer().gotoScene("x");
  h.advance(20);
  showAndHold();
  // The service holds the advert open, so its end is fed in by hand. The scene then changes while
  // the 500 ms delay is running; a timer tied to the old scene would be lost and leave showingAd
  // set.
  mngAds::onAdEvent(event("completed", engine::kRewardedAndroid));
  engine::composer().gotoScene("y");
  h.advance(600);
  EXPECT_FALSE(mngAds::showingAd);
}

}  // namespace
