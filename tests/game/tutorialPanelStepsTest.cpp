// Tutorial steps 3 to 7 on the real scene: each switches to its panel, lifts its target
// and lets the tap that ends the step act on it.
#include <algorithm>
#include <cmath>

#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngPlayerData.h"
#include "src/screens/uiScreenCollection.h"
#include "src/screens/uiScreenShop.h"
#include "src/screens/uiShopCard.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/windows/uiWindowExportImport.h"
#include "tutorialFixture.h"

namespace {

// Rounds 0.55 of the 896 high screen to a whole number: 492.8 + 0.5 floors to 493, the y expected
// of a panel that a step has switched to.
float collapsedTop() { return std::floor(0.55f * 896 + 0.5f); }

bool asked(const std::vector<int>& steps, int n) { return std::find(steps.begin(), steps.end(), n) != steps.end(); }

// Where the lifted object lives when it is home.
struct Home {
  // Stays null when no transfer record was found, so it must be tested before the other two fields
  // mean anything.
  engine::Group* group = nullptr;
  int index = 0;
  engine::Point pos;
};
// Reads the record that lifting leaves on an object. Index and position are copied out, so they
// can still be compared after the tap has sent the object back. An object without a record, or
// without an old position in it, gives an empty Home.
Home homeOf(const engine::DisplayObject* o) {
  const TransferRecord* r = transferRecord(o);
  if (!r || !r->oldPos) return {};
  return {r->oldGroup.get(), r->oldIndex, *r->oldPos};
}

TEST_F(TutorialTest, Step3At28GoldSwitchesToTheUpgradePanelAndItsTapBuys) {
  startAt(3);
  scene()->showScreen("collection");
  h.advance(400);
  resources.set("gold", 27);
  scene()->updateRes();
  h.advance(100);
  EXPECT_FALSE(tutorial.isShown());

  resources.set("gold", 28);
  scene()->updateRes();
  EXPECT_TRUE(tutorial.inProgressToShow);
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "upgrade") << "switched before the step shows";
  auto* up = dynamic_cast<uiScreenUpgrade*>(scene()->panel("upgrade"));
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->y, collapsedTop());
  h.advance(50);
  ASSERT_EQ(tutorial.shownStep(), 3);
  auto* row = up->tabs[0].get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->parent(), tutorial.g.get());
  const Home home = homeOf(row);
  ASSERT_NE(home.group, nullptr);
  EXPECT_EQ(home.group, up->holder()->content());
  // The tap zone lies on the row's buy button.
  auto* buy = row->buttonUpgrade.get();
  const auto zone = tutorial.tapZone->contentBounds(), button = buy->contentBounds();
  EXPECT_NEAR((zone.xMin + zone.xMax) / 2, (button.xMin + button.xMax) / 2, 1);
  EXPECT_NEAR(zone.width(), button.width(), 1);

  const double price = uiScreenUpgrade::priceOf("dmgBase");
  ASSERT_LE(price, 28);
  h.tap("upg_buy_1");
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 4);
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 2) << "the same tap bought the upgrade";
  EXPECT_EQ(resources.get("gold"), 28 - price);
  EXPECT_EQ(row->parent(), home.group);
  EXPECT_EQ(home.group->childIndex(row), home.index);
  EXPECT_EQ(row->x, home.pos.x);
  EXPECT_EQ(row->y, home.pos.y);
}

TEST_F(TutorialTest, Step4LiftsTheBossButtonAndItsTapStartsTheFight) {
  startAt(4);
  for (int i = 0; i < 15 && !tutorial.isShown(); ++i) killMonster();
  ASSERT_EQ(tutorial.shownStep(), 4);
  EXPECT_TRUE(mngLevel.readyForBoss());
  auto* boss = sceneParts(scene()).bossButton.get();
  ASSERT_NE(boss, nullptr);
  EXPECT_EQ(boss->parent(), tutorial.g.get());
  EXPECT_TRUE(boss->isVisible);
  h.tap(centreOf(tutorial.tapZone.get()).x, centreOf(tutorial.tapZone.get()).y);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 5);
  EXPECT_TRUE(isBossFight);
  EXPECT_EQ(boss->parent(), sceneParts(scene()).ui.get());
}

