// The tutorial's first two steps on the real scene: the monster, then the coins.
#include <algorithm>

#include "engine/core/transitions.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/uiMainButtons.h"
#include "tutorialFixture.h"

namespace {

TEST_F(TutorialTest, FirstStartShowsStep1HalfASecondAfterTheBarIsFull) {
  startGame({.seed = 7});
  h.advance(400);
  ASSERT_EQ(engine::composer().currentName(), "scene.preLoad");
  h.advance(12100);
  h.tap("skipZone");
  auto barFull = [] {
    auto* s = uiLoadingScreen::screen().get();
    auto* bar = s ? s->progressBar.get() : nullptr;
    return bar && bar->xScale >= 1;
  };
  for (int i = 0; i < 1000 && !barFull(); ++i) h.advance(16);
  ASSERT_TRUE(barFull());
  ASSERT_NE(scene(), nullptr);

  h.advance(450);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_TRUE(opened.tutorialSteps.empty());
  h.advance(150);
  ASSERT_EQ(tutorial.shownStep(), 1);
  EXPECT_EQ(opened.tutorialSteps, std::vector<int>{1});
  EXPECT_TRUE(darkened());
  // The monster stands above the darkening, the bubble, hand and zone above it.
  auto* g = tutorial.g.get();
  ASSERT_NE(monster(), nullptr);
  EXPECT_EQ(monster()->parent(), g);
  EXPECT_EQ(g->childIndex(tutorial.bbg.get()), 1);
  EXPECT_EQ(g->childIndex(monster()), 2);
  EXPECT_EQ(g->childIndex(tutorial.tapZone.get()), g->numChildren());
  EXPECT_GT(g->parent()->childIndex(g), g->parent()->childIndex(sceneParts(scene()).ui.get())) << "above the heads-up display";
  // Its place on the screen did not change.
  EXPECT_FLOAT_EQ(monster()->x, 207);
  EXPECT_FLOAT_EQ(monster()->y, 0.45f * 896);
  EXPECT_EQ(tutorial.stepNum->text(), "1");
  EXPECT_EQ(tutorial.tutText->text(), "TAP THE MONSTER TO ATTACK IT!");
}

TEST_F(TutorialTest, Step1IgnoresTapsOutsideItsZoneAndItsTapStrikesTheMonster) {
  startToStep1();
  waitForMonster();
  auto* m = monster();
  auto* home = m ? transferRecord(m) : nullptr;
  ASSERT_NE(home, nullptr);
  const double hp = m->stats.hp;
  // The collection button and the upgrade row's buy button lie under the darkening.
  resources.set("gold", 100);
  scene()->updateRes();
  h.tap("btn_collection");
  h.tap("upg_buy_1");
  h.tap(207, 600);
  h.advance(300);
  EXPECT_EQ(tutorial.shownStep(), 1);
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "upgrade");
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 1);
  EXPECT_EQ(resources.get("gold"), 100);
  EXPECT_EQ(m->stats.hp, hp);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 1);

  h.tap(207, 300);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_FALSE(tutorial.inProgressToShow);
  EXPECT_FALSE(tutorial.g->isVisible);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 2);
  EXPECT_LT(m->stats.hp, hp) << "the same tap struck the monster";
  // Back in the scene, right above the loot layer's neighbours as before, at its old place.
  EXPECT_EQ(m->parent(), scene());
  EXPECT_EQ(scene()->childIndex(m), scene()->childIndex(sceneParts(scene()).sd.tapZone.get()) + 1);
  EXPECT_FLOAT_EQ(m->x, 207);
  // Later taps go straight to the battle, and step 1 never comes back.
  const double afterFirst = m->stats.hp;
  h.advance(300);
  h.tap(207, 300);
  EXPECT_LT(m->stats.hp, afterFirst);
  scene()->showTutorialStep(1);
  h.advance(100);
  EXPECT_FALSE(tutorial.isShown());
}

// A point of step 2's zone that no tutorial coin covers.
engine::Point freeZonePoint() {
  const auto zone = tutorial.tapZone->contentBounds();
  std::vector<engine::Rect> coins;
  for (const auto& c : tutorial.g->children())
    if (dynamic_cast<objLoot*>(c.get())) coins.push_back(c->contentBounds());
  for (float x = zone.xMin + 4; x < zone.xMax; x += 6)
    for (float y : {zone.yMin + 4, zone.yMax - 4}) {
      if (std::none_of(coins.begin(), coins.end(), [&](const engine::Rect& r) { return r.contains(x, y); }))
        return {x, y};
    }
  return {zone.xMin + 1, zone.yMin + 1};
}

std::vector<objLoot*> tutorialCoins() {
  std::vector<objLoot*> out;
  for (const auto& c : tutorial.g->children())
    if (auto* l = dynamic_cast<objLoot*>(c.get()); l && !l->isGone()) out.push_back(l);
  return out;
}

