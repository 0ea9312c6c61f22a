#include "src/ui/weaponBonusLine.h"

#include <gtest/gtest.h>

#include <string>

#include "libs/lang.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"

namespace {

class WeaponBonusLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
    lang.setLanguage("en");
  }
};

TEST_F(WeaponBonusLineTest, FormatsEachKindOfStatAtALevel) {
  struct Case {
    const char* weapon;
    int level;
    const char* line;
  };
  // Level 1 gives the base value and later levels add a step: polearm_19 has 2 + 0.3 x 2 = 2.6 at
  // level 3, and axe_01 has 0.08 + 0.0125 = 0.0925 at level 2.
  const Case cases[] = {
      {"polearm_19", 3, "Gold Hit Chance: +2.6%"},   // percent points, shown as they are
      {"staff_17", 5, "Tap Damage: +16%"},           // percent points, whole
      {"scythe_12", 2, "Monster HP: -1.5%"},         // reduction, fraction x 100
      {"quest_w_3", 1, "Boss HP: -1%"},              // the other reduction
      {"axe_01", 1, "Critical Damage: +8%"},         // fraction x 100
      {"axe_01", 2, "Critical Damage: +9.25%"},      // 0.0925 x 100 without float noise
      {"sword_eye_01", 1, "Double Hit Chance: +3%"}, // percent points at level 1
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.weapon) + " level " + std::to_string(c.level));
    const auto line = weaponBonusLine(c.weapon, c.level);
    // Must stop the test here, since reading an empty optional below would be undefined.
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(*line, c.line);
  }
}

// Two cases end in an empty result: a weapon that has no bonus, and an id that the table does not
// know, with or without a level.
TEST_F(WeaponBonusLineTest, NoLineWithoutABonusOrForAnUnknownWeapon) {
  EXPECT_FALSE(weaponBonusLine("noviceSword", 3).has_value());
  EXPECT_FALSE(weaponBonusLine("quest_w_1", 1).has_value());
  EXPECT_FALSE(weaponBonusLine("no_such_weapon", 1).has_value());
  EXPECT_FALSE(weaponBonusLine("no_such_weapon").has_value());
}

TEST_F(WeaponBonusLineTest, ReadsTheOwnedLevelAndTreatsNotOwnedAsLevelOne) {
  EXPECT_EQ(weaponBonusLine("polearm_19").value_or(""), "Gold Hit Chance: +2%");
  // An explicit level 0 counts as level 1 too.
  EXPECT_EQ(weaponBonusLine("polearm_19", 0).value_or(""), "Gold Hit Chance: +2%");
  playerStats.playerInventory.push_back({"polearm_19", 3});
  EXPECT_EQ(weaponBonusLine("polearm_19").value_or(""), "Gold Hit Chance: +2.6%");
  // Ten steps above level 1: 2 + 0.3 x 10 = 5, shown without decimals.
  playerStats.playerInventory.back().lvl = 11;
  EXPECT_EQ(weaponBonusLine("polearm_19").value_or(""), "Gold Hit Chance: +5%");
}

TEST_F(WeaponBonusLineTest, UsesTheChosenLanguageForTheStatName) {
  lang.setLanguage("ua");
  const auto line = weaponBonusLine("scythe_12", 2);
  ASSERT_TRUE(line.has_value());
  EXPECT_EQ(*line, lang.getString("monster_hp") + ": -1.5%");
  // Without this check, a missing translation that fell back to English would pass unnoticed.
  EXPECT_NE(*line, "Monster HP: -1.5%");
}

// Sums of binary fractions must never show their rounding noise at any level.
TEST_F(WeaponBonusLineTest, NoLevelShowsFloatNoise) {
  for (const auto& def : weaponTable()) {
    if (!def.bonus) continue;
    for (int level = 1; level <= 200; ++level) {
      const std::string line = weaponBonusLine(def.id, level).value_or("");
      const auto colon = line.rfind(": ");
      ASSERT_NE(colon, std::string::npos) << def.id;
      // Skips the colon, the space and the sign, and leaves out the percent sign. In "Tap Damage:
      // +16%" the colon is at 10 and the size is 16, so 2 characters from 13 give "16".
      const std::string number = line.substr(colon + 3, line.size() - colon - 4);
      const auto dot = number.find('.');
      // "9.25" has its dot at 1 and size 4, so 2 decimals. Rounding noise would show as a much
      // longer tail.
      const size_t decimals = dot == std::string::npos ? 0 : number.size() - dot - 1;
      EXPECT_LE(decimals, 4u) << def.id << " level " << level << ": " << line;
      EXPECT_EQ(line.back(), '%');
    }
  }
}

TEST_F(WeaponBonusLineTest, PlainNumberIsShortestDecimalText) {
  struct Case {
    double value;
    const char* text;
  };
  // In doubles 0.07 * 100 is slightly above 7, so the text must be rounded, yet 1/3 keeps fourteen
  // digits. Negative zero must lose its sign.
  const Case cases[] = {
      {0.07 * 100, "7"},     {0.15 * 100, "15"},   {1.5 * 100, "150"}, {0.0925 * 100, "9.25"},
      {2 + 0.3 * 2, "2.6"},  {0, "0"},             {-0.0, "0"},        {1.0 / 3, "0.33333333333333"},
      {-1.5, "-1.5"},        {123456, "123456"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainNumber(c.value), c.text) << c.value;
}

}  // namespace
