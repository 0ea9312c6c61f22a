#include "gameFixture.h"
#include "engine/core/contentArea.h"
#include "engine/services/ads.h"
#include "libs/lang.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngQuests.h"
#include "src/screens/uiScreenShop.h"
#include "src/screens/uiShopCard.h"
#include "src/screens/uiShopFreeChest.h"
#include "src/ui/uiBuffsIndicator.h"
#include "src/ui/upperText.h"
#include "src/windows/uiWindowOpenChest.h"
#include "testOutput.h"

namespace {

// Null counts as not shown. The parents are not asked, so this tells which part of a card is
// switched on, not whether the card is in view.
bool shown(const engine::DisplayObject* o) { return o && !o->isGone() && o->isVisible; }

// A service that never has an advert ready and writes down what it is asked to show.
class NoAdverts : public engine::AdsService {
 public:
  // The list belongs to the test, which gives the service away to setAds() and reads the list
  // afterwards; it has to be set before the first show().
  std::vector<std::string>* shows = nullptr;
  void init(const std::string&, bool, engine::AdListener) override {}
  void setPersonalizedAds(bool) override {}
  void setHasUserConsent(bool) override {}
  void load(const std::string&) override {}
  bool isLoaded(const std::string&) const override { return false; }
  void show(const std::string& id) override { shows->push_back(id); }
};

}  // namespace

class ShopPanelTest : public GameTest {
 protected:
  // Opens the shop collapsed, which is why tapBuy() has to scroll to the lower rows. The result is
  // null if the panel is not a uiScreenShop.
  uiScreenShop* openShop() {
    scene()->showScreen("shop", false, true);
    h.advance(50);
    return dynamic_cast<uiScreenShop*>(scene()->panel("shop"));
  }
  // The index is the row in table order: 0 to 2 are the chests, 3 is the free chest, 4 to 6 are
  // the potions.
  uiShopCard* card(uiScreenShop* shop, size_t i) { return dynamic_cast<uiShopCard*>(shop->items.at(i).get()); }
  uiShopFreeChest* freeChest(uiScreenShop* shop) { return dynamic_cast<uiShopFreeChest*>(shop->items.at(3).get()); }
  // Reaches the wanted amount by adding the difference: with 59 held and 60 wanted it adds 1, and
  // with less wanted it adds a negative number.
  void setGems(double g) { resources.add("gems", g - resources.get("gems")); }
  // A tap on a card's buy button, through the touch path.
  void tapBuy(uiShopItem* item) {
    auto* b = item->buttonBuy.get();
    ASSERT_NE(b, nullptr);
    // The lower rows lie below the collapsed panel's list: scroll them into view.
    if (auto* list = dynamic_cast<engine::ScrollView*>(scene()->panel("shop")->holder())) {
      // The list moves by a negative offset to show lower rows: an item at y = 400 gives 150 - 400
      // = -250, which brings it to 150. An item at y = 100 would give 50, and the cap of 4 keeps
      // the list from being pulled down past its top.
      list->scrollToPosition(0, std::min(4.f, 150 - item->y), 0);
      h.advance(50);
    }
    // Worked out after the scroll, since the button has moved with the list.
    const auto p = b->parent()->localToContent(b->x, b->y);
    h.tap(p.x, p.y);
    h.advance(50);
  }
  // -1 means that quest 7 is not among the current quests, which keeps it apart from a progress of
  // 0.
  double quest7() {
    for (const auto& q : mngQuests.quests)
      if (q.id == 7) return q.progress;
    return -1;
  }
};

TEST_F(ShopPanelTest, RowsInTableOrderAndThreeRowsOfLayout) {
  startToGame();
  auto* shop = openShop();
  ASSERT_NE(shop, nullptr);
  ASSERT_EQ(shop->items.size(), 7u);
  const char* ids[] = {"chest_01", "chest_02", "chest_03", "chest_00", "buff_dmg", "buff_gold", "buff_exp"};
  for (size_t i = 0; i < 7; ++i) {
    ASSERT_NE(shop->items[i].get(), nullptr);
    EXPECT_EQ(shop->items[i]->id, ids[i]);
    EXPECT_EQ(shop->items[i]->numId, int(i + 1));
  }
  // The tutorial points at the first item: the cheapest chest.
  EXPECT_NE(card(shop, 0), nullptr);
  EXPECT_NE(freeChest(shop), nullptr);
  // Three chests side by side, then the strip, then the three potions.
  auto y = [&](size_t i) { return shop->items[i]->y; };
  EXPECT_EQ(y(0), y(1));
  EXPECT_EQ(y(1), y(2));
  EXPECT_GT(y(3), y(2));
  EXPECT_GT(y(4), y(3));
  EXPECT_EQ(y(4), y(5));
  EXPECT_EQ(y(5), y(6));
  EXPECT_LT(shop->items[0]->x, shop->items[1]->x);
  EXPECT_LT(shop->items[1]->x, shop->items[2]->x);
  const float L = engine::contentArea().width - 12;
  // These are the last cards of the chest row and of the potion row, so the two stand for both
  // rows; the half unit allows for rounding.
  for (size_t i : {2u, 6u}) {
    const auto b = shop->items[i]->contentBounds();
    const auto list = shop->holder()->contentBounds();
    EXPECT_LE(b.xMax, list.xMax + 0.5f) << "card " << i << " inside the list " << L;
  }
}

