#include <cmath>

#include "engine/store/kvStore.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "engine/core/contentArea.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngQuests.h"
#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"
#include "src/screens/uiQuestRewardLock.h"
#include "src/screens/uiScreenQuest.h"
#include "src/screens/uiTabQuest.h"
#include "src/ui/progressBarCircleIOS.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiResPanel.h"
#include "testOutput.h"

class QuestOverlayTest : public GameTest {
 protected:
  // Waits out the time in which a window takes no touch, so the caller can tap at once. The result
  // is a plain pointer that owns nothing: it is null if no such overlay is shown, and it must not
  // be used after the overlay has closed.
  uiScreenQuest* open() {
    scene()->showScreen("quest");
    h.advance(uiWindowBase::kMinAppearMs);
    return dynamic_cast<uiScreenQuest*>(scene()->overlay("quest"));
  }
  // Slot's quest done and waiting for its claim.
  static QuestRecord& ready(int slot, double points, double gems) {
    // Slots count from 1, the array from 0. The reference returned points into the global manager,
    // so a caller can still change the quest through it.
    QuestRecord& q = mngQuests.quests[slot - 1];
    q.progress = q.progress_max;
    q.reward_points = points;
    q.reward_gems = gems;
    q.reward_claimed = false;
    // An hour ahead, so the slot does not run out while a test moves the clock.
    q.timeReset = engine::clock().wallSeconds() + 3600;
    return q;
  }
  // Loads a reward row into the track. The progress is not limited to the row's points, which lets
  // a test start with a surplus. A failed assertion leaves just this helper, not the test that
  // called it.
  static void setReward(int rowId, double progress) {
    const QuestRewardRow* row = MngQuests::rewardRow(rowId);
    ASSERT_NE(row, nullptr);
    mngQuests.rewards_id = row->id;
    mngQuests.rewards = {row->kind, row->gems, row->weapon};
    mngQuests.rewards_progress_max = row->points;
    mngQuests.rewards_icon = row->kind == "gems" ? row->icon : "gems";
    mngQuests.rewards_progress = progress;
  }
  // The lock and the ring agree with the track's points that have landed.
  static void expectTrackShows(uiScreenQuest& o) {
    // Uses the points that have landed, not rewards_progress, because the model is ahead while
    // icons fly.
    const double f = o.shownProgress() / mngQuests.rewards_progress_max;
    auto* lock = o.rewardLock.get();
    ASSERT_NE(lock, nullptr);
    // The lock's parts switch on at quarters of the track: with 4 of 8 points, f is 0.5, so leaf_1
    // and leaf_2 are active while leaf_4 and bg are not.
    EXPECT_EQ(lock->leaf_1.isActive, f >= 0.25) << "f " << f;
    EXPECT_EQ(lock->leaf_2.isActive, f >= 0.5) << "f " << f;
    EXPECT_EQ(lock->leaf_4.isActive, f >= 0.75) << "f " << f;
    EXPECT_EQ(lock->bg.isActive, f >= 1) << "f " << f;
    // The ring rounds up to whole wedges, so 3 of 8 points give 13.5 and show 14, and an empty
    // track still shows one because of the lower limit. The tiny subtraction keeps rounding noise
    // on a whole number from adding a wedge.
    const int wedges = static_cast<int>(std::ceil(std::clamp(f, 0.001, 1.0) * 36 - 1e-9));
    EXPECT_EQ(o.rewardProgress->visibleWedges(), wedges) << "f " << f;
  }
  static int countNamed(const std::string& name) {
    std::vector<engine::DisplayObject*> all;
    // Searches from the stage down, so icons are found whichever group they fly in.
    engine::composer().stage()->findAllByName(name, all);
    return static_cast<int>(all.size());
  }
};

