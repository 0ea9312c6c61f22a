#include <algorithm>
#include <set>

#include "gameFixture.h"
#include "libs/lang.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/gameGlobals.h"
#include "src/model/tables.h"
#include "src/screens/uiCollectionBigCard.h"
#include "src/screens/uiScreenCollection.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/weaponBonusLine.h"
#include "testOutput.h"

namespace {

class CollectionPanelTest : public GameTest {
 protected:
  uiScreenCollection* panel() const { return dynamic_cast<uiScreenCollection*>(scene()->panel("collection")); }
  uiScreenBigCollectionCard* bigCard() const {
    auto it = sceneParts(scene()).screens.find("colCard");
    return it == sceneParts(scene()).screens.end() ? nullptr : dynamic_cast<uiScreenBigCollectionCard*>(it->second.get());
  }
  uiScreenCollection* open(std::optional<bool> expand = std::nullopt) {
    scene()->showScreen("collection", expand, true);
    h.advance(50);
    return panel();
  }
  // A real tap on the middle of a card.
  void tapCard(uiScreenCollection* p, const std::string& id) {
    auto* card = p->cardOf(id);
    ASSERT_NE(card, nullptr) << id;
    const auto at = card->parent()->localToContent(card->x, card->y);
    ASSERT_TRUE(h.tap(at.x, at.y)) << id;
  }
  static std::set<std::string> enabledIds(const uiScreenCollection& p) {
    std::set<std::string> out;
    for (const auto& c : p.cards)
      if (c.get() && c->enabled) out.insert(c->wepId);
    return out;
  }
  static std::set<std::string> inventoryIds() {
    std::set<std::string> out;
    for (const auto& e : playerStats.playerInventory) out.insert(e.id);
    return out;
  }
};

}  // namespace

TEST_F(CollectionPanelTest, FreshPanelMarksOnlyTheStartingWeapon) {
  startToGame();
  auto* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible);
  ASSERT_EQ(p->cards.size(), weaponTable().size());
  ASSERT_EQ(p->cards.size(), 22u);
  // Every weapon once, in the fixed order; the tutorial points at the sixth.
  std::set<std::string> seen;
  for (size_t k = 0; k < p->cards.size(); ++k) {
    ASSERT_NE(p->cards[k].get(), nullptr);
    EXPECT_EQ(p->cards[k]->wepId, uiScreenCollection::initialOrder()[k]);
    EXPECT_NE(getWeaponDef(p->cards[k]->wepId), nullptr);
    seen.insert(p->cards[k]->wepId);
  }
  EXPECT_EQ(seen.size(), 22u);
  EXPECT_EQ(p->cards[5]->wepId, "mace_01");
  EXPECT_EQ(p->cards[0]->wepId, "quest_w_3");

  EXPECT_EQ(enabledIds(*p), std::set<std::string>{"noviceSword"});
  EXPECT_EQ(p->collectionText->text(), "1/22");
  ASSERT_NE(p->activeCard.get(), nullptr);
  EXPECT_EQ(p->activeCard->wepId, "noviceSword");
  EXPECT_FLOAT_EQ(p->border->x, p->cardOf("noviceSword")->x);
  EXPECT_FLOAT_EQ(p->border->y, p->cardOf("noviceSword")->y);
  EXPECT_EQ(p->buttonSort->id, 1);

  // Grid: three to a row, cards of 0.9 of a third of the list, rows 1.05 card heights apart.
  const float lw = p->holder()->viewWidth();
  EXPECT_FLOAT_EQ(p->cardW(), lw / 3 * 0.9f);
  EXPECT_NEAR(p->cards[0]->x, lw / 2 - 1.1f * p->cardW(), 0.01);
  EXPECT_NEAR(p->cards[2]->x, lw / 2 + 1.1f * p->cardW(), 0.01);
  EXPECT_NEAR(p->cards[3]->y - p->cards[0]->y, 1.05f * p->cardH(), 0.01);
  EXPECT_NEAR(p->cards[21]->x, p->cards[0]->x, 0.01) << "the last row holds one card, on the left";
  // The list fits between the panel's strip and the main buttons.
  const float top = std::floor(0.55f * 896 + 0.5f);
  EXPECT_NEAR(top + p->holder()->y + p->holder()->viewHeight(), uiMainButtons::top() - 2, 0.01);
}

