#include <set>

#include "engine/core/display.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "src/model/mngAchievements.h"
#include "src/model/tables.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiCollectionCard.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/upperText.h"
#include "src/windows/chestLoot.h"
#include "src/windows/uiWindowOpenChest.h"
#include "testOutput.h"

namespace {

// The weapon ids of a chest's loot, all tiers together.
std::set<std::string> lootOf(const std::string& chestId) {
  // A set, so a weapon listed in two tiers counts once.
  std::set<std::string> ids;
  for (const auto& t : chestTiers(chestId))
    for (const auto& e : t.rows) ids.insert(std::string(e.name));
  return ids;
}

// A missing achievement gives -1 both before and after an opening, so a check for one more than
// before fails (-1 against 0) instead of passing by accident.
double chestOpener() {
  const auto* a = mngAchievements.getAchievementInfo("chest_opener");
  return a ? a->currentProgress : -1;
}

// Null, removed and hidden all count as not shown. Only the object's own flag is read, not that of
// its parents.
bool shown(const engine::DisplayObject* o) { return o && !o->isGone() && o->isVisible; }

}  // namespace

TEST(ChestLoot, WeightedPickTakesTheFirstRunningSumThatReachesR) {
  const std::vector<double> w{0.82, 0.18};
  // The running sums are 0.86, 0.96, 0.99 and 1.00: r = 0.955 stops at index 1, 0.961 is past 0.96
  // and stops at index 2, and 0.995 needs the last entry.
  const std::vector<double> four{0.86, 0.10, 0.03, 0.01};
  const std::vector<double> zeroFirst{0, 1};
  struct Case {
    const std::vector<double>* weights;
    double r;
    int want;
  } cases[] = {
      {&w, 0, 0},          {&w, 0.5, 0},      {&w, 0.82, 0},     {&w, 0.8201, 1},     {&w, 0.9999, 1},
      {&four, 0.955, 1},   {&four, 0.961, 2}, {&four, 0.99, 2},  {&four, 0.9950, 3},
      // r just above the sum (rounding) still gives an entry.
      {&four, 1.0000001, 3},
      // A weight of nothing is still taken at r = 0, by the rule of the running sum.
      {&zeroFirst, 0, 0},  {&zeroFirst, 0.01, 1},
  };
  for (const auto& c : cases) EXPECT_EQ(weightedPick(*c.weights, c.r), c.want) << "r=" << c.r;
  // With no weights there is no index to give, so the answer is -1.
  EXPECT_EQ(weightedPick(std::vector<double>{}, 0), -1);
}

TEST(ChestLoot, EachChestGivesOnlyItsOwnRarities) {
  // The fixed seed makes the 3000 rolls repeatable.
  seedRandom(3);
  struct Case {
    std::string chest;
    std::set<std::string> rarities;
  } cases[] = {
      {"chest_01", {"common", "uncommon"}},
      {"chest_02", {"rare", "epic"}},
      {"chest_03", {"epic", "legendary"}},
  };
  for (const auto& c : cases) {
    const auto loot = lootOf(c.chest);
    ASSERT_FALSE(loot.empty()) << c.chest;
    std::set<std::string> seen;
    for (int i = 0; i < 3000; ++i) {
      const std::string id = rollChest(c.chest);
      ASSERT_TRUE(loot.count(id)) << c.chest << " gave " << id;
      const auto* def = getWeaponDef(id);
      // Stops the test here on an unknown id, because the next check reads through the pointer.
      ASSERT_NE(def, nullptr) << id;
      EXPECT_TRUE(c.rarities.count(std::string(def->rarity))) << c.chest << " gave " << id << " " << def->rarity;
      seen.insert(std::string(def->rarity));
    }
    // Equality also catches a rarity that never came up. Even a tier with a chance of 1 in 20 is
    // due about 150 times in 3000 rolls.
    EXPECT_EQ(seen, c.rarities) << c.chest << ": both tiers come up";
  }
  EXPECT_EQ(chestTiers("chest_00").size(), 4u);
  EXPECT_TRUE(rollChest("chest_99").empty());
}