// Eight points fly one by one; the ring and the lock follow every arrival, not the claim.
TEST_F(QuestOverlayTest, ClaimFliesPointsThatBreakTheLockStepByStep) {
  startToGame();
  setReward(1, 0);
  // Replaces the row's own maximum so that the single claim of 8 points fills the track exactly.
  mngQuests.rewards_progress_max = 8;
  QuestRecord& q = ready(1, 8, 2);
  const double gems = resources.get("gems");
  const double questMaster = mngAchievements.getAchievementInfo("quest_master")->currentProgress;
  auto* o = open();
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->isVisible);
  auto* row = o->quests[0].get();
  ASSERT_NE(row, nullptr);
  // A finished quest shows its claim button in place of the progress bar.
  EXPECT_TRUE(row->buttonReward->isVisible);
  EXPECT_FALSE(row->pBar->isVisible);
  expectTrackShows(*o);

  h.tap("questClaim1");
  EXPECT_TRUE(q.reward_claimed);
  EXPECT_EQ(resources.get("gems"), gems + 2) << "the claim grants its gems at once";
  EXPECT_EQ(mngAchievements.getAchievementInfo("quest_master")->currentProgress, questMaster + 1);
  EXPECT_EQ(countNamed("questGemFlight"), 2);
  EXPECT_EQ(mngQuests.rewards_progress, 8) << "the track holds the points at once";
  EXPECT_EQ(o->shownProgress(), 0) << "the ring shows them as their icons arrive";
  EXPECT_FALSE(row->buttonReward->isVisible);
  EXPECT_EQ(row->title->text(), "NEW QUEST IN: ");
  EXPECT_TRUE(row->timeNums->isVisible);

  EXPECT_FALSE(h.tap("questClaim1")) << "the claimed quest's button is gone";
  // The second tap must not grant the gems again.
  EXPECT_EQ(resources.get("gems"), gems + 2);

  double seen = 0;
  int elapsed = 0;
  // Goes on in steps of 16 ms until all points have landed. The limit of 1200 ends the loop if one
  // never arrives, and the check on 8 below then fails.
  for (; elapsed < 1200 && o->shownProgress() < 8; elapsed += 16) {
    // The model already holds 8 of 8 here, so this tap on every step proves that the shown number
    // decides when the reward can be taken.
    h.tap("questRewardBase");
    EXPECT_TRUE(opened.rewards.empty()) << "not taken before the ring shows it full";
    h.advance(16);
    // The shown number may stand still between arrivals but must never fall.
    ASSERT_GE(o->shownProgress(), seen);
    ASSERT_LE(o->shownProgress(), seen + 1) << "one point per frame at most";
    seen = o->shownProgress();
    expectTrackShows(*o);
  }
  EXPECT_EQ(o->shownProgress(), 8);
  EXPECT_LE(elapsed, 1100);
  EXPECT_EQ(o->pointsInFlight(), 0);
  EXPECT_TRUE(o->pointer->isVisible) << "the hand points at the ready reward";
  // Leaves time for late arrivals: the gem icons must be gone, and the model must still hold 8
  // because landing points are not added to it again.
  h.advance(600);
  EXPECT_EQ(countNamed("questGemFlight"), 0);
  EXPECT_EQ(mngQuests.rewards_progress, 8) << "no point counted twice";
}

// Taking the reward keeps the surplus; the lock breaks again as far as it reaches.
TEST_F(QuestOverlayTest, TakingTheRewardGrantsItAndKeepsTheSurplus) {
  struct Case {
    int row;
    double surplus;
    std::string type, reward;
    double amount;
  };
  startToGame();
  for (const Case& c : {Case{3, 3, "gems", "40", 40}, Case{1, 8, "gems", "10", 10}, Case{4, 0, "wep", "quest_w_1", 0}}) {
    SCOPED_TRACE(c.row);
    const QuestRewardRow* row = MngQuests::rewardRow(c.row);
    setReward(c.row, row->points + c.surplus);
    const double gems = resources.get("gems");
    const int collected = playerStats.statistic.qRewCollected;
    opened.rewards.clear();
    auto* o = open();
    ASSERT_NE(o, nullptr);
    h.advance(600);
    expectTrackShows(*o);
    h.tap("questRewardBase");
    ASSERT_EQ(opened.rewards.size(), 1u);
    EXPECT_EQ(opened.rewards[0].rewardType, c.type);
    EXPECT_EQ(opened.rewards[0].reward, c.reward);
    EXPECT_EQ(opened.rewards[0].title, "reward");
    EXPECT_EQ(opened.rewards[0].info, "reward_window_quest_info");
    EXPECT_EQ(resources.get("gems"), gems + c.amount);
    if (c.type == "wep") { EXPECT_GE(playerStats.getWeaponLevel(c.reward), 1); }
    EXPECT_EQ(playerStats.statistic.qRewCollected, collected + 1);
    EXPECT_EQ(mngQuests.rewards_progress, c.surplus);
    EXPECT_FALSE(o->pointer->isVisible);
    expectTrackShows(*o);
    ASSERT_NE(o->iconGr.get(), nullptr);
    h.tap("questDim");
    h.advance(100);
  }
}

