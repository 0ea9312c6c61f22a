// Milestone rows of the upgrade panel: the new world, the quests and the class row.
#include "src/model/gameGlobals.h"
#include "upgradeFixture.h"

// Row 8 opens by zone level, rows 9 and 10 by rebirths. At zone 50 row 8 is therefore open while
// row 9 stays locked, and even zone 80 does not open row 10.
TEST_F(UpgradeTest, MilestonesBeforeTheFirstRebirth) {
  struct Case {
    int zone;
    int row;
    bool open;
    const char* info;
  };
  const Case cases[] = {
      {1, 8, false, "Unlocks at Zone level 50"}, {1, 9, false, "Rebirths needed: 1"},  {1, 10, false, "Rebirths needed: 3"},
      {50, 8, true, "Start over in a new world and earn gems"}, {50, 9, false, "Rebirths needed: 1"},
      {80, 10, false, "Rebirths needed: 3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.zone) + " " + std::to_string(c.row));
    // The level is set before the panel is built, and the panel is closed at the end of each pass,
    // so every case sees rows made for its own zone.
    mngLevel.changeLevel(c.zone);
    makePanel();
    auto* r = bonusRow(c.row);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->unlocked, c.open);
    EXPECT_EQ(text(r->infoText), c.info);
    EXPECT_EQ(shown(r->buttonLocked.get()), !c.open);
    EXPECT_EQ(text(r->lvlNum), c.open ? "0" : "???");
    panel->closeScreen();
  }
}

// Four rebirths are enough for row 9, and zone 50 opens row 8. The different counts, 4 and 7, show
// that each row reads its own statistic.
TEST_F(UpgradeTest, OpenMilestonesShowTheirCounts) {
  playerStats.statistic.rebirths = 4;
  playerStats.statistic.qRewCollected = 7;
  mngLevel.changeLevel(50);
  makePanel();
  EXPECT_EQ(text(bonusRow(8)->lvlNum), "4");
  EXPECT_EQ(text(bonusRow(9)->lvlNum), "7");
  EXPECT_EQ(text(bonusRow(9)->infoText), lang.getString("quests_info"));
  EXPECT_EQ(text(bonusRow(9)->title), "QUESTS");
  EXPECT_EQ(bonusRow(8)->price, 0);
  EXPECT_EQ(bonusRow(8)->buttonUpgrade.get()->label.get()->text(), "OPEN");
}

TEST_F(UpgradeTest, ClassRowWithoutAClass) {
  // Exactly the three rebirths row 10 needs: the row is unlocked, but with no class chosen it has
  // neither an upgrade button nor experience to show.
  playerStats.statistic.rebirths = 3;
  makePanel();
  auto* r = bonusRow(10);
  EXPECT_TRUE(r->unlocked);
  EXPECT_EQ(r->buttonUpgrade.get(), nullptr);  // nothing to open
  EXPECT_FALSE(shown(r->buttonLocked.get()));
  EXPECT_EQ(text(r->lvlNum), "0");
  EXPECT_EQ(text(r->infoText), lang.getString("skill_info"));
  EXPECT_EQ(text(r->title), "CLASS");
  EXPECT_FALSE(r->expBar.get()->isVisible);
  EXPECT_FALSE(r->expInfoText.get()->isVisible);
  EXPECT_NE(r->iconId, "ui_icon_class_duelist");  // the placeholder, so a chosen duelist swaps in
}

TEST_F(UpgradeTest, ChoosingAClassTurnsTheRowAtTheNextRefresh) {
  playerStats.statistic.rebirths = 3;
  makePanel();
  // Setting the class does not touch the row by itself; panel->update() reads it. The wizard's
  // texts and progress are both at index 0.
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  panel->update();
  auto* r = bonusRow(10);
  EXPECT_EQ(r->iconId, "ui_icon_class_wizard");
  EXPECT_EQ(text(r->title), lang.getString("specialization") + ": " + mngPlayerSpec.data[0].name);
  EXPECT_EQ(text(r->infoText), mngPlayerSpec.data[0].info);
  EXPECT_EQ(text(r->lvlNum), "1");
  EXPECT_TRUE(r->expBar.get()->isVisible);
  EXPECT_TRUE(r->expInfoText.get()->isVisible);
  EXPECT_EQ(text(r->expBar.get()->bmpText), "Exp: 0 / 50");
  EXPECT_EQ(r->expBar.get()->maxNum, 50);

  // A kill with the panel shown refreshes the row's experience.
  mngPlayerSpec.specsProgress[0].exp = 12;
  // This refreshes the experience without a full panel update. The fill is the plain ratio: 12 /
  // 50 = 0.24.
  panel->updateClassRow();
  EXPECT_EQ(text(r->expBar.get()->bmpText), "Exp: 12 / 50");
  EXPECT_NEAR(r->expBar.get()->fillPart.get()->xScale, 0.24, 1e-6);
}

TEST_F(UpgradeTest, ClassAtTheLevelCapShowsAFullBar) {
  playerStats.statistic.rebirths = 5;
  mngPlayerSpec.currentSpec = SPEC_CRUSHER;
  // The crusher's progress is at index 2. At the cap the bar is full and its text no longer shows
  // an experience ratio.
  mngPlayerSpec.specsProgress[2].level = MAX_SPEC_LEVEL;
  makePanel();
  auto* r = bonusRow(10);
  EXPECT_EQ(r->iconId, "ui_icon_class_barb");
  EXPECT_EQ(text(r->lvlNum), "100");
  EXPECT_EQ(text(r->expBar.get()->bmpText), "Max level");
  EXPECT_NEAR(r->expBar.get()->fillPart.get()->xScale, 1, 1e-6);
}
