#include <gtest/gtest.h>

#include "libs/lang.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/modelEvents.h"
#include "src/model/resources.h"
#include "storeFixture.h"

namespace {

class PlayerSpecTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    levelUpListener_ = modelEvents::classLevelUp.connect([this] { ++levelUps; });
    if (!lang.isLoaded()) lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
  }
  // A manager read from what the test put into the store.
  MngPlayerSpec loaded() {
    MngPlayerSpec m;
    m.init();
    return m;
  }
  MngPlayerSpec spec;
  int levelUps = 0;  // told on the model's event

 private:
  SignalConnection levelUpListener_;
};

TEST(ExpNumbers, Table) {
  const ExpTable t = makeExpNumbers();
  // The listed costs triple up to level 4, rise by 500 to level 5 and then by 600 a level: 2450 at
  // level 6 plus 93 steps of 600 gives 58250 at level 99.
  const std::pair<int, double> cases[] = {{1, 50},  {2, 150},   {3, 450},    {4, 1350},
                                          {5, 1850}, {6, 2450}, {99, 58250}, {100, 58850}};
  for (const auto& [level, need] : cases) EXPECT_EQ(t[level], need) << level;
}

TEST_F(PlayerSpecTest, NewGameHasNoClass) {
  spec = loaded();
  EXPECT_EQ(spec.currentSpec, 0);
  for (const auto& p : spec.specsProgress) {
    EXPECT_EQ(p.level, 1);
    EXPECT_EQ(p.exp, 0);
  }
  EXPECT_EQ(spec.getAllLevels(), 3);
  EXPECT_EQ(spec.getLevel(), 0);
  EXPECT_EQ(spec.getLevel(1), 0);
  EXPECT_EQ(spec.getCurExp(), 0);
  EXPECT_EQ(spec.getMaxExp(), 1);
  spec.addExp(1000);  // boss kills before the first choice
  EXPECT_EQ(spec.specsProgress[0].exp, 0);
  EXPECT_EQ(levelUps, 0);
  EXPECT_EQ(spec.data[0].icon, "ui_icon_class_wizard");
  EXPECT_EQ(spec.data[2].icon, "ui_icon_class_barb");
}

TEST_F(PlayerSpecTest, ClassTextsStayInTheLanguageOfTheFirstLoad) {
  lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
  lang.setLanguage("en");
  MngPlayerSpec m;
  m.init();
  EXPECT_EQ(m.data[0].name, lang.getString("spec_name_wizard"));
  EXPECT_EQ(m.data[1].info, lang.getString("spec_info_duelist"));
  EXPECT_EQ(m.data[2].info_b, lang.getString("spec_info_crusher_b"));
  // rfind from position 0 only matches a prefix, so npos means the name does not begin with the
  // missing-string text.
  EXPECT_EQ(m.data[2].name.rfind("String Missing", 0), std::string::npos);
  const std::string english = m.data[0].name;
  lang.setLanguage("ru");
  m.init();
  EXPECT_EQ(m.data[0].name, english);
  // lang is shared by the tests in this program, so the language is put back.
  lang.setLanguage("en");
}

TEST_F(PlayerSpecTest, InitReadsStoredStateAndMendsBadValues) {
  put("pldat_sp.json", "current_spec", 2);
  put("pldat_sp.json", "duelist_level", 7);
  put("pldat_sp.json", "duelist_exp", 123.75);
  put("pldat_sp.json", "wizard_level", 250);
  put("pldat_sp.json", "crusher_level", "abc");
  spec = loaded();
  EXPECT_EQ(spec.currentSpec, 2);
  EXPECT_EQ(spec.getLevel(), 7);
  EXPECT_EQ(spec.getCurExp(), 123);
  EXPECT_EQ(spec.getMaxExp(), 3050);
  EXPECT_EQ(spec.getLevel(1), 1);  // a stored level above the cap reads as the default
  EXPECT_EQ(spec.specsProgress[2].level, 1);
  EXPECT_EQ(spec.getAllLevels(), 1 + 7 + 1);

  for (const engine::Json& bad : {engine::Json(9), engine::Json(-1), engine::Json("2")}) {
    put("pldat_sp.json", "current_spec", bad);
    put("pldat_sp.json", "duelist_level", 0);
    spec = loaded();
    EXPECT_EQ(spec.currentSpec, 0) << bad;
    EXPECT_EQ(spec.specsProgress[1].level, 1) << bad;
  }
}