TEST_F(TutorialTest, Step2CoinsWaitTheZoneOpensLateAndGoldIsToppedUp) {
  startToStep1();
  h.tap(207, 300);
  ASSERT_EQ(playerStats.statistic.tutorial_step, 2);
  killMonster();
  // The kill asked for step 2; it is on screen 32 ms after the request.
  ASSERT_EQ(tutorial.shownStep(), 2);
  EXPECT_EQ(std::count(opened.tutorialSteps.begin(), opened.tutorialSteps.end(), 2), 1);
  auto coins = tutorialCoins();
  ASSERT_EQ(int(coins.size()), Tutorial::kCoins);
  for (auto* c : coins) {
    EXPECT_EQ(c->type, "gold");
    EXPECT_EQ(c->amount, 1);
  }
  EXPECT_EQ(tutorial.g->childIndex(tutorial.pointer.get()), tutorial.g->numChildren()) << "the hand above the coins";

  // The coins land; the zone is still closed, so a tap on it does nothing.
  h.advance(700);
  const auto p = freeZonePoint();
  h.tap(p.x, p.y);
  EXPECT_EQ(tutorial.shownStep(), 2);
  EXPECT_FALSE(tutorial.tapZone->isVisible);

  // A coin tap collects that coin and nothing else.
  h.advance(400);
  ASSERT_TRUE(tutorial.tapZone->isVisible);
  coins = tutorialCoins();
  const double gold = resources.get("gold");
  tapOn(coins.front());
  // A pile takes any phase of a touch, so the press and the release may take one each.
  const int left = int(tutorialCoins().size());
  EXPECT_GE(Tutorial::kCoins - left, 1);
  EXPECT_LE(Tutorial::kCoins - left, 2);
  EXPECT_EQ(resources.get("gold"), gold + (Tutorial::kCoins - left));
  EXPECT_EQ(tutorial.shownStep(), 2);

  // They never fly home by themselves.
  h.advance(6000);
  EXPECT_EQ(int(tutorialCoins().size()), left);
  EXPECT_EQ(tutorial.shownStep(), 2);

  resources.set("gold", 10);
  const auto q = freeZonePoint();
  h.tap(q.x, q.y);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 3);
  EXPECT_EQ(resources.get("gold"), 18);
  // What was left waits in the loot layer, where a touch still collects it.
  int piles = 0;
  EXPECT_EQ(lootOnScreen("gold", &piles), left);
  EXPECT_EQ(piles, left);
  EXPECT_TRUE(tutorialCoins().empty());
  h.advance(8000);
  EXPECT_EQ(lootOnScreen("gold"), left) << "still waiting for a touch";
  auto* holder = sceneParts(scene()).sd.objHolder.get();
  objLoot* pile = nullptr;
  for (int i = 1; i <= holder->numChildren() && !pile; ++i) pile = dynamic_cast<objLoot*>(holder->child(i));
  ASSERT_NE(pile, nullptr);
  const double before = resources.get("gold");
  tapOn(pile);
  EXPECT_GT(resources.get("gold"), before);
}

TEST_F(TutorialTest, Step2KeepsGoldAboveEighteen) {
  startToStep1();
  h.tap(207, 300);
  killMonster();
  ASSERT_EQ(tutorial.shownStep(), 2);
  h.advance(1100);
  resources.set("gold", 25);
  const auto q = freeZonePoint();
  h.tap(q.x, q.y);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 3);
  EXPECT_EQ(resources.get("gold"), 25);
}

TEST_F(TutorialTest, HandTapsOnTheSpotInStep1AndSweepsTheCoinsInStep2) {
  startToStep1();
  auto* hand = tutorial.pointer.get();
  // Its top-left corner 0.2 w right of and 0.12 h above the lifted monster.
  const float x0 = 207 + 0.2f * 414, y0 = 0.45f * 896 - 0.12f * 896;
  EXPECT_NEAR(hand->x, x0, 4.5);
  EXPECT_NEAR(hand->y, y0, 4.5);
  // From a known moment of its loop.
  tutorial.animatePointer("point", {x0, y0}, {x0, y0});
  EXPECT_EQ(hand->x, x0);
  EXPECT_EQ(hand->xScale, 1);
  h.advance(550);
  EXPECT_NEAR(hand->x, x0 + 4, 0.3);
  EXPECT_NEAR(hand->y, y0 + 4, 0.3);
  EXPECT_NEAR(hand->xScale, 1.05, 0.005);
  h.advance(550);
  EXPECT_NEAR(hand->x, x0, 0.3) << "and back, for ever";
  EXPECT_NEAR(hand->xScale, 1, 0.005);

  h.tap(207, 300);
  killMonster();
  ASSERT_EQ(tutorial.shownStep(), 2);
  const float left = 207 - 0.24f * 414, right = 207 + 0.2f * 414;
  EXPECT_NEAR(hand->x, left, 40) << "near the start of its first sweep";
  float furthest = hand->x;
  for (int t = 0; t < 2100; t += 16) {
    h.advance(16);
    furthest = std::max(furthest, hand->x);
    EXPECT_NEAR(hand->y, 448 - 0.03f * 896, 0.5) << "a level sweep";
  }
  EXPECT_NEAR(furthest, right, 1);
  h.advance(2000);
  EXPECT_NEAR(hand->x, left, 20) << "sweeps back";
}

}  // namespace