TEST_F(ShopPanelTest, GemsDecideWhatCanBeBought) {
  startToGame();
  // Quest 7 in the first slot, so that its count shows.
  mngQuests.quests[0] = {.id = 7, .progress = 0, .timeReset = engine::clock().wallSeconds() + 100000, .progress_max = 50, .name = "quest_name_7", .info = "quest_info_7"};
  // One gem short of the 60 that the cheapest chest costs.
  setGems(59);
  auto* shop = openShop();
  ASSERT_NE(shop, nullptr);
  EXPECT_FALSE(card(shop, 0)->buttonBuy->enabled);
  const double q = quest7();
  tapBuy(card(shop, 0));
  EXPECT_TRUE(opened.windows.empty()) << "a greyed button opens nothing";
  EXPECT_EQ(resources.get("gems"), 59);
  EXPECT_EQ(quest7(), q);

  setGems(60);
  // The shop is already open, so its cards have to be told to compare their prices with the new
  // amount.
  scene()->updateRes();
  EXPECT_TRUE(card(shop, 0)->buttonBuy->enabled);
  EXPECT_FALSE(card(shop, 1)->buttonBuy->enabled);
  tapBuy(card(shop, 0));
  ASSERT_EQ(opened.windows.size(), 1u);
  EXPECT_EQ(opened.windows[0], "chest chest_01");
  EXPECT_EQ(quest7(), q + 1);
  EXPECT_EQ(resources.get("gems"), 0);
  // 60 - 60 leaves nothing, so every card with a price turns grey. Index 3 is left out because the
  // free chest is not paid for in gems.
  for (size_t i : {0u, 1u, 2u, 4u, 5u, 6u}) EXPECT_FALSE(card(shop, i)->buttonBuy->enabled) << i;
}

TEST_F(ShopPanelTest, ChestRequestCarriesImageAndPrice) {
  startToGame();
  std::vector<ChestOpenRequest> requests;
  std::vector<double> paid;
  windowRegistry()["openChest"] = [&](const WindowRequest& w) -> std::shared_ptr<engine::DisplayObject> {
    EXPECT_EQ(w.parent, sceneParts(scene()).ui.get());
    const ChestOpenRequest& r = w.chest;
    requests.push_back(r);
    // The shop leaves the paying to the window.
    const double before = resources.get("gems");
    EXPECT_TRUE(r.pay);
    if (!r.pay) return nullptr;
    r.pay();
    paid.push_back(before - resources.get("gems"));
    return nullptr;
  };
  setGems(1260);
  auto* shop = openShop();
  for (size_t i : {0u, 1u, 2u}) tapBuy(card(shop, i));
  ASSERT_EQ(requests.size(), 3u);
  const struct {
    const char* id;
    const char* img;
    double price;
  } want[] = {{"chest_01", "ui_icon_chest_1", 60}, {"chest_02", "ui_icon_chest_2", 200},
              {"chest_03", "ui_icon_chest_3", 1000}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(requests[i].id, want[i].id);
    EXPECT_EQ(requests[i].chestImg, want[i].img);
    EXPECT_EQ(requests[i].price, want[i].price);
    EXPECT_EQ(paid.at(i), want[i].price);
  }
  EXPECT_EQ(resources.get("gems"), 0);
}

