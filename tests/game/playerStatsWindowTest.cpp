#include "src/model/gameGlobals.h"
#include "src/windows/uiWindowPlayerStats.h"

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/services/files.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "uiFixture.h"
#include "testOutput.h"

namespace {

// A new game: every manager at its start state, no achievement points.
class PlayerStatsWindowTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::files().setResourceDir(TAPSMITH_RES_DIR);  // the talent layout
    mngAchievements.init();
    mngSkillTree.init();
    mngPlayerSpec.init();
    playerStats.init();
    layer = engine::newGroup(stage());
  }
  std::shared_ptr<uiWindowPlayerStats> open() {
    auto w = uiWindowPlayerStats::create({.parent = layer.get()});
    h.advance(uiWindowBase::kMinAppearMs);  // a window takes no touch while it appears
    return w;
  }
  std::string valueOf(const std::string& stat) {
    auto* t = dynamic_cast<engine::BitmapText*>(h.find("statValue_" + stat));
    return t ? t->text() : "<no row>";
  }

  std::shared_ptr<engine::Group> layer;
};

TEST_F(PlayerStatsWindowTest, NewGameValues) {
  auto win = open();
  struct Row {
    const char* stat;
    const char* shown;
  };
  // These are display forms, not raw values. By the rules in ValueFormsByKindOfStat, "50%" for
  // gold_bonus means a multiplier of 1.5, "150%" for crit_dmg a fraction of 1.5, and "100%" for
  // rebirth_bonus a multiplier of 2.
  const Row rows[] = {
      {"tap_dmg", "0%"},          {"wep_slot_dmg", "0%"},  {"wep_slot_speed", "0%"},
      {"crit_dmg", "150%"},       {"crit_chance", "1%"},   {"gold_monster_chance", "1%"},
      {"gold_bonus", "50%"},      {"gold_offline", "0%"},  {"gold_hit", "0%"},
      {"monster_hp", "0%"},       {"boss_hp", "0%"},       {"boss_time", "0%"},
      {"boss_dmg", "0%"},         {"healthy_dmg", "0%"},   {"injured_dmg", "0%"},
      {"spec_bonus", "0%"},       {"double_hit", "0%"},    {"upgrade_price", "0%"},
      {"gem_chance_boss", "0%"},  {"class_exp", "0%"},     {"rebirth_bonus", "100%"},
  };
  for (const auto& r : rows) EXPECT_EQ(valueOf(r.stat), r.shown) << r.stat;
  EXPECT_EQ(h.find("statValue_crit_to_healthy"), nullptr);
  EXPECT_EQ(h.find("statName_crit_to_healthy"), nullptr);
  // Equals the length of the table above, so a row added to the window without an expectation
  // fails here.
  EXPECT_EQ(uiWindowPlayerStats::rowCount(), 21);
  auto* name = dynamic_cast<engine::BitmapText*>(h.find("statName_crit_dmg"));
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), "Critical Damage");
  EXPECT_EQ(win->title->text(), "STATS");
}

TEST_F(PlayerStatsWindowTest, RowsFollowTheStatOrderAndAlternate) {
  auto win = open();
  std::vector<float> ys;
  for (int i = 0; i < uiWindowPlayerStats::rowCount(); ++i) {
    // The row index is used directly as an index into GL_BONUSES, so the shown stats must be the
    // first rowCount() entries of that list, in the same order.
    auto* v = h.find("statValue_" + std::string(GL_BONUSES[i]));
    ASSERT_NE(v, nullptr) << GL_BONUSES[i];
    ys.push_back(v->y);
  }
  for (size_t i = 1; i < ys.size(); ++i) EXPECT_GT(ys[i], ys[i - 1]);
  const float listH = win->holder->viewHeight();
  // The row step is a share of the visible list height plus a fixed 10: a list 500 high would give
  // 16 + 10 = 26.
  EXPECT_NEAR(ys[1] - ys[0], 0.032f * listH + 10, 1e-3);
}

