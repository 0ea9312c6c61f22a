#include "engine/core/contentArea.h"
#include "engine/core/transitions.h"
#include "gameFixture.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/battle/objWeakPoint.h"
#include "src/ui/uiClassPowerBar.h"
#include "src/ui/uiMainButtons.h"

namespace {

// A panel that records what the scene asks of it.
class FakePanel : public uiUpgradePanel {
 public:
  std::string kind;
  int updates = 0, closes = 0, sizes = 0;
  float lastTop = 0;
  void update() override { ++updates; }
  void updateSize(float top) override {
    ++sizes;
    lastTop = top;
  }
  void closeScreen() override {
    ++closes;
    // Once out of the ui group the panel is no longer found by panel(), so a test must hold its
    // own reference to read the counts.
    removeSelf();
  }
};

}  // namespace

class GSceneOpsTest : public GameTest {
 protected:
  std::vector<std::string> made;
  void SetUp() override {
    GameTest::SetUp();
    // Must follow the base SetUp, which resets the registry and would drop this factory.
    screenRegistry().panel = [this](const std::string& name, engine::Group* ui, float x, float y) {
      auto p = std::make_shared<FakePanel>();
      p->kind = name;
      p->x = x;
      p->y = y;
      // Starts hidden, so a visible panel proves that the scene showed it.
      p->isVisible = false;
      ui->insert(p);
      made.push_back(name);
      return p;
    };
  }
  // Null both when the scene has no such panel and when it is of another type; a scene must be
  // running.
  FakePanel* panel(const std::string& name) { return dynamic_cast<FakePanel*>(scene()->panel(name)); }
  // This is 55 % of the content height, rounded to a whole pixel: a height of 896 gives 492.8 and
  // so 493.
  float collapsed() const { return std::floor(0.55f * engine::contentArea().height + 0.5f); }
  float expanded() const { return std::floor(scene()->topBarBottom() + 2 + 0.5f); }
};

TEST_F(GSceneOpsTest, ShowPhaseOpensTheUpgradePanelCollapsed) {
  startToGame();
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "upgrade");
  ASSERT_NE(panel("upgrade"), nullptr);
  EXPECT_TRUE(panel("upgrade")->isVisible);
  EXPECT_EQ(panel("upgrade")->y, collapsed());
  ASSERT_NE(panel("talents"), nullptr);
  EXPECT_FALSE(panel("talents")->isVisible);
}

TEST_F(GSceneOpsTest, ShowingTheShownPanelTogglesItsHeight) {
  startToGame();
  auto* up = panel("upgrade");
  // No height is given, so asking for the panel already shown flips it between collapsed and
  // expanded.
  scene()->showScreen("upgrade");
  EXPECT_EQ(up->lastTop, expanded());
  h.advance(200);
  EXPECT_EQ(up->y, expanded()) << "slides in to just under the top bar";
  scene()->showScreen("upgrade");
  h.advance(200);
  EXPECT_EQ(up->y, collapsed());
  // An explicit wish wins over the toggle.
  scene()->showScreen("upgrade", false, false);
  h.advance(200);
  // A toggle would have expanded the panel from its collapsed state, so staying put shows that the
  // argument decided.
  EXPECT_EQ(up->y, collapsed());
  EXPECT_EQ(panel("upgrade"), up) << "the same panel, not a new one";
}

TEST_F(GSceneOpsTest, AnotherPanelReplacesTheShownOne) {
  startToGame();
  auto keep = std::static_pointer_cast<FakePanel>(panel("upgrade")->shared_from_this());
  auto* up = keep.get();
  scene()->showScreen("shop");
  EXPECT_EQ(up->closes, 1);
  EXPECT_EQ(scene()->panel("upgrade"), nullptr);
  ASSERT_NE(panel("shop"), nullptr);
  EXPECT_EQ(panel("shop")->y, collapsed()) << "a new panel shows at once, collapsed";
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "shop");
  // The gems' plus opens the shop expanded.
  scene()->showScreen("shop", true, false);
  h.advance(200);
  EXPECT_EQ(panel("shop")->y, expanded());
}