TEST_F(ShopPanelTest, PotionStaysBoughtUntilRebirth) {
  startToGame();
  setGems(75);
  auto* shop = openShop();
  auto* dmg = card(shop, 4);
  ASSERT_TRUE(dmg && dmg->isPotion());
  EXPECT_FALSE(shown(dmg->checkMark.get()));
  tapBuy(dmg);
  EXPECT_EQ(playerStats.buffs.dmg, 1);
  EXPECT_EQ(resources.get("gems"), 0);
  EXPECT_TRUE(shown(dmg->checkMark.get()));
  EXPECT_FALSE(shown(dmg->buttonBuy.get()));
  auto* ind = sceneParts(scene()).sd.uiBuffsIndicator.get();
  ASSERT_NE(ind, nullptr);
  EXPECT_TRUE(shown(ind->icons.dmg.get())) << "the indicator shows the potion";
  EXPECT_FALSE(card(shop, 5)->buttonBuy->enabled);
  EXPECT_FALSE(card(shop, 6)->buttonBuy->enabled);
  // With gems again the active potion still cannot be bought twice: its button is hidden.
  setGems(500);
  scene()->updateRes();
  const auto p = dmg->checkMark->parent()->localToContent(dmg->checkMark->x, dmg->checkMark->y);
  h.tap(p.x, p.y);
  EXPECT_EQ(resources.get("gems"), 500);
  playerStats.rebirthReset();
  scene()->updateRes();
  EXPECT_TRUE(shown(dmg->buttonBuy.get()));
  EXPECT_FALSE(shown(dmg->checkMark.get()));
  tapBuy(dmg);
  EXPECT_EQ(playerStats.buffs.dmg, 1);
  EXPECT_EQ(resources.get("gems"), 425);
}

TEST_F(ShopPanelTest, FreeChestNeedsAConnection) {
  startToGame();
  for (bool online : {true, false}) {
    internetConnection = online;
    // A due time of now means that the waiting is over, so the connection alone decides whether
    // the button works.
    playerStats.statistic.freeChsetTime = engine::clock().wallSeconds();
    // Going to another panel first makes the shop open again under the new flag; in the second
    // pass it would otherwise still be open from the first.
    scene()->showScreen("upgrade", false, true);
    auto* shop = openShop();
    auto* row = freeChest(shop);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->buttonBuy->label->text(), upperText(lang.getString("watch")));
    EXPECT_TRUE(shown(row->buttonBuy->label.get()));
    EXPECT_FALSE(shown(row->time.get()));
    EXPECT_EQ(row->buttonBuy->enabled, online);
    EXPECT_EQ(row->allowToWatch, online);
  }
  internetConnection = false;
}

TEST_F(ShopPanelTest, FreeChestCountsDownAfterItWasGranted) {
  startToGame();
  internetConnection = true;
  engine::platform().simulator = true;
  playerStats.statistic.freeChsetTime = engine::clock().wallSeconds();
  auto* shop = openShop();
  auto* row = freeChest(shop);
  ASSERT_TRUE(row->allowToWatch);
  tapBuy(row);
  h.advance(100);
  ASSERT_EQ(opened.windows.size(), 1u);
  EXPECT_EQ(opened.windows[0], "chest chest_00");
  // freeChsetTime holds the moment the next chest is due, not the moment of the last one: a grant
  // moves it 10800 seconds, or three hours, ahead.
  const int64_t due = playerStats.statistic.freeChsetTime;
  EXPECT_NEAR(double(due - engine::clock().wallSeconds()), 10800, 1);
  // Back to the second of the grant, where three whole hours remain.
  engine::clock().setWallSeconds(due - 10800);
  row->update();
  EXPECT_TRUE(shown(row->time.get()));
  EXPECT_EQ(row->time->text(), "03:00:00");
  EXPECT_FALSE(shown(row->buttonBuy->label.get()));
  EXPECT_FALSE(row->allowToWatch);
  // 2100 ms contain two whole seconds, so at most 10800 - 2 = 10798 remain.
  h.advance(2100);
  const int64_t left = due - engine::clock().wallSeconds();
  EXPECT_LE(left, 10798);
  // The scene's one-second tick refreshes the row; it may lag the clock by a second.
  const std::string shownTime = row->time->text();
  EXPECT_NE(shownTime, "03:00:00");
  EXPECT_TRUE(shownTime == getTime(double(left)) || shownTime == getTime(double(left + 1))) << shownTime;
  // A press during the countdown grants nothing.
  tapBuy(row);
  h.advance(100);
  EXPECT_EQ(opened.windows.size(), 1u);
  // With the clock exactly on the due time, zero seconds left already counts as ready; 1100 ms
  // give the one-second tick time to refresh the row.
  engine::clock().setWallSeconds(playerStats.statistic.freeChsetTime);
  h.advance(1100);
  EXPECT_FALSE(shown(row->time.get()));
  EXPECT_TRUE(shown(row->buttonBuy->label.get()));
  EXPECT_TRUE(row->allowToWatch);
  internetConnection = false;
}