// Closing by a tap outside brings the currency panels up to date with what changed
// while the overlay was open.
TEST_F(QuestOverlayTest, TapOutsideRefreshesTheCurrencyPanels) {
  startToGame();
  auto* o = open();
  ASSERT_NE(o, nullptr);
  // The overlay may be freed by the close; ask through a handle.
  auto handle = engine::Handle<uiScreenQuest>(std::static_pointer_cast<uiScreenQuest>(o->shared_from_this()));
  auto* gems = sceneParts(scene()).sd.uiResGems.get();
  auto* gold = sceneParts(scene()).sd.uiResGold.get();
  ASSERT_TRUE(gems && gold);
  resources.add("gems", 1234);
  resources.add("gold", 56789);
  EXPECT_NE(gems->bmpText->text(), convertNumber(resources.get("gems")));
  h.tap(207, 10);
  h.advance(50);
  EXPECT_TRUE(!handle || !handle->isVisible);
  EXPECT_EQ(gems->bmpText->text(), convertNumber(resources.get("gems")));
  EXPECT_EQ(gold->bmpText->text(), convertNumber(resources.get("gold")));
}

TEST_F(QuestOverlayTest, TapsInsideKeepItOpenAndOutsideClosesAndSaves) {
  startToGame();
  setReward(2, 5);
  auto* o = open();
  ASSERT_NE(o, nullptr);
  // The dim layer lies over every part of the screen, the heads-up display included.
  const auto vis = engine::contentArea().visible();
  const auto dim = engine::composer().stage()->findByName("questDim")->contentBounds();
  EXPECT_NEAR(dim.xMin, vis.xMin, 0.5);
  EXPECT_NEAR(dim.yMin, vis.yMin, 0.5);
  EXPECT_NEAR(dim.xMax, vis.xMax, 0.5);
  EXPECT_NEAR(dim.yMax, vis.yMax, 0.5);
  auto handle = engine::Handle<uiScreenQuest>(std::static_pointer_cast<uiScreenQuest>(o->shared_from_this()));
  const double gems = resources.get("gems");
  h.tap("questRewardBase");
  EXPECT_TRUE(opened.rewards.empty()) << "the ring is not full";
  EXPECT_EQ(resources.get("gems"), gems);
  const auto win = o->bg->contentBounds();
  const auto box = o->bgRewards->contentBounds();
  // The points lie a few units inside the edges of the window and the reward box, where a touch
  // area that is too small would let the tap through to the dim layer and close the overlay.
  for (auto [x, y] : {std::pair{win.xMin + 6, win.yMin + 30}, {box.xMin + 12, (box.yMin + box.yMax) / 2}, {win.xMax - 8, win.yMax - 8}})
    h.tap(x, y);
  EXPECT_TRUE(handle.get() != nullptr);

  // Closing while points are still on their way: they reach the track and the save.
  ready(2, 6, 0);
  // ready() changed the model behind the open overlay, so the rows have to be updated before the
  // claim button can be tapped.
  o->update();
  h.tap("questClaim2");
  // Short enough that points are still flying when the tap at the top closes the overlay.
  h.advance(100);
  h.tap(207, 10);
  EXPECT_EQ(handle.get(), nullptr);
  // The 5 points set at the start plus the 6 claimed.
  EXPECT_EQ(mngQuests.rewards_progress, 11);
  engine::store().flush();
  // The fallback of -1 makes a missing entry fail instead of passing for a number of points.
  EXPECT_EQ(storeRead::number(engine::store().get(saveFile::quests, "q_reward_progress"), -1), 11);
  h.advance(1500);
  EXPECT_EQ(mngQuests.rewards_progress, 11) << "the flights of a closed overlay add nothing";
  EXPECT_EQ(scene()->overlay("quest"), nullptr) << "the stale entry reads as gone";
}

// The overlay removed without its close (the scene left mid-flight): no point is lost,
// none counted twice.
TEST_F(QuestOverlayTest, PointsInFlightSurviveTheOverlayGoingAway) {
  startToGame();
  setReward(3, 2);
  ready(3, 6, 0);
  auto* o = open();
  ASSERT_NE(o, nullptr);
  h.tap("questClaim3");
  h.advance(300);
  // Makes sure some points are still in flight; otherwise removing the overlay would test nothing.
  EXPECT_LT(o->shownProgress(), 8);
  EXPECT_EQ(mngQuests.rewards_progress, 8);
  // Takes the overlay off without its normal close. The pointer is not used after this line.
  o->removeSelf();
  h.advance(1500);
  // Still 2 + 6: the points belonged to the model since the claim, so lost flights take nothing
  // away and late ones add nothing.
  EXPECT_EQ(mngQuests.rewards_progress, 8);
}