TEST_F(TutorialTest, WeaponRewardOpenedWhileStep4IsDueNeverLeadsToStep5) {
  useRealWindows({"reward"});
  startAt(4);
  scene()->rewardWeapon({.weaponId = "mace_01"});
  h.advance(500);
  playerStats.statistic.tutorial_step = 5;
  opened.tutorialSteps.clear();
  ASSERT_TRUE(h.tap("rewardClaim"));
  h.advance(500);
  EXPECT_FALSE(asked(opened.tutorialSteps, 5));
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 5);
}

TEST_F(TutorialTest, Step5AfterTheWeaponClaimLiftsTheSixthCardAndItsTapEquips) {
  useRealWindows({"reward"});
  startAt(5);
  scene()->rewardWeapon({.weaponId = "mace_01"});
  h.advance(500);
  ASSERT_TRUE(h.tap("rewardClaim"));
  h.advance(uiWindowBase::kMinAppearMs);  // the reward window has been gone a moment
  ASSERT_EQ(tutorial.shownStep(), 5);
  auto* col = dynamic_cast<uiScreenCollection*>(scene()->panel("collection"));
  ASSERT_NE(col, nullptr);
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "collection");
  EXPECT_EQ(col->y, collapsedTop());
  auto* card = col->cards[5].get();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->wepId, "mace_01");
  EXPECT_EQ(card->parent(), tutorial.g.get());
  // The list moved up by one card.
  auto* list = col->holder();
  EXPECT_NEAR(list->contentPosition().y, list->limits().yMax - col->cards[4]->height(), 1);

  tapOn(card);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 6);
  EXPECT_EQ(playerStats.currentWeapon, "mace_01") << "the same tap took the weapon in hand";
  EXPECT_EQ(card->parent(), list->content());
}

TEST_F(TutorialTest, Step6LiftsTheFirstSlotRowAndItsTapOpensTheSlotChoice) {
  startAt(6);
  // Zone 4 is where the row of the first weapon slot unlocks.
  mngLevel.changeLevel(4);
  scene()->showTutorialStep(6);
  h.advance(60);
  ASSERT_EQ(tutorial.shownStep(), 6);
  auto* up = dynamic_cast<uiScreenUpgrade*>(scene()->panel("upgrade"));
  ASSERT_NE(up, nullptr);
  // Tests the locks again while the row is lifted; the row must still hang in the tutorial group
  // afterwards.
  up->checkForUnlcoks();
  auto* row = up->tabs[1].get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->id, "weapSlot_1");
  EXPECT_EQ(row->parent(), tutorial.g.get());
  auto* list = up->holder();
  EXPECT_NEAR(list->contentPosition().y, list->limits().yMax - row->metrics().rowH, 1);
  // The zone is compared with the icon of the row, not with a buy button as in step 3.
  const auto zone = tutorial.tapZone->contentBounds(), icon = row->iconBg->contentBounds();
  EXPECT_NEAR((zone.xMin + zone.xMax) / 2, (icon.xMin + icon.xMax) / 2, 1);

  tapOn(tutorial.tapZone.get());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 7);
  EXPECT_NE(up->wSlotSelect.get(), nullptr) << "the same tap opened the slot choice";
}

TEST_F(TutorialTest, Step7At60GemsBuysTheFirstChestAndTheTutorialIsOver) {
  startAt(7);
  resources.set("gems", 60);
  scene()->updateRes();
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "shop");
  h.advance(60);
  ASSERT_EQ(tutorial.shownStep(), 7);
  auto* shop = dynamic_cast<uiScreenShop*>(scene()->panel("shop"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->y, collapsedTop());
  auto* item = shop->items[0].get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->parent(), tutorial.g.get());
  auto* list = shop->holder();
  EXPECT_NEAR(list->contentPosition().y, list->limits().yMax - 0.2f * item->cardHeight(), 1);

  ASSERT_NE(item->buttonBuy.get(), nullptr);
  tapOn(item->buttonBuy.get());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 8);
  EXPECT_LT(resources.get("gems"), 60) << "the same tap bought the chest";
  EXPECT_TRUE(std::any_of(opened.windows.begin(), opened.windows.end(),
                          [](const std::string& w) { return w.rfind("chest", 0) == 0; }));

  // Over for good: no trigger shows anything any more.
  resources.set("gold", 1000);
  resources.set("gems", 1000);
  for (int n = 1; n <= 8; ++n) scene()->showTutorialStep(n);
  scene()->updateRes();
  h.advance(200);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_FALSE(tutorial.inProgressToShow);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 8);
}