TEST_F(ShopPanelTest, DeviceWithoutInterstitialChangesNothing) {
  startToGame();
  internetConnection = true;
  playerStats.statistic.freeChsetTime = engine::clock().wallSeconds();
  std::vector<std::string> shows;
  auto service = std::make_unique<NoAdverts>();
  service->shows = &shows;
  // Put in before the press, so that the free chest asks this service and hears that no advert is
  // loaded.
  engine::setAds(std::move(service));
  auto* shop = openShop();
  auto* row = freeChest(shop);
  ASSERT_FALSE(mngAds::isLoaded_i());
  tapBuy(row);
  h.advance(600);
  EXPECT_TRUE(opened.windows.empty());
  EXPECT_FALSE(mngAds::allowRewards);
  EXPECT_TRUE(row->allowToWatch);
  EXPECT_TRUE(row->buttonBuy->enabled);
  // The press gets as far as noting which reward is wanted, but no advert is shown, so the reward
  // is not allowed and the row stays ready for another try.
  EXPECT_EQ(mngAds::rewardType, "chest");
  EXPECT_TRUE(shows.empty());
  internetConnection = false;
}

TEST_F(ShopPanelTest, WatchButtonKeepsAMovingTouch) {
  startToGame();
  internetConnection = true;
  engine::platform().simulator = true;
  playerStats.statistic.freeChsetTime = engine::clock().wallSeconds();
  auto* shop = openShop();
  auto* b = freeChest(shop)->buttonBuy.get();
  const auto p = b->parent()->localToContent(b->x, b->y);
  h.touchBegan(p.x, p.y);
  // A move of 30 units inside a scrolling list could be taken for a drag. The button keeps the
  // touch, so letting go still counts as a press.
  h.touchMoved(p.x, p.y - 30);
  h.touchEnded(p.x, p.y - 30);
  h.advance(100);
  EXPECT_EQ(opened.windows.size(), 1u) << "the list did not take the touch";
  internetConnection = false;
}

// Pictures of the panel in two languages, to look at; the rows must fit either way.
TEST_F(ShopPanelTest, PicturesInEnglishAndRussian) {
  startToGame();
  internetConnection = true;
  // 100 gems pay for the 60-gem chest and the potions but not for the chests at 200 and 1000, and
  // one potion is already active, so the pictures show enabled, grey and bought cards together.
  setGems(100);
  playerStats.buffs.gold = 1;
  for (const std::string code : {"en", "ru"}) {
    lang.setLanguage(code);
    // In English the free chest is ready and in Russian it has 4000 seconds to go, so the pictures
    // show both states of its strip.
    playerStats.statistic.freeChsetTime = engine::clock().wallSeconds() + (code == "en" ? 0 : 4000);
    scene()->showScreen("upgrade", false, true);
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    h.advance(100);
    EXPECT_TRUE(h.screenshot(testOutput::shot("shop_panel_" + code + ".png")));
    shop->holder()->scrollTo("bottom", 0);
    h.advance(100);
    EXPECT_TRUE(h.screenshot(testOutput::shot("shop_panel_bottom_" + code + ".png")));
    for (auto& item : shop->items) {
      auto* c = dynamic_cast<uiShopCard*>(item.get());
      // The free-chest strip is not a card and has no such name to measure.
      if (!c) continue;
      EXPECT_LE(c->txtName->width(), 0.8f * c->cardWidth()) << code << " " << c->id;
    }
  }
  lang.setLanguage("en");
  internetConnection = false;
}

// The real chest window from the shop: it spends the gems as it grants the weapon,
// so with exactly the price it offers no second opening.
TEST_F(ShopPanelTest, BoughtChestOpensTheRealWindow) {
  startToGame();
  resetScreenRegistry();
  resetWindowRegistry();
  setGems(60);
  auto* shop = openShop();
  const size_t owned = playerStats.playerInventory.size();
  tapBuy(card(shop, 0));
  auto* win = dynamic_cast<uiWindowOpenChest*>(sceneParts(scene()).ui->findByName("chestDim")->parent());
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(win->id, "chest_01");
  EXPECT_EQ(win->price, 60);
  EXPECT_EQ(resources.get("gems"), 0);
  EXPECT_GE(playerStats.getWeaponLevel(win->currentItem), 1);
  EXPECT_GE(playerStats.playerInventory.size(), owned);
  h.advance(uiWindowBase::kMinAppearMs);
  for (int i = 0; i < 12; ++i) {
    h.tap("chestDim");
    h.advance(100);
  }
  h.advance(1400);
  EXPECT_TRUE(shown(win->buttonClose.get()));
  EXPECT_FALSE(shown(win->buttonOpen.get()));
  h.tap("chestClose");
  EXPECT_EQ(sceneParts(scene()).ui->findByName("chestDim"), nullptr);
}
