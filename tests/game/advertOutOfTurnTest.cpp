// Advert events that come out of turn: late, repeated, for another placement, or with
// no advert on screen at all. The game answers only the advert it showed: one reward
// per advert, and never frozen past the advert's end plus the unfreeze delay.
#include <algorithm>
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/scriptedAds.h"
#include "gameFixture.h"

namespace {

struct StrayCase {
  const char* what;
  bool show;                              // a rewarded advert is really shown and watched
  std::vector<engine::AdEvent> during;    // while it is on screen
  std::vector<engine::AdEvent> afterEnd;  // right after its end, before the unfreeze
  std::vector<engine::AdEvent> late;      // after the unfreeze
  int rewards;
};

void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.what; }

engine::AdEvent ev(const char* phase, const char* placement = engine::kRewardedAndroid) {
  return {phase, placement, false, "", ""};
}

const StrayCase kCases[] = {
    {"a second completed", true, {}, {ev("completed")}, {ev("completed")}, 1},
    {"a skipped after completed", true, {}, {ev("skipped")}, {ev("skipped")}, 1},
    {"a displayed after the unfreeze", true, {}, {}, {ev("displayed")}, 1},
    {"a displayed again before the end", true, {ev("displayed")}, {ev("displayed")}, {}, 1},
    {"the other placement", true, {ev("displayed", engine::kInterstitialAndroid),
                                   ev("completed", engine::kInterstitialAndroid)}, {}, {}, 1},
    {"a late displayed then completed", true, {}, {}, {ev("displayed"), ev("completed")}, 1},
    {"nothing shown", false, {}, {}, {ev("displayed"), ev("completed"), ev("skipped")}, 0},
};

class AdvertOutOfTurnTest : public GameTest, public ::testing::WithParamInterface<StrayCase> {
 protected:
  void feed(const std::vector<engine::AdEvent>& events) {
    for (const auto& e : events) mngAds::onAdEvent(e);
    h.advance(17);
  }
  int rewardWindows() const {
    return static_cast<int>(std::count(opened.windows.begin(), opened.windows.end(), "adReward"));
  }
};

TEST_P(AdvertOutOfTurnTest, OnlyTheAdvertShownCounts) {
  const StrayCase& c = GetParam();
  auto owned = std::make_unique<engine::ScriptedAds>(engine::ScriptedAds::Script{.manualFinish = true});
  auto* service = owned.get();
  engine::setAds(std::move(owned));
  startToGame();
  for (int i = 0; i < 100 && !mngAds::isLoaded(); ++i) h.advance(100);
  ASSERT_TRUE(mngAds::isLoaded());
  mngAds::rewardType = "bonus";
  if (c.show) {
    mngAds::showRewardedVideo();
    h.advance(17);
    ASSERT_TRUE(mngAds::showingAd);
    feed(c.during);
    EXPECT_TRUE(mngAds::showingAd) << "still on screen";
    service->finishShowing(true);
    h.advance(17);
    feed(c.afterEnd);
    h.advance(mngAds::kUnfreezeMs);
    EXPECT_FALSE(mngAds::showingAd) << "500 ms after the end";
  }
  feed(c.late);
  h.advance(mngAds::kUnfreezeMs + 100);
  EXPECT_FALSE(mngAds::showingAd) << "frozen for good";
  const double second = sceneParts(scene()).timers.second;
  h.advance(200);
  EXPECT_NE(sceneParts(scene()).timers.second, second) << "the scene goes on";
  EXPECT_EQ(rewardWindows(), c.rewards);
}

INSTANTIATE_TEST_SUITE_P(Strays, AdvertOutOfTurnTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<StrayCase>& info) {
                           std::string name;
                           for (const char* p = info.param.what; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

}  // namespace
