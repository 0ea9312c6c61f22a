/*
 * Drops loot piles into a headless battle scene, moves simulated time forward and checks where a
 * pile lands, when its amount reaches resources and how often the scene is told to refresh. A
 * typical test drops a pile, waits with untilLanded, then taps it or lets it fly home by itself.
 * Touches that a pile lets through are recorded in zonePhases, so an empty list means the pile
 * consumed them. Either way of collecting must pay the amount once.
 */
#include <cmath>

#include "battleFixture.h"
#include "engine/core/timers.h"
#include "src/battle/objLoot.h"

namespace {

class LootTest : public BattleTest {
 protected:
  // The returned shared_ptr keeps the pile readable after it has left the scene, which the
  // isGone() checks rely on. No scene is passed, so refreshes are counted on host.
  std::shared_ptr<objLoot> drop(const std::string& type, double amount, bool tutorial = false) {
    return objLoot::create({.parent = objHolder.get(), .type = type, .amount = amount, .x = 207, .y = 403,
                            .forTutorial = tutorial});
  }
  // Frames until the pile has landed; -1 when it never does within the limit.
  int untilLanded(objLoot& pile, int limitMs = 3000) {
    // Checks before it advances, so a pile already down gives 0; otherwise the result is simulated
    // milliseconds in steps of 10.
    for (int t = 0; t < limitMs; t += 10) {
      if (pile.landed()) return t;
      advance(10);
    }
    return -1;
  }
  bool tapPile(objLoot& pile) { return headless->tap(pile.x, pile.y); }
};

TEST_F(LootTest, BurstsFromNearTheDropPointAndLandsJustBelowIt) {
  for (int i = 0; i < 20; ++i) {
    auto pile = drop("gold", 3);
    EXPECT_NEAR(pile->x, 207, 40.01);
    EXPECT_NEAR(pile->y, 403, 40.01);
    EXPECT_NEAR(pile->targetX, 207 - 60, 32.01);
    EXPECT_NEAR(pile->targetY, 32, 12.01);
    ASSERT_GE(untilLanded(*pile), 0);
    EXPECT_GE(pile->y, 403 + 2 - 0.01);
    EXPECT_LE(pile->y, 403 + 18 + 0.01);
    EXPECT_TRUE(pile->enable);
  }
  auto gems = drop("gems", 1);
  EXPECT_NEAR(gems->targetX, 207 + 60, 32.01) << "gems fly to the right-hand counter";
}

TEST_F(LootTest, FallingPileLetsTouchesThroughAndStaysAsItIs) {
  auto pile = drop("gold", 5);
  advance(50);
  ASSERT_FALSE(pile->landed());
  tapPile(*pile);
  EXPECT_EQ(zonePhases.size(), 2u) << "the battle area below got began and ended";
  EXPECT_FALSE(pile->isGone());
  EXPECT_DOUBLE_EQ(resources.get("gold"), 0);
  EXPECT_EQ(host->count("updateRes"), 0);
}

TEST_F(LootTest, LandedPileConsumesEveryPhaseAndIsCollectedAtOnce) {
  resources.set("gold", 10);
  auto pile = drop("gold", 5);
  ASSERT_GE(untilLanded(*pile), 0);
  // Copied first, because the began phase already collects the pile and the ended phase must come
  // at the same spot.
  const float px = pile->x, py = pile->y;
  EXPECT_TRUE(headless->touchBegan(px, py)) << "consumed";
  EXPECT_DOUBLE_EQ(resources.get("gold"), 15) << "any phase collects an enabled pile";
  EXPECT_TRUE(pile->isGone());
  EXPECT_TRUE(zonePhases.empty()) << "the battle area below never saw it";
  headless->touchEnded(px, py);
  EXPECT_EQ(host->count("updateRes"), 1);
  auto sounds = soundsPlayed();
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0].rfind("sound/s_coin_0", 0), 0u) << sounds[0];
  // Outlasts the longest wait of 3000 ms plus a flight of roughly 330 ms, so a surviving timer
  // would have paid a second time by now.
  advance(4000);
  EXPECT_DOUBLE_EQ(resources.get("gold"), 15) << "its flight timer was cancelled";
  EXPECT_EQ(host->count("updateRes"), 1);
}