TEST_F(CollectionPanelTest, CardTapsSwapHandAndSlots) {
  struct Case {
    const char* name;
    std::map<int, std::string> slots;  // before the tap
    const char* tapped;
    std::string hand;                       // after
    std::map<int, std::string> slotsAfter;  // after
    std::set<int> redrawn;                  // scene slot objects showing their new weapon
  };
  const Case cases[] = {
      {"own hand weapon", {{2, "polearm_18"}}, "noviceSword", "noviceSword", {{2, "polearm_18"}}, {}},
      {"weapon in slot 3", {{3, "scythe_12"}}, "scythe_12", "scythe_12", {{3, "noviceSword"}}, {3}},
      {"weapon in slots 1 and 3: the higher slot", {{1, "scythe_12"}, {3, "scythe_12"}}, "scythe_12", "scythe_12",
       {{1, "scythe_12"}, {3, "noviceSword"}}, {3}},
      {"weapon in no slot", {{2, "scythe_12"}}, "polearm_18", "polearm_18", {{2, "scythe_12"}}, {}},
  };
  startToGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const char* id : {"scythe_12", "polearm_18"})
      if (playerStats.getWeaponLevel(id) < 1) playerStats.upgradeWeaponLevel(id);
    playerStats.swapWeapon("noviceSword");
    scene()->swapWeapon("noviceSword");
    for (int s = 1; s <= MAX_WEAPON_SLOT; ++s) scene()->removeWeaponSlot(s);
    playerStats.weaponSlots = c.slots;
    for (const auto& [s, id] : c.slots) scene()->updateWeaponSlot(s, id);

    scene()->showScreen("upgrade", false, true);  // a fresh panel each case
    auto* p = open(false);
    ASSERT_NE(p, nullptr);
    tapCard(p, c.tapped);
    EXPECT_EQ(playerStats.currentWeapon, c.hand);
    EXPECT_EQ(playerStats.weaponSlots, c.slotsAfter);
    for (int s : c.redrawn) {
      auto* slot = sceneParts(scene()).sd.weaponSlots[s].get();
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->wepId, c.slotsAfter.at(s));
    }
    EXPECT_EQ(p->activeCard->wepId, c.hand);
    // The frame pops in on the tapped card and settles at full size on it.
    h.advance(16);
    EXPECT_LT(p->border->xScale, 1.0f);
    h.advance(250);
    EXPECT_FLOAT_EQ(p->border->xScale, 1.0f);
    EXPECT_FLOAT_EQ(p->border->x, p->cardOf(c.hand)->x);
    EXPECT_FLOAT_EQ(p->cardOf(c.tapped)->xScale, 1.0f);
    EXPECT_FALSE(bigCard()->isVisible) << "an owned card never opens the big card";
    EXPECT_NE(p->cardOf(c.hand)->txtInfo->text().find("IN USE"), std::string::npos);
  }
}

TEST_F(CollectionPanelTest, NotOwnedCardOpensBigCardAndItsWayToTheShop) {
  startToGame();
  ASSERT_NE(bigCard(), nullptr);
  EXPECT_FALSE(bigCard()->isVisible);
  auto* p = open();
  ASSERT_NE(p, nullptr);

  // A quest weapon: the hint, no way to the shop.
  tapCard(p, "quest_w_3");
  auto* big = bigCard();
  EXPECT_TRUE(big->isVisible);
  EXPECT_EQ(big->wepId, "quest_w_3");
  EXPECT_EQ(big->card->wepId, "quest_w_3");
  EXPECT_FALSE(big->card->enabled);
  EXPECT_EQ(big->card->txtDmg->text(), "???");
  EXPECT_TRUE(big->infoBg->isVisible);
  EXPECT_FALSE(big->buttonToShop->isVisible);
  EXPECT_EQ(playerStats.currentWeapon, "noviceSword");
  EXPECT_TRUE(p->isVisible) << "the panel stays open under the big card";
  // A tap on the dim layer closes it, once the card has appeared.
  h.advance(uiWindowBase::kMinAppearMs);
  ASSERT_TRUE(h.tap(20, 20));
  EXPECT_FALSE(big->isVisible);
  h.advance(uiWindowBase::kMinAppearMs);  // the list under it takes taps again

  // A chest weapon: the way to the shop, which replaces the collection.
  std::vector<std::string> made;
  auto inner = screenRegistry().panel;
  screenRegistry().panel = [&made, inner](const std::string& name, engine::Group* ui, float x, float y) {
    made.push_back(name);
    return inner(name, ui, x, y);
  };
  tapCard(p, "scythe_12");
  EXPECT_TRUE(big->isVisible);
  EXPECT_EQ(big->card->wepId, "scythe_12");
  EXPECT_FALSE(big->infoBg->isVisible);
  EXPECT_TRUE(big->buttonToShop->isVisible);
  h.advance(uiWindowBase::kMinAppearMs);
  ASSERT_TRUE(h.tap("bigCardToShop"));
  h.advance(50);
  EXPECT_FALSE(big->isVisible);
  EXPECT_EQ(made, std::vector<std::string>{"shop"});
  EXPECT_EQ(panel(), nullptr) << "the collection was closed for the shop";
}

