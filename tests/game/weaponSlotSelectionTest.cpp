#include "src/model/gameGlobals.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"

#include <map>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"
#include "src/ui/sceneHost.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiCollectionCard.h"
#include "testOutput.h"
#include "uiFixture.h"

namespace {

// Stands in for the game scene above the window and writes down what it is asked.
class RecordingSlotHost : public engine::Group, public WeaponSlotHost {
 public:
  // Each call is kept as text with its arguments, such as "updateWeaponSlot 2 axe_01", so a single
  // vector comparison checks the calls, their arguments and their order.
  std::vector<std::string> calls;
  void swapWeapon(const std::string& id) override { calls.push_back("swapWeapon " + id); }
  void updateWeaponSlot(int slot, const std::string& id) override {
    calls.push_back("updateWeaponSlot " + std::to_string(slot) + " " + id);
  }
  void removeWeaponSlot(int slot) override { calls.push_back("removeWeaponSlot " + std::to_string(slot)); }
};

class WeaponSlotSelectionTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    playerStats.playerInventory = {{"noviceSword", 1}, {"axe_01", 1}, {"sword_05", 2}, {"polearm_19", 1}, {"axe_07", 1}};
    playerStats.currentWeapon = "noviceSword";
    host = std::make_shared<RecordingSlotHost>();
    stage()->insert(host);
    layer = engine::newGroup(host.get());
  }

  // The returned pointer lets a test ask isGone() after the window has closed. Tests that call
  // selectWeapon directly or create the window themselves do not depend on the wait in here.
  std::shared_ptr<uiWindowWeaponSlotSelection> open(int slot) {
    auto w = uiWindowWeaponSlotSelection::create({.parent = layer.get(), .slotId = slot});
    h.advance(uiWindowBase::kMinAppearMs);  // a window takes no touch while it appears
    return w;
  }
  static std::vector<std::string> cardIds(const uiWindowWeaponSlotSelection& w) {
    std::vector<std::string> out;
    // A card that no longer exists becomes "<gone>", so it shows up as a readable difference in
    // the comparison instead of a null access.
    for (const auto& c : w.cards) out.push_back(c.get() ? c->wepId : "<gone>");
    return out;
  }
  // Returns null when the weapon has no card, which tests use to prove that it is not offered.
  static uiCollectionCard* cardOf(const uiWindowWeaponSlotSelection& w, const std::string& id) {
    for (const auto& c : w.cards)
      if (c.get() && c->wepId == id) return c.get();
    return nullptr;
  }
  // x and y are measured in the parent's coordinates, so the parent does the conversion to screen
  // content. Converting through the object itself would count its own offset twice.
  engine::Point centreOf(const engine::DisplayObject* o) { return o->parent()->localToContent(o->x, o->y); }
  void tapCard(const uiWindowWeaponSlotSelection& w, const std::string& id) {
    auto* card = cardOf(w, id);
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run; the id in the message tells which card was absent.
    ASSERT_NE(card, nullptr) << id;
    const auto p = centreOf(card);
    h.tap(p.x, p.y);
  }
  std::string cardSelectPath() { return sfx::soundPath(sfx::fileOf("sCardSelect")); }

  std::shared_ptr<RecordingSlotHost> host;
  std::shared_ptr<engine::Group> layer;
};