// Step 7 is the purchase: a tap on the chest's picture, its name or its rarity dots
// buys nothing and leaves the step up; its zone is the price button, whose tap buys.
TEST_F(TutorialTest, Step7EndsOnlyWithThePurchase) {
  startAt(7);
  resources.set("gems", 60);
  scene()->updateRes();
  h.advance(60);
  ASSERT_EQ(tutorial.shownStep(), 7);
  auto* shop = dynamic_cast<uiScreenShop*>(scene()->panel("shop"));
  ASSERT_NE(shop, nullptr);
  auto* card = dynamic_cast<uiShopCard*>(shop->items[0].get());
  ASSERT_NE(card, nullptr);
  const auto zone = tutorial.tapZone->contentBounds(), price = card->buttonBuy->contentBounds();
  for (float d : {zone.xMin - price.xMin, zone.xMax - price.xMax, zone.yMin - price.yMin, zone.yMax - price.yMax})
    EXPECT_NEAR(d, 0, 1) << "the zone is the price button";
  const std::vector<const engine::DisplayObject*> parts = {card->findByName("shopIcon_chest_01"), card->txtName.get(),
                                                          card->qDotMin.get()};
  for (const auto* part : parts) {
    ASSERT_NE(part, nullptr);
    tapOn(part);
    h.advance(50);
    EXPECT_EQ(tutorial.shownStep(), 7);
    EXPECT_EQ(playerStats.statistic.tutorial_step, 7);
    EXPECT_EQ(resources.get("gems"), 60);
    EXPECT_TRUE(opened.windows.empty());
  }
  tapOn(card->buttonBuy.get());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 8);
  EXPECT_EQ(resources.get("gems"), 0);
  EXPECT_EQ(opened.windows, std::vector<std::string>{"chest chest_01"});
}

TEST_F(TutorialTest, RequestsThatAreNotDueOrComeWhileAStepIsUpAreIgnored) {
  startToStep1();
  // Step 1 is on screen already and the others are not due, so neither the shown step nor the
  // counter may move.
  for (int n : {1, 2, 3, 7}) scene()->showTutorialStep(n);
  h.advance(100);
  EXPECT_EQ(tutorial.shownStep(), 1);
  EXPECT_EQ(playerStats.statistic.tutorial_step, 1);
  // This tap ends step 1 and makes step 2 due; the request for step 3 then comes one step too
  // early.
  h.tap(207, 300);
  scene()->showTutorialStep(3);
  h.advance(100);
  EXPECT_FALSE(tutorial.isShown());
  EXPECT_EQ(playerStats.statistic.tutorial_step, 2);
}

// A save code with the tutorial at `step` and 30 gold, imported through its window.
void importWithTutorialAt(engine::Headless& h, GScene* scene, int step) {
  auto win = uiWindowExportImport::create({.parent = scene});
  // The code of the running game is parsed into a snapshot and two fields are changed in it, so
  // the rest of the import stays a normal save.
  win->testCode(mngPlayerData.getString());
  // A failed assertion in a helper returns from the helper alone; the calling test goes on with
  // its own checks.
  ASSERT_TRUE(win->snapshot.has_value());
  win->snapshot->ps_st_tutorial_step = step;
  win->snapshot->cr_gold = 30;
  h.advance(uiWindowBase::kMinAppearMs);
  ASSERT_TRUE(h.tap("importBtn"));
  // Leaves time for the import to finish; both callers then check that the game scene is the
  // current one.
  h.advance(3000);
}

TEST_F(TutorialTest, ImportedCodeAtStep8ShowsNothing) {
  startToStep1();
  importWithTutorialAt(h, scene(), 8);
  ASSERT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_EQ(playerStats.statistic.tutorial_step, 8);
  // A refresh and a kill are the two events that bring up steps elsewhere in these tests.
  scene()->updateRes();
  killMonster();
  h.advance(200);
  EXPECT_FALSE(tutorial.isShown());
}

TEST_F(TutorialTest, ImportedCodeAtStep3ShowsStep3AtTheNextRefresh) {
  startToStep1();
  importWithTutorialAt(h, scene(), 3);
  ASSERT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_EQ(playerStats.statistic.tutorial_step, 3);
  // The step may already be up when the scene comes back. The 30 imported gold cover the 28
  // needed, so otherwise one refresh is enough.
  if (!tutorial.isShown()) {
    scene()->updateRes();
    h.advance(60);
  }
  ASSERT_EQ(tutorial.shownStep(), 3);
  auto* up = dynamic_cast<uiScreenUpgrade*>(scene()->panel("upgrade"));
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->tabs[0]->parent(), tutorial.g.get());
}

}  // namespace