TEST_F(GSceneOpsTest, TalentPanelIsKeptAndOthersAreMadeAfresh) {
  startToGame();
  auto keep = panel("talents")->shared_from_this();
  auto* talents = panel("talents");
  scene()->showScreen("talents");
  EXPECT_TRUE(talents->isVisible);
  EXPECT_EQ(scene()->panel("upgrade"), nullptr);
  scene()->showScreen("collection");
  EXPECT_FALSE(talents->isVisible);
  EXPECT_EQ(panel("talents"), talents) << "hidden, not dropped";
  EXPECT_EQ(talents->closes, 0);
  ASSERT_NE(panel("collection"), nullptr);
  EXPECT_TRUE(panel("collection")->isVisible);
}

TEST_F(GSceneOpsTest, MainButtonsSwitchPanelsAndClearTheirAlert) {
  startToGame();
  scene()->showAlert("shop");
  EXPECT_NE(h.find("alert_shop"), nullptr);
  h.tap("btn_shop");
  EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "shop");
  EXPECT_EQ(h.find("alert_shop"), nullptr);
}

TEST_F(GSceneOpsTest, RewardsGoThroughTheRewardWindow) {
  startToGame();
  const double gems = resources.get("gems");
  scene()->rewardGems({.amount = 20});
  // The recorder in place of the reward window pays nothing, so the gems come from the scene
  // itself.
  EXPECT_EQ(resources.get("gems"), gems + 20);
  ASSERT_EQ(opened.rewards.size(), 1u);
  EXPECT_EQ(opened.rewards[0].rewardType, "gems");

  // Three calls bring the weapon to level 3, so the reward has to raise it to 4.
  for (int i = 0; i < 3; ++i) playerStats.upgradeWeaponLevel("axe_07");
  ASSERT_EQ(playerStats.getWeaponLevel("axe_07"), 3);
  scene()->rewardWeapon({.weaponId = "axe_07", .title = "reward", .info = "reward_window_quest_info"});
  EXPECT_EQ(playerStats.getWeaponLevel("axe_07"), 4);
  ASSERT_EQ(opened.rewards.size(), 2u);
  EXPECT_EQ(opened.rewards[1].rewardType, "wep");
  EXPECT_EQ(opened.rewards[1].reward, "axe_07");
  EXPECT_EQ(opened.rewards[1].title, "reward");
  EXPECT_EQ(opened.rewards[1].info, "reward_window_quest_info");
}

TEST_F(GSceneOpsTest, SlotWeaponsFollowTheSlotOperations) {
  startToGame();
  scene()->updateWeaponSlot(2, "mace_01");
  scene()->updateWeaponSlot(2, "sword_14");
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.size(), 1u) << "one object per slot";
  scene()->updateWeaponSlot(5, "no_such_weapon");
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.size(), 2u);
  scene()->removeWeaponSlot(2);
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.count(2), 0u);
}

TEST_F(GSceneOpsTest, SavedSlotsAreShownAtBuild) {
  startToGame();
  playerStats.upgradeWeaponLevel("mace_01");
  playerStats.upgradeWeaponLevel("sword_14");
  playerStats.weaponSlots = {{1, "mace_01"}, {4, "sword_14"}};
  reenter();
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.size(), 2u);
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.count(1), 1u);
  EXPECT_EQ(sceneParts(scene()).sd.weaponSlots.count(4), 1u);
}

TEST_F(GSceneOpsTest, ClassChoiceOpensAfterTheThirdRebirthWithoutAClass) {
  startToGame();
  playerStats.statistic.rebirths = 3;
  mngPlayerSpec.currentSpec = SPEC_NONE;
  reenter();
  EXPECT_EQ(std::count(opened.windows.begin(), opened.windows.end(), "classChoice"), 1);
  EXPECT_TRUE(sceneParts(scene()).questButton->isVisible);
  EXPECT_TRUE(sceneParts(scene()).bossAutoButton->isVisible);
}

TEST_F(GSceneOpsTest, ClassDisplayFollowsTheChosenClass) {
  startToGame();
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  scene()->addSpecRes();
  EXPECT_TRUE(sceneParts(scene()).sd.playerEnergyBar.get());
  EXPECT_FALSE(sceneParts(scene()).sd.enemyWeakPoint.get());
  mngPlayerSpec.currentSpec = SPEC_NONE;
}
