#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/rangeRules.h"
#include "src/model/saveSnapshot.h"
#include "src/model/snapshotCheck.h"

namespace {

using nlohmann::json;

// The clock at a fixed moment and the real talent grid (nine columns, nineteen rows).
class SnapshotCheck : public SaveFolderTest {};

// A mid-game snapshot with every member, achievements included.
SaveSnapshot sample() {
  SaveSnapshot s;
  s.ps_currentWeapon = "sword_08";
  s.ps_playerInventory = {{"noviceSword", 3}, {"sword_08", 7}, {"sword_14", 1}};
  s.ps_weaponSlots = {{2, "noviceSword"}, {5, "sword_14"}};
  s.cr_gold = 12345.5;
  s.cr_gems = 80;
  s.gl_currentLevel = 42;
  s.gl_progress = 7;
  s.sp_currentSpec = 2;
  s.sp_pr_2_level = 100;
  s.sp_pr_2_exp = 12.25;
  s.sp_saved_nodes = {"x4y12", "x5y12", "x9y1"};
  for (std::string_view id : MngAchievements::ids) s.achievements[std::string(id)] = {5, 2, false};
  return s;
}

TEST_F(SnapshotCheck, SampleGoesThroughUnchanged) {
  const SaveSnapshot s = sample();
  const json j = snapshotToJson(s);
  EXPECT_EQ(j.size(), 90u);
  std::string why;
  auto back = checkSnapshot(j, &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(snapshotToJson(*back).dump(), j.dump());
  EXPECT_TRUE(*back == s);
  // A new game's snapshot passes too.
  EXPECT_TRUE(checkSnapshot(snapshotToJson(SaveSnapshot{})));
}

TEST_F(SnapshotCheck, WithoutAchievementMembersIsAccepted) {
  json j = snapshotToJson(sample());
  for (std::string_view id : MngAchievements::ids)
    for (const char* suffix : {"_porgress", "_level", "_completed"})
      j.erase(std::string(id) + suffix);
  EXPECT_EQ(j.size(), 57u);
  auto back = checkSnapshot(j);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->achievements.empty());
}

TEST_F(SnapshotCheck, ExtraMembersAreIgnored) {
  json j = snapshotToJson(sample());
  j["something_new"] = {1, 2, 3};
  EXPECT_TRUE(checkSnapshot(j));
}

TEST_F(SnapshotCheck, EveryPlainMemberIsRequired) {
  const json full = snapshotToJson(sample());
  for (const auto& [key, value] : full.items()) {
    if (key.ends_with("_porgress") || key.ends_with("_level") || key.ends_with("_completed")) {
      bool achievement = false;
      for (std::string_view id : MngAchievements::ids)
        if (key.starts_with(id) && key.size() > id.size() && key[id.size()] == '_') achievement = true;
      if (achievement) continue;
    }
    json j = full;
    j.erase(key);
    std::string why;
    EXPECT_FALSE(checkSnapshot(j, &why)) << key;
    EXPECT_EQ(why, key);
  }
}

TEST_F(SnapshotCheck, BadValuesAreRefused) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* member;
    json value;
  };
  const Case cases[] = {
      {"ps_currentWeapon", "no_such_weapon"},
      {"ps_currentWeapon", 5},
      {"ps_currentWeapon", ""},
      {"ps_playerInventory", json::object()},
      {"ps_playerInventory", json::array({{{"id", "ghost"}, {"lvl", 1}}})},
      {"ps_playerInventory", json::array({{{"id", "sword_08"}, {"lvl", 0}}})},
      {"ps_playerInventory", json::array({{{"id", "sword_08"}, {"lvl", 1.5}}})},
      {"ps_playerInventory", json::array({{{"id", "sword_08"}, {"lvl", 1e12}}})},
      {"ps_playerInventory", json::array({{{"id", "sword_08"}}})},
      {"ps_playerInventory", json::array({"sword_08"})},
      {"ps_weaponSlots", json::array({"sword_08"})},
      {"ps_weaponSlots", {{"0", "sword_08"}}},
      {"ps_weaponSlots", {{"6", "sword_08"}}},
      {"ps_weaponSlots", {{"12", "sword_08"}}},
      {"ps_weaponSlots", {{"1", "ghost"}}},
      {"ps_weaponSlots", {{"1", 3}}},
      {"ps_buffs", {{"dmg", 0}, {"gold", 0}}},
      {"ps_buffs", {{"dmg", "on"}, {"gold", 0}, {"exp", 0}}},
      {"cr_gold", -1},
      {"cr_gold", "100"},
      {"cr_gems", nullptr},
      {"ps_autoTap", -5},
      {"ps_up_dmgBase", 0},
      {"ps_up_weapSlot_3", 2.5},
      {"ps_up_critDmg", 3e9},
      {"gl_currentLevel", 0},
      {"gl_progress", -1},
      {"ps_st_tutorial_step", -1},
      {"ps_st_rebirths", 0.5},
      {"ps_st_lastLogin", -10},
      {"ps_st_freeChsetTime", 1e300},
      {"opt_music", 1},
      {"opt_sound", "true"},
      {"dl_reward_list", json::array()},
      {"dl_reward_list", json::array({1, 2, 3, 4, 5, 6, 7})},
      {"dl_collected", 7},
      {"dl_collected", -1},
      {"q_rewards_id", 0},
      {"q_rewards_id", 7},
      {"q_1_id", 0},
      {"q_2_id", 12},
      {"q_3_id", 2.5},
      {"q_1_progress", -1},
      {"q_2_reward_claimed", 0},
      {"sp_currentSpec", 4},
      {"sp_currentSpec", -1},
      {"sp_pr_1_level", 0},
      {"sp_pr_2_level", 101},
      {"sp_pr_3_exp", -0.5},
      {"sp_skill_points", -3},
      {"sp_saved_nodes", "x4y12"},
      {"sp_saved_nodes", json::array({"x4y12", 7})},
      {"sp_saved_nodes", json::array({"../x4y12"})},
      {"sp_tree_version", "1"},
      {"monster_hunter_level", 0},
      {"monster_hunter_level", 6},  // five levels
      {"boss_hunter_level", 4},     // three levels
      {"play_time_porgress", -1},
      {"max_zone_completed", "no"},
  };
  for (const auto& c : cases) {
    json j = snapshotToJson(sample());
    j[c.member] = c.value;
    std::string why;
    EXPECT_FALSE(checkSnapshot(j, &why)) << c.member << " = " << c.value.dump();
    EXPECT_NE(why.find(c.member), std::string::npos) << c.member << " -> " << why;
  }
  // Non-finite numbers cannot come out of JSON text, but a snapshot made in code can hold them.
  SaveSnapshot s = sample();
  s.cr_gold = inf;
  EXPECT_FALSE(checkSnapshot(snapshotToJson(s)));
  s = sample();
  s.sp_pr_1_exp = std::nan("");
  EXPECT_FALSE(checkSnapshot(snapshotToJson(s)));
}