TEST_F(QuestOverlayTest, ExpiredSlotShowsItsNewQuestWithinASecond) {
  startToGame();
  playerStats.statistic.rebirths = 1;
  auto* o = open();
  ASSERT_NE(o, nullptr);
  // Keeps a handle to the old row, which reads as null once that row is freed; a plain pointer
  // could not show this.
  auto old = o->quests[1];
  mngQuests.quests[1].reward_claimed = true;
  // One second in the past, which together with the claimed flag makes the slot due for a new
  // quest.
  mngQuests.quests[1].timeReset = engine::clock().wallSeconds() - 1;
  // A little over a second, so a check made once per second has run at least once.
  h.advance(1100);
  EXPECT_EQ(old.get(), nullptr);
  auto* fresh = o->quests[1].get();
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(mngQuests.quests[1].reward_claimed);
  // The new quest must bring its own reset time, or the slot would count as expired again at once.
  EXPECT_GT(mngQuests.quests[1].timeReset, engine::clock().wallSeconds());
  EXPECT_NE(fresh->timeNums->text(), "00:00:00");
  EXPECT_TRUE(fresh->title->isVisible);
}

TEST_F(QuestOverlayTest, QuestWithoutGemsShowsAndFliesOnlyPoints) {
  startToGame();
  // The first two quests differ in their gems alone, so the difference in child counts below comes
  // from the gem icon and its number.
  ready(1, 3, 4);
  ready(2, 3, 0);
  const double gems = resources.get("gems");
  auto* o = open();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->quests[0]->rewardGroup->numChildren(), 5) << "label, axe, points, gem, gems";
  EXPECT_EQ(o->quests[1]->rewardGroup->numChildren(), 3) << "label, axe, points";
  h.tap("questClaim2");
  EXPECT_EQ(countNamed("questGemFlight"), 0);
  EXPECT_EQ(resources.get("gems"), gems);
}

TEST_F(QuestOverlayTest, SimulatorButtonsFinishQuestsAndShortenTheirTime) {
  startToGame();
  engine::platform().simulator = true;
  auto* o = open();
  ASSERT_NE(o, nullptr);
  // The tap returns false when it finds no such button, so the assertion also proves that the
  // button is there.
  ASSERT_TRUE(h.tap("questDev Add Progress"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mngQuests.quests[i].progress, mngQuests.quests[i].progress_max);
    EXPECT_TRUE(o->quests[i]->buttonReward->isVisible);
  }
  ASSERT_TRUE(h.tap("questDev Reset Time"));
  // The button replaces the time left with three seconds in all slots.
  for (const auto& q : mngQuests.quests) EXPECT_EQ(q.timeReset, engine::clock().wallSeconds() + 3);
  EXPECT_FALSE(o->isGone());
}

TEST_F(QuestOverlayTest, Screenshots) {
  startToGame();
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    setReward(3, 14);
    ready(1, 8, 2);
    // Gives one picture with three row states: ready to claim, 40 percent done, and claimed with
    // the wait running. The values are set again for each language.
    mngQuests.quests[1].progress = 0.4 * mngQuests.quests[1].progress_max;
    // ready() marks the quest as unclaimed, so the flag is turned over afterwards through the
    // returned reference.
    ready(3, 4, 0).reward_claimed = true;
    auto* o = open();
    ASSERT_NE(o, nullptr);
    h.advance(700);
    h.screenshot(testOutput::shot("quests_" + code + ".png"));
    h.tap("questDim");
    h.advance(50);
  }
  lang.setLanguage("en");
  // A weapon on the track, three quarters broken, with points on their way.
  setReward(4, 9);
  ready(1, 5, 2);
  auto* o = open();
  ASSERT_NE(o, nullptr);
  h.advance(700);
  h.tap("questClaim1");
  // Stops while points are on their way for the first picture; the further second before the last
  // one lets them land.
  h.advance(330);
  h.screenshot(testOutput::shot("quests_flight_en.png"));
  h.advance(1000);
  h.screenshot(testOutput::shot("quests_weapon_ready_en.png"));
}
