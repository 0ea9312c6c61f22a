/*
 * Checks the order and content of the answers an advert service gives, using a scripted service, a
 * manual clock and the service queue. Calls to init, load and show return without an event;
 * answers arrive when frames moves the clock and runs the queue. The listener turns each answer
 * into a short text, and the tests compare the whole list, so a missing, extra or misplaced answer
 * fails. An advert goes from loaded to displayed to its outcome, and needs a new load before it
 * can be shown again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/services/ads.h"
#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/scriptedAds.h"
#include "engine/services/serviceQueue.h"

using namespace engine;

namespace {

class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clock().setManual(true);
    // The queue is shared between tests, so answers left by an earlier one must go before they
    // reach this one.
    serviceQueue().clear();
    setConsoleSink([](const std::string&) {});
  }
  void TearDown() override {
    serviceQueue().clear();
    setConsoleSink({});
  }
  // Writes the phase, then the placement and the error type where there are any, as in "failed
  // Rewarded_Android loadFailed". The closure points to the fixture.
  AdListener listener() {
    return [this](const AdEvent& e) {
      std::string s = e.phase;
      if (!e.placementId.empty()) s += " " + e.placementId;
      if (e.isError) s += " " + e.errorType;
      events.push_back(s);
    };
  }
  // Frames of 16 ms, each running the queued service answers.
  void frames(int ms) {
    // Rounds up to whole frames: frames(100) runs 7 of them, or 112 ms.
    for (int t = 0; t < ms; t += 16) {
      engine::clock().advance(16);
      serviceQueue().run(engine::clock().millis());
    }
  }
  std::vector<std::string> events;
};

TEST_F(AdsTest, CompletedAndSkippedAdvertsFollowTheNetworksOrder) {
  struct Case {
    std::string outcome;
    std::string placement;
  };
  for (const Case& c : {Case{"completed", kRewardedAndroid}, Case{"skipped", kInterstitialAndroid},
                        Case{"completed", kRewardedIOS}, Case{"skipped", kInterstitialIOS}}) {
    SCOPED_TRACE(c.outcome + " " + c.placement);
    events.clear();
    ScriptedAds ads({.loadMs = 100, .outcome = c.outcome, .showMs = 300});
    ads.init("game-1", false, listener());
    EXPECT_TRUE(events.empty()) << "events never arrive inside the call";
    frames(16);
    ads.load(c.placement);
    EXPECT_FALSE(ads.isLoaded(c.placement));
    // 64 ms is short of the 100 ms load; the second 64 makes 128 and completes it.
    frames(64);
    EXPECT_FALSE(ads.isLoaded(c.placement)) << "a load takes its time";
    frames(64);
    EXPECT_TRUE(ads.isLoaded(c.placement));
    ads.show(c.placement);
    // The advert is used up by the call itself, before the displayed event arrives.
    EXPECT_FALSE(ads.isLoaded(c.placement)) << "an advert plays once";
    frames(16);
    EXPECT_EQ(ads.showing(), c.placement);
    frames(400);
    EXPECT_EQ(ads.showing(), "");
    EXPECT_EQ(events, (std::vector<std::string>{"init", "loaded " + c.placement, "displayed " + c.placement,
                                                c.outcome + " " + c.placement}));
  }
}

TEST_F(AdsTest, FailuresAreReportedAndChangeNothingElse) {
  ScriptedAds ads({.failLoads = {kInterstitialAndroid}});
  ads.load(kRewardedAndroid);  // before init
  ads.init("game-1", false, listener());
  ads.show(kRewardedAndroid);  // nothing loaded
  ads.load("Banner_Android");  // not a placement of ours
  ads.load(kInterstitialAndroid);
  frames(32);
  // Answers come in the order of the calls, so the failure of the load made before init is listed
  // ahead of init.
  EXPECT_EQ(events, (std::vector<std::string>{"failed Rewarded_Android loadFailed", "init",
                                              "failed Rewarded_Android showFailed", "failed Banner_Android loadFailed",
                                              "failed Interstitial_Android loadFailed"}));
  EXPECT_FALSE(ads.isLoaded(kInterstitialAndroid));
  EXPECT_EQ(ads.showing(), "");
}

TEST_F(AdsTest, SwitchedOffOrWithoutGameIdInitFailsAndNothingLoads) {
  // Each round has one cause, the switch in the first and the game id in the second, and both must
  // give the same two failures.
  for (bool enabled : {false, true}) {
    events.clear();
    ScriptedAds ads({.enabled = enabled});
    ads.init(enabled ? "" : "game-1", false, listener());
    ads.load(kRewardedAndroid);
    frames(32);
    EXPECT_EQ(events, (std::vector<std::string>{"failed initFailed", "failed Rewarded_Android loadFailed"}));
    EXPECT_FALSE(ads.isLoaded(kRewardedAndroid));
  }
}

TEST_F(AdsTest, OneAdvertAtATimeAndAShownOneNeedsANewLoad) {
  // With manualFinish the advert stays on screen until finishShowing, so the second show surely
  // meets one that is still playing.
  ScriptedAds ads({.manualFinish = true});
  ads.init("g", false, listener());
  frames(16);
  ads.load(kRewardedAndroid);
  ads.load(kInterstitialAndroid);
  ads.load(kRewardedAndroid);  // already on its way: one answer
  frames(32);
  ads.show(kRewardedAndroid);
  ads.show(kInterstitialAndroid);
  frames(32);
  ads.finishShowing(false);
  frames(32);
  // Fails because the earlier show used up the load, although the screen is free again.
  ads.show(kRewardedAndroid);
  frames(32);
  EXPECT_EQ(events, (std::vector<std::string>{"init", "loaded Rewarded_Android", "loaded Interstitial_Android",
                                              "displayed Rewarded_Android", "failed Interstitial_Android showFailed",
                                              "skipped Rewarded_Android", "failed Rewarded_Android showFailed"}));
  EXPECT_TRUE(ads.isLoaded(kInterstitialAndroid)) << "a refused show keeps the loaded advert";
}

TEST_F(AdsTest, ConsentFlagsAreKeptAndACallIsRecorded) {
  ScriptedAds ads;
  EXPECT_FALSE(ads.personalizedAds());
  // Set before init and still expected to hold after it.
  ads.setPersonalizedAds(true);
  ads.init("g", false, listener());
  ads.setHasUserConsent(false);
  EXPECT_TRUE(ads.personalizedAds());
  EXPECT_FALSE(ads.hasUserConsent());
  ads.setHasUserConsent(true);
  EXPECT_TRUE(ads.hasUserConsent());
  // The record keeps the order of the calls that change something; reading a flag adds no entry.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"personalized true", "init g", "consent false", "consent true"}));
}

TEST_F(AdsTest, AReplacedServiceDeliversNothingMoreAndTheDefaultFails) {
  {
    auto ads = std::make_unique<ScriptedAds>();
    ads->init("g", false, listener());
    ads->load(kRewardedAndroid);
  }  // gone before its answers are due
  // The answers were queued by a service that no longer exists, so running the queue must neither
  // reach it nor call the listener.
  frames(32);
  EXPECT_TRUE(events.empty());

  // After a null the accessor still gives a usable service. It answers init with a failure and
  // stays silent on load and show.
  setAds(nullptr);
  engine::ads().init("g", false, listener());
  engine::ads().load(kRewardedAndroid);
  engine::ads().show(kRewardedAndroid);
  frames(32);
  EXPECT_EQ(events, (std::vector<std::string>{"failed initFailed"}));
  EXPECT_FALSE(engine::ads().isLoaded(kRewardedAndroid));
}

}  // namespace

namespace {

TEST_F(AdsTest, AnAdvertThatCannotPlayFailsAfterDisplayedAndFreesTheScreen) {
  ScriptedAds ads({.outcome = "failed", .showMs = 50});
  ads.init("g", false, listener());
  frames(16);
  ads.load(kRewardedIOS);
  frames(16);
  ads.show(kRewardedIOS);
  // 112 ms pass, more than the 50 of the show, so both displayed and the failure have arrived.
  frames(100);
  EXPECT_EQ(ads.showing(), "");
  EXPECT_EQ(events, (std::vector<std::string>{"init", "loaded Rewarded_iOS", "displayed Rewarded_iOS",
                                              "failed Rewarded_iOS showFailed"}));
  ads.load(kRewardedIOS);
  frames(16);
  // Changed after the load and before the show, so the outcome must not be fixed while loading.
  ads.script().outcome = "completed";
  ads.show(kRewardedIOS);
  frames(100);
  EXPECT_EQ(events.back(), "completed Rewarded_iOS") << "the next advert plays normally";
}

}  // namespace