TEST_F(SnapshotCheck, AnAchievementWithProgressNeedsItsOtherMembers) {
  json j = snapshotToJson(sample());
  j.erase("quest_master_level");
  std::string why;
  EXPECT_FALSE(checkSnapshot(j, &why));
  EXPECT_EQ(why, "quest_master_level");
  // Without its progress member the achievement counts as absent.
  j = snapshotToJson(sample());
  j.erase("quest_master_porgress");
  auto back = checkSnapshot(j);
  ASSERT_TRUE(back);
  EXPECT_FALSE(back->achievements.contains("quest_master"));
  EXPECT_EQ(back->achievements.size(), 10u);
}

TEST_F(SnapshotCheck, LastLevelOfEachAchievementIsAccepted) {
  SaveSnapshot s = sample();
  s.achievements["monster_hunter"] = {0, 5, true};
  s.achievements["boss_hunter"] = {0, 3, true};
  s.achievements["daily_collector"] = {3, 5, false};
  EXPECT_TRUE(checkSnapshot(snapshotToJson(s)));
}

TEST_F(SnapshotCheck, NodeIdForm) {
  for (const char* good : {"x1y1", "x4y12", "x10y999999"}) EXPECT_TRUE(isNodeId(good)) << good;
  for (const char* bad : {"", "x", "xy", "x0y1", "x01y2", "x1y", "y1x1", "X1Y1", "x1y1 ", "x-1y2",
                          "x1y2z", "x1234567y1", "x1.5y2"})
    EXPECT_FALSE(isNodeId(bad)) << bad;
}

