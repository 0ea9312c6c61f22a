#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "src/model/mngAchievements.h"
#include "src/model/saveSnapshot.h"
#include "src/model/snapshotCheck.h"

namespace {

using nlohmann::json;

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
  s.sp_saved_nodes = {"x4y12", "x5y12", "x10y1"};
  for (std::string_view id : MngAchievements::ids) s.achievements[std::string(id)] = {5, 2, false};
  return s;
}

TEST(SnapshotCheck, SampleGoesThroughUnchanged) {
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

TEST(SnapshotCheck, WithoutAchievementMembersIsAccepted) {
  json j = snapshotToJson(sample());
  for (std::string_view id : MngAchievements::ids)
    for (const char* suffix : {"_porgress", "_level", "_completed"})
      j.erase(std::string(id) + suffix);
  EXPECT_EQ(j.size(), 57u);
  auto back = checkSnapshot(j);
  ASSERT_TRUE(back);
  EXPECT_TRUE(back->achievements.empty());
}

TEST(SnapshotCheck, ExtraMembersAreIgnored) {
  json j = snapshotToJson(sample());
  j["something_new"] = {1, 2, 3};
  EXPECT_TRUE(checkSnapshot(j));
}

TEST(SnapshotCheck, EveryPlainMemberIsRequired) {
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

TEST(SnapshotCheck, BadValuesAreRefused) {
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

TEST(SnapshotCheck, AnAchievementWithProgressNeedsItsOtherMembers) {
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

TEST(SnapshotCheck, LastLevelOfEachAchievementIsAccepted) {
  SaveSnapshot s = sample();
  s.achievements["monster_hunter"] = {0, 5, true};
  s.achievements["boss_hunter"] = {0, 3, true};
  s.achievements["daily_collector"] = {3, 5, false};
  EXPECT_TRUE(checkSnapshot(snapshotToJson(s)));
}

TEST(SnapshotCheck, NodeIdForm) {
  for (const char* good : {"x1y1", "x4y12", "x10y999999"}) EXPECT_TRUE(isNodeId(good)) << good;
  for (const char* bad : {"", "x", "xy", "x0y1", "x01y2", "x1y", "y1x1", "X1Y1", "x1y1 ", "x-1y2",
                          "x1y2z", "x1234567y1", "x1.5y2"})
    EXPECT_FALSE(isNodeId(bad)) << bad;
}

TEST(SnapshotCheck, NotAnObjectIsRefused) {
  for (const json& j : {json(), json(5), json("text"), json::array({1, 2})})
    EXPECT_FALSE(checkSnapshot(j)) << j.dump();
}

}  // namespace
