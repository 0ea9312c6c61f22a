#include <gtest/gtest.h>

#include <set>
#include <string>

#include "src/model/gameGlobals.h"
#include "src/model/statBlock.h"

namespace {

TEST(UpgradePrice, FollowsBaseGrowthAndDiscount) {
  struct Case {
    const char* id;
    double level;
    double discount;
    double price;
  };
  // Level 1 pays the base price, as the growth is raised to level - 1. For dmgBase at level 2 that
  // is 28 x 1.084 = 30.35, rounded to 30. The discount is a fraction taken off: 0.95 leaves a
  // twentieth of the price. An unknown id costs 0.
  const Case cases[] = {
      {"dmgBase", 1, 0, 28},
      {"dmgBase", 10, 0, 58},  // 28 x 1.084^9 = 57.6
      {"dmgBase", 2, 0, 30},   // 30.35
      {"critChance", 1, 0.95, 63},  // 62.5 rounds half up
      {"goldMonsterChance", 3, 0, 3630},
      {"weapSlot_4", 7, 0, 9999999},
      {"noSuchUpgrade", 1, 0, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(getUpgradePrice(c.id, c.level, c.discount), c.price) << c.id << " level " << c.level;
}

// An id that the price code does not know is priced 0 without an error, so a forgotten table row
// could pass for a free upgrade.
TEST(UpgradePrice, EveryPanelUpgradeHasBothTables) {
  for (const char* id : {"dmgBase", "critChance", "critDmg", "goldBonus", "goldMonsterChance",
                         "weapSlot_1", "weapSlot_2", "weapSlot_3", "weapSlot_4", "weapSlot_5"}) {
    EXPECT_TRUE(GB_UPG_PRICE_BASE.contains(id)) << id;
    EXPECT_TRUE(GB_UPG_PRICE_MULT.contains(id)) << id;
  }
}

TEST(BonusNames, OrderAndLookup) {
  ASSERT_EQ(GL_BONUSES.size(), 22u);
  EXPECT_EQ(GL_BONUSES.front(), "tap_dmg");
  EXPECT_EQ(GL_BONUSES[6], "gold_bonus");
  EXPECT_EQ(GL_BONUSES.back(), "crit_to_healthy");
  std::set<std::string_view> unique(GL_BONUSES.begin(), GL_BONUSES.end());
  EXPECT_EQ(unique.size(), 22u);
  // A name's position is its index, so the lookup must lead back to where it started. A name
  // listed twice could not do that for both places.
  for (int i = 0; i < GL_BONUS_COUNT; ++i) EXPECT_EQ(bonusIndex(GL_BONUSES[i]), i);
  EXPECT_EQ(bonusIndex("tap_damage"), -1);
}

TEST(BonusNames, StatBlockFieldsFollowTheNames) {
  // Writing through the index must land on the field of the same name.
  StatBlock s;
  // Each field receives its own number, so a value shows which index wrote it: 106 in gold_bonus
  // means index 6.
  for (int i = 0; i < GL_BONUS_COUNT; ++i) *s.at(i) = 100 + i;
  EXPECT_EQ(s.tap_dmg, 100);
  EXPECT_EQ(s.crit_dmg, 103);
  EXPECT_EQ(s.gold_bonus, 106);
  EXPECT_EQ(s.spec_bonus, 115);
  EXPECT_EQ(s.rebirth_bonus, 120);
  EXPECT_EQ(s.crit_to_healthy, 121);
  EXPECT_EQ(s.get("gold_offline"), 107);
  // Unknown names differ by method: get gives 0, while find gives null. at accepts 0 to 21 and
  // gives null on either side.
  EXPECT_EQ(s.get("not_a_stat"), 0);
  EXPECT_EQ(s.find("not_a_stat"), nullptr);
  EXPECT_EQ(s.at(22), nullptr);
  EXPECT_EQ(s.at(-1), nullptr);
}

TEST(StatInPercent, OnlyThePercentStats) {
  struct Case {
    const char* name;
    bool percent;
  };
  const Case cases[] = {
      {"gold_monster_chance", true}, {"gold_hit", true},     {"crit_chance", true},
      {"wep_slot_dmg", true},        {"tap_dmg", true},      {"double_hit", true},
      {"gem_chance_boss", true},     {"crit_to_healthy", false}, {"crit_dmg", false},
      {"gold_bonus", false},         {"boss_dmg", false},    {"no_such_stat", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isStatInPracantage(c.name), c.percent) << c.name;
}

TEST(Options, StartValues) {
  const GameOptions o;
  EXPECT_TRUE(o.music);
  EXPECT_TRUE(o.sound);
  EXPECT_FALSE(o.auto_boss_fight);
  EXPECT_FALSE(o.hd_graphic);
}

}  // namespace

#include "libs/quenlith.h"
#include "loopbackServer.h"
#include "src/model/gameSettings.h"

namespace {

TEST(NetworkProbe, ProbedOnceAtLoadAndNeverAgain) {
  const loopback::RealProbe probe;
  GameSettings& s = gameSettings();
  const GameSettings saved = s;
  s.probeHost = "127.0.0.1";
  s.probePort = loopback::closedPort();
  loadGameGlobals();
  EXPECT_FALSE(internetConnection);

  // The network comes back: the probe would now succeed, but the module keeps
  // the answer of its load.
  loopback::Socket back;
  ASSERT_TRUE(back.listen());
  s.probePort = back.port;
  ASSERT_TRUE(networkConnection());
  loadGameGlobals();
  EXPECT_FALSE(internetConnection);
  s = saved;
}

}  // namespace
