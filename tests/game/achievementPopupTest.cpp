#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "game/uiFixture.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiAchievementPopup.h"

namespace {

class AchievementPopupTest : public UiTest {
 protected:
  // The tests' own copy of the banner's height rule, 6.4% of the content height, used for the
  // start position, font size and text offset.
  float bannerHeight() const { return 0.064f * engine::contentArea().height; }
  // Gives an empty string with no banner and "?" when the banner lacks its name text, so a failed
  // comparison tells the two cases apart.
  std::string shownName() {
    auto* banner = uiAchievementPopup::current();
    if (!banner) return "";
    auto* text = dynamic_cast<engine::BitmapText*>(banner->findByName("achievementName"));
    return text ? text->text() : "?";
  }
  // Steps the clock 10 ms at a time and writes down every banner that came up.
  std::vector<std::pair<std::string, int>> watch(int ms) {
    std::vector<std::pair<std::string, int>> starts;
    engine::DisplayObject* last = uiAchievementPopup::current();
    // A banner that is already up counts as starting at 0, so later times are measured from this
    // call.
    if (last) starts.push_back({shownName(), 0});
    for (int t = 10; t <= ms; t += 10) {
      h.advance(10);
      auto* now = uiAchievementPopup::current();
      // A new banner is recognised by its pointer. A step with no banner sets last to null, so the
      // next one counts as a start even after a gap.
      if (now && now != last) starts.push_back({shownName(), t});
      last = now;
    }
    return starts;
  }
};

TEST_F(AchievementPopupTest, ThreeAtOnceFollowEachOther3600MsApartInOrder) {
  uiAchievementPopup::show({.name = "first"});
  uiAchievementPopup::show({.name = "second"});
  uiAchievementPopup::show({.name = "third"});
  EXPECT_TRUE(uiAchievementPopup::isShowing);
  EXPECT_EQ(uiAchievementPopup::queue().size(), 2u);
  // Three turns of 3600 ms end at 10800, so 11000 ms also covers the last banner's removal.
  auto starts = watch(11000);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].first, "first");
  EXPECT_EQ(starts[1].first, "second");
  EXPECT_EQ(starts[2].first, "third");
  // watch looks every 10 ms, so a start is seen up to a step late; the tolerance allows two steps.
  EXPECT_NEAR(starts[1].second, 3600, 20);
  EXPECT_NEAR(starts[2].second, 7200, 20);
  EXPECT_FALSE(uiAchievementPopup::isShowing);
  EXPECT_EQ(uiAchievementPopup::current(), nullptr);
  EXPECT_EQ(stage()->findByName("achievementBanner"), nullptr);
}

TEST_F(AchievementPopupTest, SlidesDownStaysAndSlidesBackUp) {
  uiAchievementPopup::show({.name = "x"});
  auto* banner = uiAchievementPopup::current();
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->parent(), stage());
  // The banner starts exactly its own height above the top edge, out of sight.
  EXPECT_NEAR(banner->y, -bannerHeight(), 1e-3);
  // The slide down has ended by 610 ms, and the resting place lies 100 below the top inset.
  h.advance(610);
  EXPECT_NEAR(banner->y, 100 + topInset, 1e-3);
  h.advance(2300);  // 2910 ms from the start: still resting
  EXPECT_NEAR(banner->y, 100 + topInset, 1e-3);
  h.advance(590);  // the in-back slide dips first, then rises
  EXPECT_LT(banner->y, 60);
  // This makes 610 + 2300 + 590 + 200 = 3700 ms, just past the 3600 ms turn, so the banner must be
  // gone.
  h.advance(200);
  EXPECT_EQ(uiAchievementPopup::current(), nullptr);
}

TEST_F(AchievementPopupTest, AShowWhileOneIsOnScreenOnlyQueues) {
  uiAchievementPopup::show({.name = "a"});
  h.advance(1000);
  auto* first = uiAchievementPopup::current();
  uiAchievementPopup::show({.name = "b"});
  EXPECT_EQ(uiAchievementPopup::current(), first);
  EXPECT_EQ(uiAchievementPopup::queue().size(), 1u);
  // The clock now stands at 1000 + 2650 = 3650 ms: the first banner's turn is over and the queued
  // one has followed without another call.
  h.advance(2650);
  EXPECT_EQ(shownName(), "b");
}

