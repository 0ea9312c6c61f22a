// What the tutorial does when the world changes under a step: the lifted monster dies,
// the lifted row's panel closes, the scene is left, a window opens on top.
#include "src/screens/uiScreenUpgrade.h"
#include "src/ui/uiMonsterHpBar.h"
#include "tutorialFixture.h"

namespace {

TEST_F(TutorialTest, LiftedMonsterDyingMidStepStillCountsAndRespawnsAboveTheDarkening) {
  startToStep1();
  waitForMonster();
  auto* m = monster();
  ASSERT_EQ(m->parent(), tutorial.g.get());
  const int progress = mngLevel.progress;
  // A hit that does not come from a tap: the monster dies while it is lifted.
  scene()->applyHit(m->stats.hp + 1);
  h.advance(400);
  EXPECT_FALSE(m->isAlive);
  EXPECT_EQ(mngLevel.progress, progress + 1) << "the scene heard the death";
  EXPECT_GT(lootOnScreen("gold"), 0);
  EXPECT_EQ(tutorial.shownStep(), 1) << "step 2 waits for step 1 to end";
  EXPECT_EQ(playerStats.statistic.tutorial_step, 1);

  waitForMonster();
  EXPECT_TRUE(m->isAlive);
  EXPECT_EQ(m->parent(), tutorial.g.get());
  EXPECT_TRUE(sceneParts(scene()).sd.monsterHp->isVisible) << "the scene heard the spawn";
  EXPECT_TRUE(darkened());

  h.tap(207, 300);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_FALSE(darkened());
  EXPECT_EQ(m->parent(), scene());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 2);
  // The next death asks for step 2, as any death does.
  killMonster();
  EXPECT_EQ(tutorial.shownStep(), 2);
}

TEST_F(TutorialTest, LiftedRowWhosePanelClosesGoesAwayAndTheZoneStillEndsTheStep) {
  startAt(3);
  resources.set("gold", 28);
  scene()->updateRes();
  h.advance(60);
  ASSERT_EQ(tutorial.shownStep(), 3);
  engine::Handle<engine::DisplayObject> row = tutorial.transferdObj;
  ASSERT_TRUE(row);
  // Something on top switches the panel: the upgrade panel and its rows are gone.
  scene()->showScreen("collection", false, true);
  h.advance(50);
  EXPECT_FALSE(row) << "no stray row above the darkening";
  EXPECT_TRUE(darkened());
  ASSERT_TRUE(tutorial.tapZone->isVisible);
  tapOn(tutorial.tapZone.get());
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_FALSE(darkened());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 4);
  // Play goes on normally. The zone's tap went on to the collection card below it,
  // which may have opened its enlarged view.
  h.advance(300);
  h.tap(10, 10);
  h.advance(300);
  EXPECT_TRUE(h.tap("btn_upgrade"));
  h.advance(300);
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "upgrade");
}

TEST_F(TutorialTest, LeavingTheSceneMidStepOrMidRequestLeavesNothingBehind) {
  startToStep1();
  // Left with step 1 on screen: the new scene starts clean and shows it again.
  reenter();
  h.advance(700);
  ASSERT_NE(scene(), nullptr);
  EXPECT_EQ(tutorial.g->parent(), scene());
  EXPECT_EQ(tutorial.shownStep(), 1);
  EXPECT_EQ(monster()->parent(), tutorial.g.get());
  h.tap(207, 300);
  ASSERT_EQ(playerStats.statistic.tutorial_step, 2);

  // Left in the 32 ms between a request and its step: the delayed call does nothing.
  saveGame();
  scene()->showTutorialStep(2);
  EXPECT_TRUE(tutorial.inProgressToShow);
  scene()->onGameDataReset();
  h.advance(2600);
  ASSERT_EQ(engine::composer().currentName(), "scene.game");
  h.advance(700);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_FALSE(tutorial.inProgressToShow);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 2);
  killMonster();
  EXPECT_EQ(tutorial.shownStep(), 2) << "the next request works";
}

TEST_F(TutorialTest, WindowOpenedDuringAStepLiesAboveTheOverlayAndWorks) {
  useRealWindows({"adReward"});
  startToStep1();
  scene()->showAdReward();
  h.advance(uiWindowBase::kMinAppearMs);
  auto* pick = scene()->findByName("adSelect_gold");
  ASSERT_NE(pick, nullptr);
  EXPECT_TRUE(pick->isInside(tutorial.g.get())) << "brought above the darkening";
  const double gold = resources.get("gold");
  ASSERT_TRUE(h.tap("adSelect_gold"));
  EXPECT_GT(resources.get("gold"), gold);
  EXPECT_EQ(tutorial.shownStep(), 1) << "the window's tap is not the step's";
  EXPECT_EQ(scene()->findByName("adSelect_gold"), nullptr);

  // One still open when the step ends goes back to the heads-up display, still shown.
  // Its dim covers the zone, so the step ends the way the zone's tap ends it.
  scene()->showAdReward();
  h.advance(50);
  h.tap(207, 120);
  EXPECT_EQ(tutorial.shownStep(), 1);
  tutorial.finishStep();
  EXPECT_FALSE(tutorial.isShown());
  auto* again = scene()->findByName("adSelect_gold");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isInside(sceneParts(scene()).ui.get()));
  EXPECT_TRUE(h.tap("adSelect_gold"));
}

TEST_F(TutorialTest, RebirthAndClockRollbackLeaveTheCounterAlone) {
  startAt(6);
  // Left with a step on screen for the rebirth: the next scene starts clean.
  mngLevel.changeLevel(4);
  scene()->showTutorialStep(6);
  h.advance(60);
  ASSERT_EQ(tutorial.shownStep(), 6);
  scene()->makeRebirth();
  h.advance(3000);
  ASSERT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_EQ(playerStats.statistic.tutorial_step, 6);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_FALSE(tutorial.inProgressToShow);
  EXPECT_EQ(tutorial.g->parent(), scene());

  playerStats.statistic.lastLogin = engine::clock().wallSeconds() + 10 * kClockRollbackTolerance;
  ASSERT_TRUE(applyClockRollback());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 6);
}

}  // namespace
