#include "gameFixture.h"
#include "libs/lang.h"
#include "src/battle/objWeaponSlot.h"
#include "src/ui/uiCollectionCard.h"
#include "src/windows/uiWindowPlayerStats.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"
#include "testOutput.h"

using WeaponSlotSceneTest = GameTest;

namespace {

// Gives null for a weapon that is not listed, so the same lookup proves absence and finds tap
// targets.
uiCollectionCard* cardOf(const uiWindowWeaponSlotSelection& w, const std::string& id) {
  for (const auto& c : w.cards)
    if (c.get() && c->wepId == id) return c.get();
  return nullptr;
}

}  // namespace

// The choice in the scene of play: its slot weapons come and go with the slots.
TEST_F(WeaponSlotSceneTest, ChoiceMovesTheSceneSlotWeapons) {
  startToGame();
  playerStats.upgradeWeaponLevel("sword_05");
  playerStats.upgradeWeaponLevel("axe_01");
  playerStats.weaponSlots = {{1, "sword_05"}};
  scene()->updateWeaponSlot(1, "sword_05");
  ASSERT_NE(sceneParts(scene()).sd.weaponSlots[1].get(), nullptr);

  auto* layer = sceneParts(scene()).ui.get();
  ASSERT_NE(layer, nullptr);
  waitForMonster();
  ASSERT_NE(monster(), nullptr);
  const double hp = monster()->stats.hp;
  const double gold = resources.get("gold");
  auto win = uiWindowWeaponSlotSelection::create({.parent = layer, .slotId = 2});
  EXPECT_EQ(cardOf(*win, "noviceSword"), nullptr);
  // The dim layer keeps taps from the monster and the panels behind it.
  const auto m = monster()->parent()->localToContent(monster()->x, monster()->y);
  for (auto [x, y] : {std::pair{m.x, m.y}, {20.f, 600.f}, {390.f, 880.f}}) h.tap(x, y);
  EXPECT_EQ(monster()->stats.hp, hp);
  EXPECT_EQ(resources.get("gold"), gold);
  EXPECT_FALSE(win->isGone());
  h.advance(uiWindowBase::kMinAppearMs);
  h.screenshot(testOutput::shot("cards_slot_choice_scene_en.png"));
  auto* card = cardOf(*win, "sword_05");
  ASSERT_NE(card, nullptr);
  const auto p = card->parent()->localToContent(card->x, card->y);
  h.tap(p.x, p.y);
  EXPECT_TRUE(win->isGone());
  EXPECT_EQ(playerStats.slotWeapon(1), nullptr);
  EXPECT_EQ(*playerStats.slotWeapon(2), "sword_05");
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.count(1), 0u) << "slot 1's weapon removed";
  ASSERT_NE(sceneParts(scene()).sd.weaponSlots[2].get(), nullptr);

  // The hand weapon into the filled slot: the hand takes sword_05.
  auto again = uiWindowWeaponSlotSelection::create({.parent = layer, .slotId = 2});
  auto* hand = cardOf(*again, "noviceSword");
  ASSERT_NE(hand, nullptr);
  const auto q = hand->parent()->localToContent(hand->x, hand->y);
  h.advance(uiWindowBase::kMinAppearMs);
  h.tap(q.x, q.y);
  EXPECT_EQ(playerStats.currentWeapon, "sword_05");
  EXPECT_EQ(*playerStats.slotWeapon(2), "noviceSword");
  EXPECT_NE(sceneParts(scene()).sd.weaponSlots[2].get(), nullptr);
  h.advance(200);
}

TEST_F(WeaponSlotSceneTest, StatisticsOverThePlay) {
  startToGame();
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    auto win = uiWindowPlayerStats::create({.parent = sceneParts(scene()).ui.get()});
    h.advance(uiWindowBase::kMinAppearMs);
    h.screenshot(testOutput::shot("cards_stats_scene_" + code + ".png"));
    h.tap(10, 10);
    EXPECT_TRUE(win->isGone());
  }
  lang.setLanguage("en");
}