TEST(ChestLoot, SecondTierOfTheBestChestComesUpAboutOneInTwenty) {
  seedRandom(11);
  const auto tiers = chestTiers("chest_03");
  // Must hold before tiers[1] is read below.
  ASSERT_EQ(tiers.size(), 2u);
  std::set<std::string> second;
  for (const auto& e : tiers[1].rows) second.insert(std::string(e.name));
  int hits = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) hits += second.count(rollChest("chest_03")) ? 1 : 0;
  // About 1000 hits are due in 20000 rolls and 800 to 1200 pass. The standard deviation is near 31
  // hits, so the bounds leave wide room for chance.
  EXPECT_NEAR(hits / double(n), 0.05, 0.01);
}

class ChestWindowTest : public GameTest {
 protected:
  std::shared_ptr<uiWindowOpenChest> open(const std::string& id, double price) {
    const std::string img = "ui_icon_chest_" + id.substr(id.size() - 1);
    auto w = uiWindowOpenChest::create(sceneParts(scene()).ui.get(), {.id = id, .chestImg = img, .price = price});
    h.advance(uiWindowBase::kMinAppearMs);  // a window takes no touch while it appears
    return w;
  }
  // Quick taps on the dim layer, 100 ms apart.
  void tapChest(int n) {
    for (int i = 0; i < n; ++i) {
      h.tap("chestDim");
      h.advance(100);
    }
  }
  // The flash and the card's drop.
  void waitForCard() { h.advance(1400); }
  bool hasAlert(const std::string& id) {
    auto* b = sceneParts(scene()).sd.uiMainButtons.get();
    return b && b->alerts.count(id) && b->alerts[id].get();
  }
};

TEST_F(ChestWindowTest, WeaponIsGrantedAndSavedBeforeAnyTap) {
  startToGame();
  const double counted = chestOpener();
  const size_t owned = playerStats.playerInventory.size();
  auto win = open("chest_01", 60);
  ASSERT_FALSE(win->currentItem.empty());
  EXPECT_EQ(playerStats.getWeaponLevel(win->currentItem), 1);
  // Together with level 1 this says that a new entry was added, not that an owned weapon went up.
  EXPECT_EQ(playerStats.playerInventory.size(), owned + 1);
  EXPECT_EQ(chestOpener(), counted + 1);
  EXPECT_TRUE(win->closed);
  EXPECT_FALSE(shown(win->card.get()));
  EXPECT_FALSE(shown(win->buttonOpen.get()));
  EXPECT_FALSE(shown(win->buttonClose.get()));
  EXPECT_TRUE(shown(win->txtTapToOpen.get()));
  // Leave the game without a tap and without its own save: the weapon is still there.
  const std::string id = win->currentItem;
  reenter(false);
  EXPECT_EQ(playerStats.getWeaponLevel(id), 1);
}

TEST_F(ChestWindowTest, TwelveQuickTapsOpenAndAPauseStartsTheCountAgain) {
  startToGame();
  auto win = open("chest_01", 60);
  tapChest(11);
  EXPECT_EQ(win->numberOfTaps, 11);
  EXPECT_TRUE(win->closed);
  // The eleven taps must not carry over, or the first tap of the next series would be the twelfth
  // and open the chest.
  h.advance(1600);
  EXPECT_EQ(win->numberOfTaps, 0) << "the return after a pause restarts the series";
  tapChest(11);
  EXPECT_TRUE(win->closed) << "eleven taps of a new series do not open it";
  tapChest(1);
  EXPECT_FALSE(win->closed);
  // The chest picture goes with the twelfth tap, while the card and the close button come only
  // after the wait below.
  EXPECT_FALSE(shown(win->chest.get()));
  EXPECT_FALSE(shown(win->buttonClose.get())) << "no button before the card has landed";
  waitForCard();
  EXPECT_TRUE(shown(win->card.get()));
  EXPECT_EQ(win->card->wepId, win->currentItem);
  EXPECT_TRUE(win->card->enabled);
  EXPECT_TRUE(shown(win->txtInfo.get()));
  EXPECT_TRUE(shown(win->buttonClose.get()));
  // Taps after the opening change nothing.
  const auto item = win->currentItem;
  tapChest(12);
  EXPECT_FALSE(win->closed);
  EXPECT_EQ(win->currentItem, item);
}

