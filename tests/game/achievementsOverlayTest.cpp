#include "gameFixture.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/mngAchievements.h"
#include "src/screens/uiScreenAchievements.h"
#include "src/screens/uiTabAchievement.h"
#include "src/ui/uiProgressBar.h"
#include "src/ui/uiWindowBase.h"
#include "src/ui/weaponBonusLine.h"
#include "testOutput.h"

class AchievementsOverlayTest : public GameTest {
 protected:
  uiScreenAchievements* open() {
    auto o = screenRegistry().overlay("achievements", scene());
    sceneParts(scene()).screens["achievements"] = o;
    h.advance(uiWindowBase::kMinAppearMs);
    return dynamic_cast<uiScreenAchievements*>(o.get());
  }
  static AchievementRecord& record(const std::string& id) { return mngAchievements.achievements.find(id)->second; }
  static uiTabAchievement* row(uiScreenAchievements& o, const std::string& id) {
    for (auto& t : o.achTabs)
      if (auto* r = t.get(); r && r->achievement->id == id) return r;
    return nullptr;
  }
  static void resetAll() {
    for (auto& [id, a] : mngAchievements.achievements) {
      a.currentLevel = 1;
      a.currentProgress = 0;
      a.isCompleted = false;
    }
  }
  static bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  }
};

TEST_F(AchievementsOverlayTest, BonusLineFollowsThePoints) {
  startToGame();
  resetAll();
  auto* o = open();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->statsText->text(), "+0% " + lang.getString("tap_dmg") + " | +0% " +
                                      lang.getString("wep_slot_dmg_short") + " | +0% " + lang.getString("gold_bonus"));
  // Each point adds 1.5% tap damage, 2% weapon slot damage and 3% gold, so 3 points give 4.5, 6
  // and 9, and 7 points give 10.5 for the first.
  EXPECT_EQ(uiScreenAchievements::bonusLine(3), "+4.5% " + lang.getString("tap_dmg") + " | +6% " +
                                                    lang.getString("wep_slot_dmg_short") + " | +9% " +
                                                    lang.getString("gold_bonus"));
  EXPECT_EQ(uiScreenAchievements::bonusLine(7).substr(0, 6), "+10.5%");
  EXPECT_EQ(o->achTabs.size(), MngAchievements::ids.size());
  // The rows stand in the order of ids, one for each achievement.
  for (size_t i = 0; i < o->achTabs.size(); ++i) EXPECT_EQ(o->achTabs[i]->achievement->id, MngAchievements::ids[i]);
}

// A level reached while open shows within a second; the title keeps its opening level.
TEST_F(AchievementsOverlayTest, RefreshFollowsALevelReachedWhileOpen) {
  startToGame();
  resetAll();
  auto* o = open();
  ASSERT_NE(o, nullptr);
  auto* r = row(*o, "boss_hunter");
  ASSERT_NE(r, nullptr);
  const std::string title = r->title->text();
  EXPECT_TRUE(endsWith(title, " I")) << title;
  const std::string before = o->totalPointsText->text();
  AchievementRecord& a = record("boss_hunter");
  // Progress of exactly the first target is enough to reach level 2.
  mngAchievements.addProgress("boss_hunter", a.target[0]);
  ASSERT_EQ(a.currentLevel, 2);
  // Slightly more than the one second between refreshes.
  h.advance(1050);
  const std::string p = plainNumber(mngAchievements.getTotalPoints());
  EXPECT_NE(o->totalPointsText->text(), before);
  // Three more characters take in the " / ", so a longer number that begins with the same digits
  // does not pass: with p as 1, "10 / " fails.
  EXPECT_EQ(o->totalPointsText->text().substr(0, p.size() + 3), p + " / ");
  EXPECT_EQ(r->title->text(), title);
  // Index 1 holds the reward of level 2, the level now being worked on, and the bar below starts
  // again from 0%.
  EXPECT_EQ(r->rewardText->text(), lang.getString("reward") + ": " + plainNumber(a.reward[1]));
  EXPECT_EQ(r->pBar->bmpText->text(), "0%");
}