TEST_F(CollectionPanelTest, SortFlagCyclesThroughEveryMode) {
  startToGame();
  // Each weapon is raised from nothing, one level per call. With the starting sword that makes six
  // owned, which the damage case relies on: cards 0 to 5 can deal damage and card 6 shows 0.
  // mace_01 gets the highest level, so it must lead the level order.
  for (auto [id, lvl] : {std::pair{"sword_05", 3}, {"axe_01", 1}, {"mace_01", 5}, {"scythe_01", 2}, {"staff_16", 1}})
    for (int i = 0; i < lvl; ++i) playerStats.upgradeWeaponLevel(id);
  playerStats.swapWeapon("axe_01");
  auto* p = open(true);
  ASSERT_NE(p, nullptr);

  // Fails as soon as an owned card follows one that is not owned: owned, owned, other passes,
  // while owned, other, owned does not.
  auto ownedFirst = [&] {
    bool sawOther = false;
    for (const auto& c : p->cards) {
      if (!c->enabled) sawOther = true;
      else if (sawOther) return false;
    }
    return true;
  };
  // Compares neighbours and lets equal ones pass, as the cards without damage at the end need: 5,
  // 3, 0, 0 is in order.
  auto nonIncreasing = [&](auto key) {
    for (size_t k = 1; k < p->cards.size(); ++k)
      if (key(*p->cards[k - 1].get()) < key(*p->cards[k].get())) return false;
    return true;
  };
  // The same walk with the operands swapped. Strings compare by character code, not by a
  // language's alphabet, and equal texts may stand in any order among themselves.
  auto ascendingText = [&](auto key) {
    for (size_t k = 1; k < p->cards.size(); ++k)
      if (key(*p->cards[k].get()) < key(*p->cards[k - 1].get())) return false;
    return true;
  };
  // The ids run 1, 2, 3, 4, 5, then wrap to 0 and return to 1.
  const int expectedNext[] = {2, 3, 4, 5, 0, 1};
  for (int press = 0; press < 6; ++press) {
    SCOPED_TRACE("press " + std::to_string(press + 1));
    // Has to be read before the tap, which sorts by this id and then moves it on: the first press
    // reads 1, puts owned cards first and leaves 2.
    const int mode = p->buttonSort->id;
    ASSERT_TRUE(h.tap("col_sort"));
    EXPECT_EQ(p->buttonSort->id, expectedNext[press]);
    // The order of p->cards is checked before any time passes, since the sort reorders the vector
    // at once and only the positions on screen follow later.
    switch (mode) {
      case 1: EXPECT_TRUE(ownedFirst()); break;
      case 2:
        EXPECT_TRUE(ownedFirst());
        EXPECT_TRUE(nonIncreasing([](const uiCollectionCard& c) { return c.dmg; }));
        EXPECT_GT(p->cards[5]->dmg, 0) << "six owned weapons";
        EXPECT_EQ(p->cards[6]->dmg, 0);
        break;
      case 3:
        EXPECT_TRUE(ownedFirst());
        EXPECT_TRUE(nonIncreasing([](const uiCollectionCard& c) { return c.level; }));
        EXPECT_EQ(p->cards.front()->wepId, "mace_01");
        break;
      // The two text orders run across owned and other cards alike, so ownedFirst() is not asked
      // for here.
      case 4: EXPECT_TRUE(ascendingText([](const uiCollectionCard& c) { return c.txtName->text(); })); break;
      case 5: EXPECT_TRUE(ascendingText([](const uiCollectionCard& c) { return c.txtQuality->text(); })); break;
      case 0: EXPECT_EQ(p->cards.front()->wepId, "axe_01"); break;
    }
    // Cards slide to their new places; the frame follows the hand weapon after them.
    h.advance(120);
    // Each card must have reached the grid place of its index in the vector, so what is drawn
    // agrees with the sorted order.
    for (size_t k = 0; k < p->cards.size(); ++k) {
      const auto at = p->gridPlace(k);
      EXPECT_NEAR(p->cards[k]->x, at.x, 0.01);
      EXPECT_NEAR(p->cards[k]->y, at.y, 0.01);
    }
    // The frame needs this second wait because it moves only after the cards have arrived.
    h.advance(100);
    EXPECT_EQ(p->activeCard->wepId, "axe_01");
    EXPECT_FLOAT_EQ(p->border->x, p->cardOf("axe_01")->x);
    EXPECT_FLOAT_EQ(p->border->y, p->cardOf("axe_01")->y);
    EXPECT_FLOAT_EQ(p->border->xScale, 1.0f);
  }
  EXPECT_EQ(p->buttonSort->id, 1) << "six presses bring the mode back";
  EXPECT_EQ(p->cards.size(), 22u);
}