// Every line of the swap rules, tapped on the real card.
TEST_F(WeaponSlotSelectionTest, SwapRules) {
  using Slots = std::map<int, std::string>;
  // One tap on a card: the slot the window is opened for, the slots before it, the weapon tapped,
  // and then the expected hand, slots and host calls. The hand starts as noviceSword in each case,
  // and calls are compared in order.
  struct Case {
    const char* name;
    int slot;
    Slots before;
    std::string tapped;
    std::string handAfter;
    Slots after;
    std::vector<std::string> calls;
  };
  // In each case the chosen slot is updated last, after whatever gave up its weapon. With slot 1
  // holding sword_05 and slot 3 holding axe_01, tapping axe_01 for slot 1 first gives sword_05 to
  // slot 3 and then axe_01 to slot 1. With slot 2 empty, tapping sword_05 removes slot 1 first and
  // then fills slot 2.
  const std::vector<Case> cases = {
      {"free weapon into a filled slot: the old one goes back to the collection", 1, {{1, "sword_05"}}, "axe_01",
       "noviceSword", {{1, "axe_01"}}, {"updateWeaponSlot 1 axe_01"}},
      {"free weapon into an empty slot", 2, {{1, "sword_05"}}, "axe_01", "noviceSword",
       {{1, "sword_05"}, {2, "axe_01"}}, {"updateWeaponSlot 2 axe_01"}},
      {"hand weapon into a filled slot: the hand takes the slot's weapon", 1, {{1, "sword_05"}}, "noviceSword",
       "sword_05", {{1, "noviceSword"}}, {"swapWeapon sword_05", "updateWeaponSlot 1 noviceSword"}},
      {"weapon of another slot into a filled slot: they change places", 1, {{1, "sword_05"}, {3, "axe_01"}}, "axe_01",
       "noviceSword", {{1, "axe_01"}, {3, "sword_05"}},
       {"updateWeaponSlot 3 sword_05", "updateWeaponSlot 1 axe_01"}},
      {"weapon of another slot into an empty slot: the other slot is emptied", 2, {{1, "sword_05"}}, "sword_05",
       "noviceSword", {{2, "sword_05"}}, {"removeWeaponSlot 1", "updateWeaponSlot 2 sword_05"}},
      {"weapon already in the slot: spawned again, nothing else", 2, {{1, "axe_01"}, {2, "sword_05"}}, "sword_05",
       "noviceSword", {{1, "axe_01"}, {2, "sword_05"}}, {"updateWeaponSlot 2 sword_05"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    playerStats.currentWeapon = "noviceSword";
    playerStats.weaponSlots = c.before;
    // The host and the sound records live through all the cases. Without clearing them, the second
    // case would see the calls of the first and count two card sounds.
    host->calls.clear();
    mixer().clearRecords();
    auto win = open(c.slot);
    tapCard(*win, c.tapped);
    EXPECT_TRUE(win->isGone());
    EXPECT_EQ(playerStats.currentWeapon, c.handAfter);
    Slots after;
    // Read slot by slot, where a null result leaves the number out of the map. An emptied slot
    // therefore compares the same as one that was never filled.
    for (int n = 1; n <= MAX_WEAPON_SLOT; ++n)
      if (const std::string* id = playerStats.slotWeapon(n)) after[n] = *id;
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(host->calls, c.calls);
    EXPECT_EQ(playsOf(cardSelectPath()), 1);
  }
}

// An empty slot has no weapon to hand back, so accepting the hand weapon would leave the hand with
// nothing. The window guards this twice: the card is not listed, and selectWeapon refuses the id
// when called directly.
TEST_F(WeaponSlotSelectionTest, HandWeaponIsNotOfferedForAnEmptySlotAndDoesNothingThere) {
  playerStats.weaponSlots = {{1, "sword_05"}};
  auto win = open(2);
  // Newest first, the hand weapon left out; the other slot's weapon is listed.
  EXPECT_EQ(cardIds(*win), (std::vector<std::string>{"axe_07", "polearm_19", "sword_05", "axe_01"}));
  EXPECT_EQ(cardOf(*win, "noviceSword"), nullptr);

  // Reached anyway (the hand changed behind the window): the window stays and nothing changes.
  win->selectWeapon("noviceSword");
  EXPECT_FALSE(win->isGone());
  EXPECT_EQ(playerStats.currentWeapon, "noviceSword");
  EXPECT_EQ(playerStats.slotWeapon(2), nullptr);
  EXPECT_TRUE(host->calls.empty());
  // The sound played although the choice was refused: it belongs to the selection itself, not to a
  // successful swap.
  EXPECT_EQ(playsOf(cardSelectPath()), 1);
}

// Slot 1 is filled, so the hand weapon joins the list: tapping it can give sword_05 to the hand in
// exchange. That makes five cards where an empty slot shows four.
TEST_F(WeaponSlotSelectionTest, FilledSlotListsTheHandAndItsOwnWeapon) {
  playerStats.weaponSlots = {{1, "sword_05"}, {2, "axe_01"}};
  auto win = open(1);
  EXPECT_EQ(cardIds(*win),
            (std::vector<std::string>{"axe_07", "polearm_19", "sword_05", "axe_01", "noviceSword"}));
  EXPECT_EQ(cardOf(*win, "sword_05")->txtInfo->text(), "IN SLOT I");
  EXPECT_EQ(cardOf(*win, "noviceSword")->txtInfo->text(), "IN USE");
  EXPECT_TRUE(cardOf(*win, "axe_07")->enabled);
  // The level comes from the inventory entry {"sword_05", 2}, not from the slot, which stores only
  // the id.
  EXPECT_EQ(cardOf(*win, "sword_05")->level, 2);
}

TEST_F(WeaponSlotSelectionTest, HandSwapCountsTheBonusOnce) {
  playerStats.playerInventory = {{"noviceSword", 1}, {"polearm_19", 3}};
  playerStats.weaponSlots = {{1, "polearm_19"}};
  // Inventory and slots were written directly, so the totals have to be worked out again before
  // the starting value is read.
  playerStats.updateStats();
  const double before = playerStats.stats.gold_hit;
  auto win = open(1);
  tapCard(*win, "noviceSword");
  EXPECT_EQ(playerStats.currentWeapon, "polearm_19");
  // Hand and slot swapped places: the bonus counts once, not from both the new hand
  // and the slot it has just left.
  EXPECT_DOUBLE_EQ(before, 2.6);
  // 2.6 is the share of one polearm_19 at level 3. A recalculation made halfway through the swap,
  // with the weapon both in hand and still in slot 1, would come out higher.
  EXPECT_DOUBLE_EQ(playerStats.stats.gold_hit, 2.6);
}

TEST_F(WeaponSlotSelectionTest, SlotWeaponBonusCountsAsSoonAsItIsChosen) {
  playerStats.playerInventory = {{"noviceSword", 1}, {"polearm_19", 3}, {"axe_01", 1}};
  playerStats.updateStats();
  // Owning polearm_19 is not enough: until it is in the hand or a slot it adds nothing, so the 2.6
  // below can only come from the choice.
  ASSERT_EQ(playerStats.stats.gold_hit, 0);
  auto win = open(2);
  tapCard(*win, "polearm_19");
  EXPECT_DOUBLE_EQ(playerStats.stats.gold_hit, 2.6);
  // Replaced by another weapon: its bonus goes with it.
  auto again = open(2);
  tapCard(*again, "axe_01");
  EXPECT_EQ(playerStats.stats.gold_hit, 0);
  // axe_01 raises a different stat, so this shows that the new weapon's bonus arrived, while the
  // line before shows that the old one left.
  EXPECT_DOUBLE_EQ(playerStats.stats.crit_dmg, 1.5 + 0.08);
}

TEST_F(WeaponSlotSelectionTest, OnlyTheStartingWeaponGivesAnEmptyListAndCloseWorks) {
  playerStats.playerInventory = {{"noviceSword", 1}};
  // The one owned weapon is in the hand and slot 1 is empty, so it is left out and no card
  // remains.
  auto win = open(1);
  EXPECT_TRUE(win->cards.empty());
  // Checks the scroll content too, since an empty cards vector alone would not show a picture left
  // behind in the list.
  EXPECT_EQ(win->holder->content()->numChildren(), 0);
  ASSERT_NE(win->buttonClose.get(), nullptr);
  EXPECT_EQ(win->buttonClose->label->text(), "CLOSE");
  h.tap("slotSelectClose");
  EXPECT_TRUE(win->isGone());
  // Closing by the button is not a choice: neither the host nor the model hears of it.
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(playerStats.weaponSlots.empty());
}

TEST_F(WeaponSlotSelectionTest, DimLayerKeepsEveryTouchFromWhatLiesBehind) {
  int behind = 0;
  // Added to the layer before the window, so it lies beneath it and covers the full 414 by 896
  // area. A touch that passes the dim layer would raise the counter wherever it lands.
  auto under = engine::newRect(layer.get(), 207, 448, 414, 896);
  under->addTouchListener([&](engine::TouchEvent&) {
    ++behind;
    return true;
  });
  auto win = open(1);
  // Corner, bottom edge and right edge: points near the border, where a layer that is too small
  // would let the touch through.
  for (auto [x, y] : {std::pair{10.f, 10.f}, {207.f, 880.f}, {400.f, 448.f}}) h.tap(x, y);
  EXPECT_EQ(behind, 0);
  EXPECT_FALSE(win->isGone());
  EXPECT_FLOAT_EQ(win->bbg->alpha, 0.75f);
  // The layer may be larger than the play area but never smaller, or a strip at the border would
  // stay open to touches.
  EXPECT_GE(win->bbg->width(), 414);
  EXPECT_GE(win->bbg->height(), 896);
}

TEST_F(WeaponSlotSelectionTest, DragOnACardScrollsInsteadOfSelecting) {
  // Every weapon owned: far more rows than the list shows.
  playerStats.playerInventory.clear();
  for (const auto& def : weaponTable()) playerStats.playerInventory.push_back({std::string(def.id), 1});
  auto win = open(1);
  // One less than the table, because the hand weapon is not offered for the empty slot 1.
  ASSERT_EQ(win->cards.size(), weaponTable().size() - 1);
  auto* card = win->cards[1].get();
  ASSERT_NE(card, nullptr);
  const auto p = centreOf(card);
  const float startY = win->holder->contentPosition().y;
  // The press starts on a card and moves up by 150, so the same touch could be taken as a tap or
  // as a scroll. The list has to win: no selection, and the content ends higher than it began.
  h.drag(p.x, p.y, p.x, p.y - 150, 300);
  h.advance(600);
  EXPECT_FALSE(win->isGone());
  EXPECT_TRUE(host->calls.empty());
  EXPECT_TRUE(playerStats.weaponSlots.empty());
  EXPECT_LT(win->holder->contentPosition().y, startY);
}

TEST_F(WeaponSlotSelectionTest, LastRowScrollsFullyIntoView) {
  playerStats.playerInventory.clear();
  for (const auto& def : weaponTable()) playerStats.playerInventory.push_back({std::string(def.id), 1});
  auto win = open(1);
  auto* list = win->holder.get();
  list->scrollTo("bottom", 0);
  h.advance(50);
  const auto* last = win->cards.back().get();
  // A card's y is its centre, so half its height leads to the lower edge. Card and list have
  // different parents, so both edges are converted to content coordinates before they are
  // compared.
  const float lastBottom = last->parent()->localToContent(0, last->y + last->cardHeight() / 2).y;
  const float listBottom = list->localToContent(0, list->viewHeight()).y;
  EXPECT_LE(lastBottom, listBottom);
  // Together with the check above, the card's lower edge must lie within the last half card height
  // of the list: not cut off below, and not far above the end either.
  EXPECT_GT(lastBottom, listBottom - 0.5f * last->cardHeight());  // scrolled, not left at the top
}

TEST_F(WeaponSlotSelectionTest, FlipTapOnACardOnlyFlipsIt) {
  auto win = open(1);
  auto* card = cardOf(*win, "axe_07");
  ASSERT_NE(card, nullptr);
  // The flip button lies on the card, so this touch could also reach the card's own tap handling.
  // The silent host and the absent card sound show that it did not.
  const auto p = centreOf(card->flipButton.get());
  h.tap(p.x, p.y);
  EXPECT_TRUE(card->bonusShown());
  EXPECT_FALSE(win->isGone());
  EXPECT_TRUE(host->calls.empty());
  EXPECT_EQ(playsOf(cardSelectPath()), 0);
}

TEST_F(WeaponSlotSelectionTest, TitleAndGrid) {
  auto win = open(2);
  EXPECT_EQ(win->title->text(), "WEAPON SLOT  II");
  EXPECT_EQ(win->title_info->text(),
            "SELECT A WEAPON FROM COLLECTION THAT WILL AUTOMATICALLY ATTACK MONSTERS");
  EXPECT_EQ(win->slotId, 2);
  // Five weapons are owned and the hand weapon is left out for the empty slot. The fourth card is
  // the one that wraps, so it tests the second row.
  ASSERT_EQ(win->cards.size(), 4u);
  const float listW = win->holder->viewWidth();
  const auto* first = win->cards[0].get();
  const float cardW = first->cardWidth(), cardH = first->cardHeight();
  // For a list 390 wide, a card is 130 x 0.9 = 117 wide and the columns stand at 66.3, 195 and
  // 323.7. With a card height of 100 the rows stand at 51 and 156.
  EXPECT_FLOAT_EQ(cardW, listW / 3 * 0.9f);
  // Three a row, 1.1 card widths apart around the centre line; rows 1.05 card heights apart.
  EXPECT_FLOAT_EQ(win->cards[0]->x, listW / 2 - 1.1f * cardW);
  EXPECT_FLOAT_EQ(win->cards[1]->x, listW / 2);
  EXPECT_FLOAT_EQ(win->cards[2]->x, listW / 2 + 1.1f * cardW);
  EXPECT_FLOAT_EQ(win->cards[3]->x, listW / 2 - 1.1f * cardW);
  EXPECT_FLOAT_EQ(win->cards[0]->y, 0.51f * cardH);
  EXPECT_FLOAT_EQ(win->cards[3]->y - win->cards[0]->y, 1.05f * cardH);
}

TEST_F(WeaponSlotSelectionTest, HostIsFoundAboveTheWindowOrNotAtAll) {
  auto win = open(1);
  // The climb goes from the window through the layer to the host, which is returned as its
  // WeaponSlotHost base.
  EXPECT_EQ(weaponSlotHostOf(win.get()), static_cast<WeaponSlotHost*>(host.get()));
  // Without any scene the choice still updates the model.
  auto loose = engine::newGroup(stage());
  // This parent hangs directly under the stage, so the climb finds no host and gives null. The
  // choice must cope with that, change the model and still close.
  auto orphan = uiWindowWeaponSlotSelection::create({.parent = loose.get(), .slotId = 3});
  EXPECT_EQ(weaponSlotHostOf(orphan.get()), nullptr);
  orphan->selectWeapon("axe_01");
  EXPECT_EQ(*playerStats.slotWeapon(3), "axe_01");
  EXPECT_TRUE(orphan->isGone());
}

TEST_F(WeaponSlotSelectionTest, Screenshots) {
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    // Filled anew in each round, because the next line appends three more weapons and a second
    // round would otherwise list them twice.
    playerStats.playerInventory = {{"noviceSword", 1}, {"axe_01", 1}, {"sword_05", 2}, {"polearm_19", 1}, {"axe_07", 1}};
    for (const char* id : {"sword_08", "scythe_01", "sword_09"}) playerStats.playerInventory.push_back({id, 4});
    playerStats.weaponSlots = {{1, "sword_05"}, {2, "axe_07"}};
    auto backdrop = engine::newRect(layer.get(), 207, 448, 414, 896);
    backdrop->setFillColor(0.3f, 0.5f, 0.35f);
    auto win = open(1);
    cardOf(*win, "sword_09")->showWeapoBonus();
    h.advance(20);
    EXPECT_TRUE(h.screenshot(testOutput::shot("cards_slot_choice_" + code + ".png")));
    // No card is tapped here, so nothing closes the window. Left in place, it and the backdrop
    // would lie under the second language's picture.
    win->removeSelf();
    backdrop->removeSelf();
  }
}

}  // namespace