TEST_F(AchievementPopupTest, FallbacksAndLayout) {
  uiAchievementPopup::show({});
  auto* banner = uiAchievementPopup::current();
  ASSERT_NE(banner, nullptr);
  auto* title = dynamic_cast<engine::BitmapText*>(banner->findByName("achievementTitle"));
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "ACHIEVEMENT UNLOCKED");
  EXPECT_EQ(shownName(), "No name");
  // Without an icon path a grey square 64 wide takes the icon's place.
  auto* grey = banner->findByName("achievementNoIcon");
  ASSERT_NE(grey, nullptr);
  EXPECT_FLOAT_EQ(grey->width(), 64);
  EXPECT_FLOAT_EQ(grey->fill.r, 0.5f);
  EXPECT_NEAR(title->fontSize(), 0.22f * bannerHeight(), 1e-3);
  EXPECT_FLOAT_EQ(title->anchorX, 0);
  // The box is 1.5 title widths wide, centred on the content.
  auto* box = banner->child(1);
  EXPECT_NEAR(box->width(), 1.5f * title->width(), 1e-3);
  EXPECT_NEAR(box->x, engine::contentArea().width / 2, 1e-3);
  // anchorX is 0, so x is the title's left edge: 0.98 * 1.1 = 1.078 banner heights right of the
  // box's left edge, which leaves room for the icon.
  EXPECT_NEAR(title->x, box->x - box->width() / 2 + 0.98f * 1.1f * bannerHeight(), 1e-3);
  // Without the reset the next show would only queue behind this banner, and current would still
  // return the old one.
  uiAchievementPopup::reset();

  uiAchievementPopup::show({.title = "OWN", .name = "Named", .iconPath = "img/ach_icon_1.png"});
  banner = uiAchievementPopup::current();
  EXPECT_EQ(banner->findByName("achievementNoIcon"), nullptr);
  bool hasIcon = false;
  // The icon is looked for by its image path among the banner's direct children.
  for (const auto& c : banner->children()) hasIcon |= c->imagePath() == "img/ach_icon_1.png";
  EXPECT_TRUE(hasIcon);
}

TEST_F(AchievementPopupTest, GoesIntoTheGroupItIsGiven) {
  auto layer = engine::newGroup(stage());
  uiAchievementPopup::show({.name = "here"}, layer.get());
  ASSERT_NE(uiAchievementPopup::current(), nullptr);
  EXPECT_EQ(uiAchievementPopup::current()->parent(), layer.get());
}

// Leaving the game scene takes the banner off the screen; it comes back first, in full.
TEST_F(AchievementPopupTest, LeavingTheSceneRemovesTheBannerAndPutsItBackFirst) {
  uiAchievementPopup::show({.name = "interrupted"});
  uiAchievementPopup::show({.name = "waiting"});
  h.advance(1500);
  engine::transitions().cancelAll();  // what leaving the scene does
  // With its transitions cancelled the banner can no longer slide out and end by itself, so
  // sceneLeft has to take it down and put its entry back in the queue.
  uiAchievementPopup::sceneLeft();
  EXPECT_FALSE(uiAchievementPopup::isShowing);
  EXPECT_EQ(uiAchievementPopup::current(), nullptr);
  EXPECT_EQ(stage()->findByName("achievementBanner"), nullptr);
  ASSERT_EQ(uiAchievementPopup::queue().size(), 2u);
  EXPECT_EQ(uiAchievementPopup::queue().front().info.name, "interrupted");

  // Longer than a whole 3600 ms turn, so a queue that still ran would have shown something by now.
  h.advance(5000);  // nothing shows between the scenes
  EXPECT_EQ(uiAchievementPopup::current(), nullptr);

  uiAchievementPopup::show({.name = "new"});
  h.advance(100);
  EXPECT_EQ(uiAchievementPopup::current(), nullptr) << "held until the next scene resumes";
  uiAchievementPopup::resumeQueue();
  // resumeQueue has already put up the first banner, so watch records it at 0 and the second near
  // 3600, which proves the interrupted one got its full time again.
  auto starts = watch(11000);
  ASSERT_EQ(starts.size(), 3u);
  EXPECT_EQ(starts[0].first, "interrupted");
  EXPECT_EQ(starts[1].first, "waiting");
  EXPECT_EQ(starts[2].first, "new");
  EXPECT_NEAR(starts[1].second, 3600, 20);
}

TEST_F(AchievementPopupTest, ResumeQueueStartsWaitingBannersAndSceneLeftWithNothingIsHarmless) {
  uiAchievementPopup::sceneLeft();
  // No banner was up, so nothing may be put back, not even a blank entry.
  EXPECT_TRUE(uiAchievementPopup::queue().empty());
  uiAchievementPopup::show({.name = "one"});
  h.advance(100);
  uiAchievementPopup::sceneLeft();
  uiAchievementPopup::resumeQueue();
  EXPECT_EQ(shownName(), "one");
  EXPECT_TRUE(uiAchievementPopup::queue().empty());
  uiAchievementPopup::resumeQueue();  // already showing: no second banner
  std::vector<engine::DisplayObject*> banners;
  stage()->findAllByName("achievementBanner", banners);
  EXPECT_EQ(banners.size(), 1u);
}

TEST_F(AchievementPopupTest, ABannerRemovedWithItsGroupDoesNotBlockTheQueue) {
  auto layer = engine::newGroup(stage());
  uiAchievementPopup::show({.name = "lost"}, layer.get());
  // The banner goes with its parent and never reaches the end of its own slide, so the next show
  // has to notice the loss and start at once instead of queueing.
  layer->removeSelf();
  uiAchievementPopup::show({.name = "next"});
  EXPECT_EQ(shownName(), "next");
}

}  // namespace