TEST_F(CollectionPanelTest, ClosingRightAfterASortIsHarmless) {
  startToGame();
  auto* p = open();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(h.tap("col_sort"));
  // 30 ms is well inside the slide, so the panel is closed with cards on the move and the frame
  // still to follow.
  h.advance(30);
  scene()->showScreen("upgrade", std::nullopt, false);
  EXPECT_EQ(panel(), nullptr);
  // Runs past the time the slide and the frame would have needed, so a step left over from the
  // closed panel would fire here.
  h.advance(300);
  // A new panel starts over in the first order and mode.
  auto* again = open();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->buttonSort->id, 1);
  EXPECT_EQ(again->cards.front()->wepId, "quest_w_3");
}

TEST_F(CollectionPanelTest, CountAndBonusFollowTheInventory) {
  startToGame();
  auto* p = open();
  ASSERT_NE(p, nullptr);
  // A copy, because the label itself changes during the test.
  const std::string before = p->powerTxtNum->text();
  EXPECT_EQ(before, "+" + plainNumber(playerStats.getTotalCollectionBonus()) + "%");
  // A weapon found while the panel is shown: the refresh marks it.
  playerStats.upgradeWeaponLevel("sword_08");
  // The first call adds the weapon at level 1 and the second raises it to 2.
  playerStats.upgradeWeaponLevel("sword_08");
  // The refresh works on the open panel, so p stays valid and needs no new lookup.
  scene()->updateRes();
  EXPECT_TRUE(p->cardOf("sword_08")->enabled);
  EXPECT_EQ(p->cardOf("sword_08")->level, 2);
  // Counts weapons and not levels: two upgrades of one weapon add 1.
  EXPECT_EQ(p->collectionText->text(), "2/22");
  EXPECT_NE(p->powerTxtNum->text(), before) << "a second weapon adds its collection bonus";
  EXPECT_EQ(p->powerTxtNum->text(), "+" + plainNumber(playerStats.getTotalCollectionBonus()) + "%");
}

TEST_F(CollectionPanelTest, ReplacedInventoryIsMarkedExactly) {
  startToGame();
  open();
  // Assigned directly, past upgradeWeaponLevel(), so the scene is entered again to build
  // everything from the new inventory.
  playerStats.playerInventory = {{"noviceSword", 2}, {"sword_13", 1}, {"staff_17", 4}, {"quest_w_2", 1}};
  reenter();
  auto* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(enabledIds(*p), inventoryIds());
  // The two sets would also match if both had lost the same entry; the fixed size rules that out.
  EXPECT_EQ(enabledIds(*p).size(), 4u);
  EXPECT_EQ(p->collectionText->text(), "4/22");
  EXPECT_EQ(p->cardOf("staff_17")->level, 4);
}

TEST_F(CollectionPanelTest, Screenshots) {
  startToGame();
  playerStats.upgradeWeaponLevel("sword_05");
  playerStats.upgradeWeaponLevel("mace_01");
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    reenter();  // the big card is made with the scene, in the language of then
    scene()->showScreen("upgrade", false, true);
    auto* p = open(false);
    ASSERT_NE(p, nullptr);
    h.advance(300);
    EXPECT_TRUE(h.screenshot(testOutput::shot("collection_collapsed_" + code + ".png")));
    // Asking for the collection while it is open keeps the same panel and changes its height, so p
    // can still be used below.
    scene()->showScreen("collection", true, true);
    h.advance(300);
    EXPECT_TRUE(h.screenshot(testOutput::shot("collection_expanded_" + code + ".png")));
    p->holder()->scrollTo("bottom", 0);
    h.advance(100);
    EXPECT_TRUE(h.screenshot(testOutput::shot("collection_expanded_bottom_" + code + ".png")));
    // The cards tapped next must be back in view, since tapCard() presses the place where the card
    // lies.
    p->holder()->scrollTo("top", 0);
    h.advance(100);
    tapCard(p, "scythe_12");
    h.advance(300);
    EXPECT_TRUE(h.screenshot(testOutput::shot("collection_bigcard_" + code + ".png")));
    // Closes the big card, which would otherwise take the tap meant for the next card.
    h.tap(20, 20);
    tapCard(p, "quest_w_3");
    h.advance(300);
    EXPECT_TRUE(h.screenshot(testOutput::shot("collection_bigcard_quest_" + code + ".png")));
    h.tap(20, 20);
    h.advance(50);
  }
  // The language is global, so it is set back for the tests that run after this one.
  lang.setLanguage("en");
}