TEST_F(PlayerSpecTest, OneLevelPerCall) {
  struct Case {
    int level;
    double exp, gain;
    int levelAfter;
    double expAfter;
    bool levelUp;
  };
  const Case cases[] = {
      {1, 40, 70, 2, 60, true},       // 110 reached 50
      {1, 0, 400, 2, 350, true},      // the surplus waits for the next call
      {2, 350, 0, 3, 200, true},      // ... which takes the next level
      {1, 0, 49.9, 1, 49.9, false},   // the whole part 49 is below 50
      {1, 0, 50.5, 2, 0.5, true},
      {4, 1349, 1, 5, 0, true},
      {99, 58000, 250, 100, 0, true},
      {100, 0, 99999, 100, 0, false}, // experience stops at the cap
      {120, 0, 99999, 120, 0, false},
  };
  for (const auto& c : cases) {
    levelUps = 0;
    const double points = resources.get("skill_points");
    MngPlayerSpec m;
    m.currentSpec = 1;
    m.specsProgress[0] = {c.exp, c.level};
    m.addExp(c.gain);
    EXPECT_EQ(m.specsProgress[0].level, c.levelAfter) << c.level << " " << c.exp << " +" << c.gain;
    EXPECT_DOUBLE_EQ(m.specsProgress[0].exp, c.expAfter) << c.level << " " << c.exp << " +" << c.gain;
    EXPECT_EQ(levelUps, c.levelUp ? 1 : 0) << c.level << " " << c.exp << " +" << c.gain;
    EXPECT_EQ(resources.get("skill_points"), points + (c.levelUp ? 1 : 0)) << "a level is worth one skill point";
    EXPECT_EQ(m.specsProgress[1].level, 1);  // other classes untouched
  }
}

TEST_F(PlayerSpecTest, PowerHeldWithinCapacity) {
  spec.currentSpec = 1;
  spec.updateSpecStats(0);
  EXPECT_DOUBLE_EQ(spec.maxPower, 25);
  spec.curPower = 2;
  spec.updatePower(-7);
  EXPECT_EQ(spec.curPower, 0);
  spec.curPower = 25;
  spec.updatePower(5);
  EXPECT_EQ(spec.curPower, 25);
  // For class 1 the bonus grows with the power held: 25 x 0.0045 = 0.1125.
  EXPECT_DOUBLE_EQ(spec.getDmgBonus(), 0.1125);

  // A smaller capacity does not cut the power until the next change.
  spec.currentSpec = 3;
  spec.updateSpecStats(0);
  EXPECT_DOUBLE_EQ(spec.maxPower, 10);
  EXPECT_EQ(spec.curPower, 25);
  // A change of 0 is enough to apply the new limit, which takes the power from 25 down to 10.
  spec.updatePower(0);
  EXPECT_EQ(spec.curPower, 10);
}

TEST_F(PlayerSpecTest, ClassBonuses) {
  struct Case {
    int specNum;
    double b, maxPower, dmgBonusField, power, dmgBonus;
  };
  // The argument b raises the capacity of classes 1 and 3, as in 25 x 1.0075 = 25.1875. Class 2
  // gets its bonus in full with no power held, while class 3 gets none from the 5 it holds.
  const Case cases[] = {
      {1, 0.0075, 25 * 1.0075, 0.0045, 10, 10 * 0.0045},
      {2, 0.0075, 1, 0.3875, 0, 0.3875},
      {3, 0.0075, 10 * 1.0075, 0, 5, 0},
      {0, 0.0075, 1, 0, 0, 0},
  };
  for (const auto& c : cases) {
    MngPlayerSpec m;
    m.currentSpec = c.specNum;
    m.updateSpecStats(c.b);
    m.curPower = c.power;
    EXPECT_DOUBLE_EQ(m.maxPower, c.maxPower) << c.specNum;
    EXPECT_DOUBLE_EQ(m.dmgBonus, c.dmgBonusField) << c.specNum;
    EXPECT_DOUBLE_EQ(m.getDmgBonus(), c.dmgBonus) << c.specNum;
  }
}

TEST_F(PlayerSpecTest, RebirthKeepsLevels) {
  spec.currentSpec = 3;
  spec.specsProgress[2] = {77, 12};
  spec.updateSpecStats(0);
  spec.curPower = 4;
  // Rebirth drops the chosen class and its power values, but the progress of 77 experience at
  // level 12 has to survive.
  spec.rebirthReset();
  EXPECT_EQ(spec.currentSpec, 0);
  EXPECT_EQ(spec.maxPower, 1);
  EXPECT_EQ(spec.curPower, 0);
  EXPECT_EQ(spec.dmgBonus, 0);
  EXPECT_EQ(spec.specsProgress[2].level, 12);
  EXPECT_EQ(spec.specsProgress[2].exp, 77);
}

}  // namespace