TEST_F(AchievementsOverlayTest, RowTextsOfProgressTimeAndCompletion) {
  startToGame();
  resetAll();
  // Play time counts in seconds: 1800 of the first level's 3600 reads as half an hour of one hour,
  // or 50%.
  record("play_time").currentProgress = 1800;
  AchievementRecord& hunter = record("monster_hunter");
  hunter.currentLevel = 4;
  hunter.currentProgress = 12500;
  AchievementRecord& done = record("world_runner");
  // The highest level equals the number of targets. The finished state is written by hand, so
  // level, progress and flag must agree.
  done.currentLevel = static_cast<int>(done.target.size());
  done.currentProgress = done.target.back();
  done.isCompleted = true;
  auto* o = open();
  ASSERT_NE(o, nullptr);

  auto* play = row(*o, "play_time");
  EXPECT_TRUE(endsWith(play->infoText->text(), " 00:30:00 / 01:00:00")) << play->infoText->text();
  EXPECT_EQ(play->pBar->bmpText->text(), "50%");
  // Shrunk to the row's text room, to within the whole font size it rounds to.
  const float size = play->infoText->fontSize();
  // 0.034 * 414 is about 14.08, the size before shrinking; a smaller one proves that the text was
  // too wide and was fitted.
  EXPECT_LT(size, 0.034f * 414);
  // The room is 66% of the row. The factor allows one font size more: at size 10 the text may be
  // 11/10 of the room.
  EXPECT_LE(play->infoText->width(), 0.66f * play->w * (size + 1) / size);

  auto* mh = row(*o, "monster_hunter");
  EXPECT_TRUE(endsWith(mh->infoText->text(), "( 12.50K/100K )")) << mh->infoText->text();
  EXPECT_TRUE(mh->rewardIcon->isVisible);
  // The icon must begin to the right of where the reward text ends.
  EXPECT_GT(mh->rewardIcon->x, mh->rewardText->x + mh->rewardText->width());

  auto* wr = row(*o, "world_runner");
  EXPECT_TRUE(endsWith(wr->title->text(), " " + toRoman(done.currentLevel))) << wr->title->text();
  EXPECT_EQ(wr->pBar->bmpText->text(), "100%");
  EXPECT_EQ(wr->rewardText->text(), lang.getString("achievement_completed"));
  EXPECT_FALSE(wr->rewardIcon->isVisible);
}

TEST_F(AchievementsOverlayTest, ClosedOverlayStopsAndTheNextPressMakesANewOne) {
  startToGame();
  resetAll();
  auto* o = open();
  ASSERT_NE(o, nullptr);
  // The handle becomes null once the overlay is destroyed, which the raw pointer cannot show.
  auto first = engine::Handle<uiScreenAchievements>(std::static_pointer_cast<uiScreenAchievements>(o->shared_from_this()));
  // Copied now, because the overlay that holds it is gone when the timer is checked again.
  const auto timer = o->sec_timer;
  EXPECT_TRUE(engine::timers().isActive(timer));
  // Inside the window the overlay stays.
  const auto b = o->holder->contentBounds();
  h.tap((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
  EXPECT_NE(first.get(), nullptr);
  // Near the top edge of the screen, outside the window, so this tap closes the overlay.
  h.tap(207, 4);
  EXPECT_EQ(first.get(), nullptr);
  EXPECT_FALSE(engine::timers().isActive(timer));
  // Two refresh periods pass with the overlay gone, so a timer left running would fire here.
  h.advance(2100);
  auto* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, o);
  EXPECT_TRUE(again->isVisible);
}

TEST_F(AchievementsOverlayTest, Screenshots) {
  startToGame();
  resetAll();
  record("play_time").currentProgress = 1800;
  record("monster_hunter").currentLevel = 3;
  record("monster_hunter").currentProgress = 4200;
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    auto* o = open();
    ASSERT_NE(o, nullptr);
    h.advance(100);
    h.screenshot(testOutput::shot("quests_achievements_" + code + ".png"));
    // Closing in each pass makes the next one build its texts anew in the other language.
    h.tap(207, 4);
    h.advance(50);
  }
  // The language is shared state, so it is put back for whatever runs next in this process.
  lang.setLanguage("en");
}

// Each press of the heads-up button makes a new overlay, also after one was closed.
TEST_F(AchievementsOverlayTest, ButtonOpensANewOverlayAfterClosing) {
  startToGame();
  reenter();  // the button shows from the second start on
  h.advance(200);
  auto shownOverlay = [&]() -> uiScreenAchievements* {
    auto* o = dynamic_cast<uiScreenAchievements*>(scene()->overlay("achievements"));
    return o && o->isVisible && !o->isGone() ? o : nullptr;
  };
  ASSERT_TRUE(h.tap("achievementButton"));
  h.advance(uiWindowBase::kMinAppearMs);  // a window takes touches once it has appeared
  auto* first = shownOverlay();
  ASSERT_NE(first, nullptr);
  engine::Handle<engine::DisplayObject> firstHandle(first->shared_from_this());
  const auto win = first->findByName("achievementsWindow")->contentBounds();
  h.tap(207, win.yMin - 12);  // on the dim layer above the window
  h.advance(50);
  EXPECT_EQ(shownOverlay(), nullptr);
  EXPECT_FALSE(firstHandle);
  h.advance(uiWindowBase::kMinAppearMs);  // what it covered takes taps once it has been gone a moment
  ASSERT_TRUE(h.tap("achievementButton"));
  h.advance(50);
  auto* second = shownOverlay();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->isInside(scene()));
}