TEST_F(LootTest, GemsPileIsCollectedWithoutASound) {
  auto pile = drop("gems", 2);
  ASSERT_GE(untilLanded(*pile), 0);
  tapPile(*pile);
  EXPECT_DOUBLE_EQ(resources.get("gems"), 2);
  EXPECT_TRUE(soundsPlayed().empty());
}

TEST_F(LootTest, UntouchedPileFliesHome2400To3000msAfterLanding) {
  for (int i = 0; i < 8; ++i) {
    const double before = resources.get("gold");
    auto pile = drop("gold", 1);
    ASSERT_GE(untilLanded(*pile), 0);
    int waited = 0;
    while (pile->enable && waited < 4000) {
      advance(10);
      waited += 10;
    }
    EXPECT_GE(waited, 2400 - 10);
    EXPECT_LE(waited, 3000 + 20);
    ASSERT_FALSE(pile->isGone()) << "it flies before it is collected";
    // Flight time is the pile's distance from (0, 0) at 1.4 units per ms: from (207, 410) that is
    // 459 / 1.4, about 328 ms. The checks sit 30 ms before and 30 ms after it.
    const int flightMs = int(std::hypot(pile->x, pile->y) / 1.4f);
    advance(flightMs - 30);
    EXPECT_FALSE(pile->isGone());
    EXPECT_DOUBLE_EQ(resources.get("gold"), before);
    advance(60);
    EXPECT_TRUE(pile->isGone());
    EXPECT_DOUBLE_EQ(resources.get("gold"), before + 1) << "collected on arrival";
  }
  EXPECT_EQ(host->count("updateRes"), 8);
}

TEST_F(LootTest, TouchOnAFlyingPileIsConsumedAndDoesNothing) {
  auto pile = drop("gold", 4);
  ASSERT_GE(untilLanded(*pile), 0);
  advance(3010);
  ASSERT_FALSE(pile->enable);
  ASSERT_FALSE(pile->isGone());
  zonePhases.clear();
  tapPile(*pile);
  EXPECT_TRUE(zonePhases.empty());
  EXPECT_DOUBLE_EQ(resources.get("gold"), 0);
  advance(1000);
  EXPECT_DOUBLE_EQ(resources.get("gold"), 4) << "once, on arrival";
  EXPECT_EQ(host->count("updateRes"), 1);
}

TEST_F(LootTest, TutorialPileWaitsForItsTouch) {
  auto pile = drop("gold", 2, true);
  ASSERT_GE(untilLanded(*pile), 0);
  advance(10000);
  EXPECT_TRUE(pile->enable);
  EXPECT_FALSE(pile->isGone());
  tapPile(*pile);
  EXPECT_DOUBLE_EQ(resources.get("gold"), 2);
}

TEST_F(LootTest, PilesLostWithTheSceneAddNothing) {
  auto pile = drop("gold", 9);
  ASSERT_GE(untilLanded(*pile), 0);
  // Without timers the pile can neither set off nor pay on arrival; the 5000 ms below would cover
  // both.
  engine::timers().cancelAll();  // leaving the scene
  objHolder->removeSelf();
  advance(5000);
  EXPECT_DOUBLE_EQ(resources.get("gold"), 0);
  EXPECT_EQ(host->count("updateRes"), 0);
}

TEST_F(LootTest, ExplicitSceneGetsTheRefresh) {
  auto other = std::make_shared<FakeBattleHost>();
  engine::composer().stage()->insert(other);
  // The pile hangs in objHolder but reports to the scene given here: parent and refresh target are
  // independent.
  auto pile = objLoot::create({.parent = objHolder.get(), .type = "gold", .amount = 1, .x = 100, .y = 300,
                               .scale = 1.1f, .scene = other.get()});
  EXPECT_FLOAT_EQ(pile->xScale, 1.1f);
  ASSERT_GE(untilLanded(*pile), 0);
  tapPile(*pile);
  EXPECT_EQ(other->count("updateRes"), 1);
  EXPECT_EQ(host->count("updateRes"), 0);
}

}  // namespace