TEST_F(SnapshotCheck, NotAnObjectIsRefused) {
  for (const json& j : {json(), json(5), json("text"), json::array({1, 2})})
    EXPECT_FALSE(checkSnapshot(j)) << j.dump();
}

}  // namespace

namespace {

// Every kind of crafted value that once got through the digest: each is refused, and
// the first member named is the one that broke its rule.
TEST_F(SnapshotCheck, ValuesPlayCannotReachAreRefused) {
  const double now = static_cast<double>(kStartWall);
  const double century = static_cast<double>(rangeRules::kCentury);
  const json inventory = snapshotToJson(sample())["ps_playerInventory"];
  auto withInventory = [&](json extra) {
    json inv = inventory;
    inv.push_back(std::move(extra));
    return inv;
  };
  json manyNodes = json::array();
  for (int i = 0; i < 100000; ++i) manyNodes.push_back("x" + std::to_string(1 + i % 9) + "y" + std::to_string(1 + i / 9));
  json repeatedNodes = json::array({"x4y12", "x5y12", "x4y12"});

  struct Case {
    const char* why;
    const char* member;
    json value;
  };
  const Case cases[] = {
      {"a zone past finite hit points", "gl_currentLevel", 2147483647},
      {"the first zone past finite hit points", "gl_currentLevel", rangeRules::maxZone() + 1},
      {"a stored max zone past it", "ps_st_max_zone", rangeRules::maxZone() + 1},
      {"a tap-damage level past a finite price", "ps_up_dmgBase", 2147483647},
      {"the first level with an infinite price", "ps_up_dmgBase", rangeRules::maxUpgradeLevel("dmgBase") + 1},
      {"a slot level past a finite damage factor", "ps_up_weapSlot_3",
       rangeRules::maxUpgradeLevel("weapSlot_3") + 1},
      {"an upgrade level past the int range", "ps_up_weapSlot_5", 2147483648.0},
      {"a negative level", "ps_up_critChance", -2147483648.0},
      {"a weapon level past the int range", "ps_playerInventory",
       json::array({{{"id", "noviceSword"}, {"lvl", 2147483648.0}}, {{"id", "sword_08"}, {"lvl", 1}},
                    {{"id", "sword_14"}, {"lvl", 1}}})},
      {"gold near the double's end", "cr_gold", 1e308},
      {"gems at the double's end", "cr_gems", std::numeric_limits<double>::max()},
      {"negative gold", "cr_gold", -5},
      {"negative gems", "cr_gems", -1},
      {"more skill points than class levels give", "sp_skill_points", 2147483647},
      {"one point past the classes' levels", "sp_skill_points", 301},
      {"a tutorial step past the last", "ps_st_tutorial_step", 2147483647},
      {"tutorial step 9", "ps_st_tutorial_step", 9},
      {"tutorial step 0", "ps_st_tutorial_step", 0},
      {"auto-tap time no play collects", "ps_autoTap", 1e300},
      {"a daily time millions of years ahead", "dl_time", 1e15},
      {"a daily time a century and a day ahead", "dl_time", now + century + 86400},
      {"a last login no clock has reached", "ps_st_lastLogin", now + century + 1},
      {"a free chest beyond its wait on any clock", "ps_st_freeChsetTime", now + century + 10800 + 1},
      {"a free chest fifty years ahead", "ps_st_freeChsetTime", now + century / 2},
      {"a free chest one second past its wait", "ps_st_freeChsetTime", now + 10800 + 1},
      {"a quest end beyond its life on any clock", "q_2_timeReset", now + century + 11520 + 1},
      {"a potion buff of -1e308", "ps_buffs", {{"dmg", -1e308}, {"gold", 0}, {"exp", 0}}},
      {"a potion buff of 1e308", "ps_buffs", {{"dmg", 0}, {"gold", 1e308}, {"exp", 0}}},
      {"a potion buff of 2", "ps_buffs", {{"dmg", 0}, {"gold", 0}, {"exp", 2}}},
      {"achievement progress of 1e308", "play_time_porgress", 1e308},
      {"quest progress of 1e308", "q_1_progress", 1e308},
      {"quest progress past its target", "q_3_progress", 1e6},
      {"track points of 1e308", "q_rewards_progress", 1e308},
      {"class experience of 1e308", "sp_pr_1_exp", 1e308},
      {"an empty inventory", "ps_playerInventory", json::array()},
      {"the same weapon twice", "ps_playerInventory", withInventory({{"id", "sword_08"}, {"lvl", 2}})},
      {"a tap weapon not owned", "ps_currentWeapon", "sword_09"},
      {"a slot weapon not owned", "ps_weaponSlots", {{"1", "sword_09"}}},
      {"the tap weapon in a slot too", "ps_weaponSlots", {{"1", "sword_08"}}},
      {"one weapon in two slots", "ps_weaponSlots", {{"1", "sword_14"}, {"3", "sword_14"}}},
      {"a node id off the grid's columns", "sp_saved_nodes", json::array({"x10y1"})},
      {"a node id off the grid's rows", "sp_saved_nodes", json::array({"x1y20"})},
      {"100000 node ids", "sp_saved_nodes", manyNodes},
      {"a node id twice", "sp_saved_nodes", repeatedNodes},
      {"a login count past the int range", "ps_st_totalLogins", 2147483648.0},
      {"a negative login count", "ps_st_totalLogins", -1},
      {"a daily gem day larger than the table's", "dl_reward_list",
       json::array({{{"type", "gems"}, {"amount", 1e9}}, {{"type", "weapon"}, {"id", "sword_14"}},
                    {{"type", "gems"}, {"amount", 100}}, {{"type", "gems"}, {"amount", 200}},
                    {{"type", "weapon"}, {"id", "sword_08"}}, {{"type", "gems"}, {"amount", 300}},
                    {{"type", "weapon"}, {"id", "sword_09"}}})},
  };
  for (const auto& c : cases) {
    json j = snapshotToJson(sample());
    j[c.member] = c.value;
    std::string why;
    EXPECT_FALSE(checkSnapshot(j, &why)) << c.why;
    EXPECT_EQ(why, c.member) << c.why;
  }
}

// The edges themselves are values play can reach, and pass.
TEST_F(SnapshotCheck, TheBoundsThemselvesAreAccepted) {
  const double now = static_cast<double>(kStartWall);
  const double century = static_cast<double>(rangeRules::kCentury);
  SaveSnapshot s = sample();
  s.gl_currentLevel = rangeRules::maxZone();
  s.ps_st_max_zone = rangeRules::maxZone();
  s.ps_up_dmgBase = rangeRules::maxUpgradeLevel("dmgBase");
  s.ps_up_weapSlot_3 = rangeRules::maxUpgradeLevel("weapSlot_3");
  s.ps_up_weapSlot_5 = 2147483647;
  s.ps_playerInventory[0].lvl = 2147483647;
  s.cr_gold = rangeRules::kMaxAmount;
  s.sp_skill_points = 300;
  s.ps_st_tutorial_step = 8;
  s.ps_st_totalLogins = 2147483647;
  s.ps_autoTap = century;
  s.ps_st_lastLogin = now + century;
  s.ps_st_freeChsetTime = now + century + 10800;
  s.q_1_timeReset = now + century + 11520;
  s.dl_time = now + century;
  s.ps_buffs_dmg = 1;
  s.sp_saved_nodes.clear();
  for (int y = 1; y <= 19; ++y)
    for (int x = 1; x <= 9; ++x) s.sp_saved_nodes.push_back("x" + std::to_string(x) + "y" + std::to_string(y));
  std::string why;
  EXPECT_TRUE(checkSnapshot(snapshotToJson(s), &why)) << why;
}

// A save made on a clock a day ahead is put on ours: each time moves back by how far
// its last login lies ahead, a wait keeps its length, and a time never set stays 0.
TEST_F(SnapshotCheck, ASaveFromAClockAheadHasItsTimesMovedBack) {
  const double now = static_cast<double>(kStartWall);
  const double day = 86400;
  SaveSnapshot s = sample();
  s.ps_st_lastLogin = now + day;
  s.ps_st_freeChsetTime = now + day + 10800;
  s.q_1_timeReset = now + day + 500;
  s.q_3_timeReset = now + day - 7200;
  s.dl_time = 0;
  std::string why;
  auto back = checkSnapshot(snapshotToJson(s), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(back->ps_st_lastLogin, now);
  EXPECT_EQ(back->ps_st_freeChsetTime, now + 10800);
  EXPECT_EQ(back->q_1_timeReset, now + 500);
  EXPECT_EQ(back->q_3_timeReset, now - 7200);
  EXPECT_EQ(back->dl_time, 0);
  // Everything else as it was.
  SaveSnapshot rest = *back;
  rest.ps_st_lastLogin = s.ps_st_lastLogin;
  rest.ps_st_freeChsetTime = s.ps_st_freeChsetTime;
  rest.q_1_timeReset = s.q_1_timeReset;
  rest.q_3_timeReset = s.q_3_timeReset;
  EXPECT_TRUE(rest == s);

  // A login behind ours moves nothing.
  s = sample();
  s.ps_st_lastLogin = now - day;
  s.ps_st_freeChsetTime = now + 10800;
  back = checkSnapshot(snapshotToJson(s), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_TRUE(*back == s);
}

// The bounds follow from the formulas: one zone more and a boss's hit points are no
// longer finite; one level more and the price (or the slot's damage factor) is not.
TEST_F(SnapshotCheck, BoundsComeFromTheFormulas) {
  double hpMod = 1;
  for (const MonsterDef& m : monsterTable()) hpMod = std::max(hpMod, m.hpMod);
  auto bossHp = [&](int z) { return GB_BOSS_HP_BASE * std::pow(GB_BOSS_HP_MULT, z) * hpMod; };
  const int z = rangeRules::maxZone();
  EXPECT_TRUE(std::isfinite(bossHp(z)));
  EXPECT_FALSE(std::isfinite(bossHp(z + 1)));
  EXPECT_GT(z, 9000);

  for (const char* id : {"dmgBase", "critChance", "critDmg", "goldBonus", "goldMonsterChance", "weapSlot_1",
                         "weapSlot_2"}) {
    const int top = rangeRules::maxUpgradeLevel(id);
    EXPECT_TRUE(std::isfinite(getUpgradePrice(id, top, 0))) << id;
    EXPECT_FALSE(std::isfinite(getUpgradePrice(id, top + 1, 0))) << id;
  }
  // The third slot's damage grows faster than its price: its factor ends first.
  const int slot3 = rangeRules::maxUpgradeLevel("weapSlot_3");
  EXPECT_TRUE(std::isfinite(getUpgradePrice("weapSlot_3", slot3 + 1, 0)));
  EXPECT_TRUE(std::isfinite(std::pow(GB_UPG_WS_DMG_MULT[3], slot3 - 1) * 1e30));
  EXPECT_FALSE(std::isfinite(std::pow(GB_UPG_WS_DMG_MULT[3], slot3) * 1e30));
  // A price that never grows leaves only the int range.
  EXPECT_EQ(rangeRules::maxUpgradeLevel("weapSlot_4"), 2147483647);
  EXPECT_EQ(rangeRules::maxUpgradeLevel("noSuchUpgrade"), 0);
}

}  // namespace