TEST_F(CollectionPanelTest, SoundsOfTapAndSortAndDragHandedToTheList) {
  startToGame();
  playerStats.upgradeWeaponLevel("polearm_18");
  auto* p = open(false);
  ASSERT_NE(p, nullptr);
  auto& mixer = *engine::audioRecorder();
  auto plays = [&](const std::string& file) {
    int n = 0;
    for (const auto& play : mixer.plays())
      if (play.path.find("/" + file + ".") != std::string::npos) ++n;
    return n;
  };
  mixer.clearRecords();
  tapCard(p, "noviceSword");
  tapCard(p, "scythe_12");  // not owned: the big card, still the select sound
  h.advance(uiWindowBase::kMinAppearMs);
  h.tap(20, 20);
  EXPECT_EQ(plays("s_card_select"), 2);
  EXPECT_EQ(plays("s_card"), 0);
  h.advance(uiWindowBase::kMinAppearMs);  // the big card has been gone a moment
  ASSERT_TRUE(h.tap("col_sort"));
  EXPECT_EQ(plays("s_card"), 1);
  h.advance(300);

  // A finger that starts on an owned card and moves scrolls the list instead.
  auto* card = p->cardOf("polearm_18");
  const auto at = card->parent()->localToContent(card->x, card->y);
  const float before = p->holder()->contentPosition().y;
  h.drag(at.x, at.y, at.x, at.y - 150, 300);
  h.advance(500);
  EXPECT_EQ(playerStats.currentWeapon, "noviceSword") << "a drag selects nothing";
  EXPECT_LT(p->holder()->contentPosition().y, before);
  EXPECT_FALSE(bigCard()->isVisible);

  // The flip button of the hand weapon's card turns it over and selects nothing.
  playerStats.upgradeWeaponLevel("scythe_12");
  playerStats.swapWeapon("scythe_12");
  p->update();
  mixer.clearRecords();
  auto* hand = p->cardOf("scythe_12");
  ASSERT_TRUE(getWeaponDef("scythe_12")->bonus.has_value());
  auto* flip = hand->flipButton.get();
  ASSERT_NE(flip, nullptr);
  ASSERT_TRUE(flip->isVisible);
  scene()->showScreen("collection", true, true);  // tall, so the sorted card is in view
  h.advance(50);
  ASSERT_EQ(panel(), p);
  const auto f = flip->parent()->localToContent(flip->x, flip->y);
  ASSERT_TRUE(h.tap(f.x, f.y));
  EXPECT_TRUE(hand->bonusShown());
  EXPECT_EQ(plays("s_card_select"), 0);
  h.advance(16);
  EXPECT_FLOAT_EQ(p->border->xScale, 1.0f) << "no pop of the frame";
  EXPECT_FLOAT_EQ(hand->xScale, 1.0f) << "no pop of the card";
}

// Scrolled to the end, the last card stands clear of the main buttons, tall or short.
TEST_F(CollectionPanelTest, LastRowScrollsClearOfTheMainButtons) {
  startToGame();
  for (bool expand : {false, true}) {
    SCOPED_TRACE(expand ? "expanded" : "collapsed");
    scene()->showScreen("upgrade", false, true);
    auto* p = open(expand);
    ASSERT_NE(p, nullptr);
    p->holder()->scrollTo("bottom", 0);
    h.advance(100);
    auto* last = p->cards.back().get();
    // y is the middle of the card, so half its height is added to reach the lower edge.
    const auto bottom = last->parent()->localToContent(last->x, last->y + p->cardH() / 2);
    EXPECT_LE(bottom.y, 896 - bottomPanelHeight);
    // Together the two limits keep the edge within the 60 units above the main buttons.
    EXPECT_GT(bottom.y, 896 - bottomPanelHeight - 60) << "and the list ends not far below it";
  }
}