TEST_F(PlayerStatsWindowTest, ValueFormsByKindOfStat) {
  struct Case {
    const char* stat;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {"crit_chance", 1.36, "1.36%"},   // percent points as they are
      {"gem_chance_boss", 75, "75%"},   //
      {"gold_bonus", 1.53, "53%"},      // gain of a multiplier
      {"class_exp", 1.25, "25%"},       //
      {"rebirth_bonus", 2, "100%"},     //
      {"crit_dmg", 1.5, "150%"},        // fractions times 100
      {"upgrade_price", 0.07, "7%"},    // no float noise
      {"boss_time", 0.15, "15%"},       //
      {"injured_dmg", 0.0925, "9.25%"}, //
  };
  // valueText needs no open window. Products such as 0.07 * 100 are not exact in binary, so the
  // text has to be rounded, yet 0.0925 must keep both decimals as 9.25%.
  for (const auto& c : cases) EXPECT_EQ(uiWindowPlayerStats::valueText(c.stat, c.value), c.shown) << c.stat;
}

TEST_F(PlayerStatsWindowTest, RebuildsTheStatsWhenOpened) {
  // A slot weapon's passive bonus appears although nothing rebuilt the stats yet.
  playerStats.playerInventory.push_back({"polearm_19", 3});
  playerStats.weaponSlots = {{1, "polearm_19"}};
  // Shows that the stat is still unbuilt, so the 2.6% below must come from the rebuild on opening.
  ASSERT_EQ(playerStats.stats.gold_hit, 0);
  open();
  EXPECT_EQ(valueOf("gold_hit"), "2.6%");
}

TEST_F(PlayerStatsWindowTest, TapOutsideTheListClosesTheWindowAndReachesNothingBehind) {
  int behind = 0;
  // Made before the windows in the same layer, so it lies behind them and counts whatever touch
  // they let through.
  auto under = engine::newRect(layer.get(), 207, 448, 414, 896);
  under->addTouchListener([&](engine::TouchEvent&) {
    ++behind;
    return true;
  });
  {
    // On the list: stays open.
    auto win = open();
    const auto* list = win->holder.get();
    const auto p = list->localToContent(list->viewWidth() / 2, list->viewHeight() / 2);
    h.tap(p.x, p.y);
    EXPECT_FALSE(win->isGone());
    // The tap left this window open, so it is removed by hand before the next ones are tested.
    win->removeSelf();
  }
  // The second point works out to 448 - 268.8 = 179.2, above the list.
  for (auto [x, y] : {std::pair{10.f, 10.f}, {207.f, 448.f - 0.3f * 896}}) {
    // On the dim layer, and on the title plate above the list.
    auto win = open();
    h.tap(x, y);
    EXPECT_TRUE(win->isGone()) << x << "," << y;
  }
  // Covers all three taps, so the tap that closes a window must be swallowed as well.
  EXPECT_EQ(behind, 0);
}

TEST_F(PlayerStatsWindowTest, ValuesAreTakenOnceWhenOpened) {
  auto win = open();
  playerStats.stats.crit_chance = 40;
  // Gives a refresh per frame the chance to run; the 1% read at opening must stay.
  h.advance(100);
  EXPECT_EQ(valueOf("crit_chance"), "1%");
}

TEST_F(PlayerStatsWindowTest, Screenshots) {
  for (const std::string code : {"en", "ua"}) {
    lang.setLanguage(code);
    // Created before the window so that it is drawn behind it.
    auto backdrop = engine::newRect(layer.get(), 207, 448, 414, 896);
    backdrop->setFillColor(0.3f, 0.5f, 0.35f);
    auto win = open();
    h.advance(20);
    EXPECT_TRUE(h.screenshot(testOutput::shot("cards_stats_" + code + ".png")));
    win->removeSelf();
    backdrop->removeSelf();
  }
}

}  // namespace
