// The upgrade panel inside the running game: bought through the scene's refresh,
// and the slot weapons filling their rows' attack bars frame by frame.
#include "gameFixture.h"
#include "src/model/mngLevel.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/screens/uiTabUpgrade.h"
#include "src/screens/uiTabWeaponSlot.h"
#include "testOutput.h"

class UpgradeSceneTest : public GameTest {
 protected:
  // The cast gives null both when the scene has no such panel and when the panel is of another
  // type, so the tests assert the pointer before they use it.
  uiScreenUpgrade* upgrade() const { return dynamic_cast<uiScreenUpgrade*>(scene()->panel("upgrade")); }
};

TEST_F(UpgradeSceneTest, TheGameOpensThePanelAndBuysThroughTheScene) {
  startToGame();
  auto* p = upgrade();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->isVisible);
  // The purchase below leaves 0 gold, so 28 is exactly the price of level 2. The level after it
  // costs 30, which an empty purse cannot pay, hence the disabled button.
  resources.set("gold", 28);
  scene()->updateRes();
  auto* first = dynamic_cast<uiTabUpgrade*>(p->tabs[0].get());
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->buttonUpgrade.get()->enabled);
  ASSERT_TRUE(h.tap("upg_buy_1"));
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 2);
  EXPECT_EQ(resources.get("gold"), 0);
  // The scene's refresh reached the panel: new price, button off.
  EXPECT_EQ(first->buttonUpgrade.get()->label.get()->text(), "30");
  EXPECT_FALSE(first->buttonUpgrade.get()->enabled);
  h.screenshot(testOutput::shot("upgrade_game_en.png"));
}

TEST_F(UpgradeSceneTest, SlotWeaponsFillTheirRowsBarsWhileThePanelIsShown) {
  startToGame();
  mngLevel.changeLevel(4);
  auto* p = upgrade();
  ASSERT_NE(p, nullptr);
  p->checkForUnlcoks();
  // The weapon is first owned, then entered in the stats, and last announced to the scene.
  playerStats.upgradeWeaponLevel("sword_05");
  playerStats.weaponSlots[1] = "sword_05";
  scene()->updateWeaponSlot(1, "sword_05");
  auto* row = p->wepTabs[1].get();
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->wepId, std::string("sword_05"));
  EXPECT_TRUE(row->attackBar.get()->isVisible);
  h.advance(700);
  const float part = row->attackBar.get()->fillPart.get()->xScale;
  EXPECT_GT(part, 0.3f);
  EXPECT_LT(part, 0.7f);
  // Both readings must fall within one attack: a bar that started over in between would show a
  // smaller part and fail the growth check.
  h.advance(200);
  EXPECT_GT(row->attackBar.get()->fillPart.get()->xScale, part);
  h.screenshot(testOutput::shot("upgrade_game_slot_en.png"));
}

TEST_F(UpgradeSceneTest, MilestoneRowsOpenTheScenesRebirthWindowAndQuestOverlay) {
  std::vector<std::string> overlays;
  // Records the name and returns null, so no overlay is really opened over the panel.
  screenRegistry().overlay = [&](const std::string& name, engine::Group*) -> std::shared_ptr<uiOverlay> {
    overlays.push_back(name);
    return nullptr;
  };
  startToGame();
  mngLevel.changeLevel(50);
  playerStats.statistic.rebirths = 1;
  auto* p = upgrade();
  ASSERT_NE(p, nullptr);
  p->checkForUnlcoks();
  p->update();
  scene()->showScreen("upgrade", true, true);  // expanded: the lower rows come into view
  for (int n : {8, 9}) {
    auto* list = p->holder();
    // Centres the row: with a row at y 900 and a view 400 high, the list scrolls to -(900 - 200) =
    // -700. Tap names count from 1 and tabs from 0, so "upg_buy_8" belongs to tabs[7].
    list->scrollToPosition(0, -(p->tabs[size_t(n - 1)].get()->y - list->viewHeight() / 2), 0);
    h.advance(20);
    ASSERT_TRUE(h.tap("upg_buy_" + std::to_string(n)));
  }
  EXPECT_EQ(opened.windows, (std::vector<std::string>{"rebirth"}));
  EXPECT_EQ(overlays, (std::vector<std::string>{"quest"}));
}