TEST_F(ChestWindowTest, ResultLineSaysUpgradedThenNew) {
  startToGame();
  const auto loot = lootOf("chest_01");
  // With the whole loot owned at level 1, whichever weapon is rolled has to go to level 2.
  for (const auto& id : loot)
    if (playerStats.getWeaponLevel(id) == 0) playerStats.upgradeWeaponLevel(id);
  // Adding the difference leaves exactly 60 whatever was there: 25 gems get 35 more, 100 gems get
  // -40.
  resources.add("gems", 60 - resources.get("gems"));
  auto win = open("chest_01", 60);
  EXPECT_EQ(playerStats.getWeaponLevel(win->currentItem), 2);
  // The text is set while the chest is still shut, so it can be read before any tap.
  EXPECT_EQ(win->txtInfo->text(), upperText(lang.getString("weapon_upg")) + "!");
  tapChest(12);
  waitForCard();
  ASSERT_TRUE(shown(win->buttonOpen.get())) << "60 gems buy another chest_01";
  // None of the loot owned any more: the next grant is a new weapon.
  std::erase_if(playerStats.playerInventory, [&](const auto& e) { return loot.count(e.id) > 0; });
  // The same window is used again: it takes the 60 gems, grants the next weapon and goes back to a
  // shut chest that needs twelve new taps.
  h.tap("chestOpenMore");
  EXPECT_EQ(resources.get("gems"), 0);
  EXPECT_TRUE(win->closed);
  EXPECT_FALSE(shown(win->txtInfo.get()));
  EXPECT_FALSE(shown(win->buttonOpen.get()));
  EXPECT_EQ(win->txtInfo->text(), upperText(lang.getString("new_weapon")) + "!");
  EXPECT_EQ(playerStats.getWeaponLevel(win->currentItem), 1);
  tapChest(12);
  waitForCard();
  EXPECT_FALSE(shown(win->buttonOpen.get())) << "0 gems: no further opening";
  EXPECT_TRUE(shown(win->buttonClose.get()));
}

TEST_F(ChestWindowTest, FreeChestNeverOffersAnotherAndCloseMarksTheCollection) {
  startToGame();
  resources.add("gems", 1e12);
  const double counted = chestOpener();
  // The price is about ten times the gems added above, so the offer stays out of reach even for a
  // rich player.
  auto win = open("chest_00", 9999999999999);
  EXPECT_EQ(chestOpener(), counted + 1) << "the free chest counts too";
  tapChest(12);
  waitForCard();
  EXPECT_FALSE(shown(win->buttonOpen.get()));
  ASSERT_TRUE(shown(win->buttonClose.get()));
  // The alert comes from closing the window, not from the grant, which has already happened here.
  EXPECT_FALSE(hasAlert("collection"));
  h.tap("chestClose");
  EXPECT_TRUE(win->isGone());
  EXPECT_TRUE(hasAlert("collection"));
  h.advance(200);
}

// Pictures of the shut and the opened chest in two languages, to look at.
TEST_F(ChestWindowTest, PicturesInEnglishAndRussian) {
  startToGame();
  for (const std::string code : {"en", "ru"}) {
    lang.setLanguage(code);
    // Exactly the price, so the offer of another chest is in the last picture.
    resources.add("gems", 200 - resources.get("gems"));
    auto win = open("chest_02", 200);
    h.advance(100);
    EXPECT_TRUE(h.screenshot(testOutput::shot("shop_chest_closed_" + code + ".png")));
    tapChest(3);
    EXPECT_TRUE(h.screenshot(testOutput::shot("shop_chest_hit_" + code + ".png")));
    // These nine complete the twelve, as the screenshot after the first three does not end the
    // series.
    tapChest(9);
    h.advance(250);
    EXPECT_TRUE(h.screenshot(testOutput::shot("shop_chest_flash_" + code + ".png")));
    waitForCard();
    EXPECT_TRUE(h.screenshot(testOutput::shot("shop_chest_open_" + code + ".png")));
    EXPECT_TRUE(shown(win->buttonOpen.get()));
    h.tap("chestClose");
    EXPECT_TRUE(win->isGone());
  }
  // The language is shared by all tests in the process, so it is put back.
  lang.setLanguage("en");
}
