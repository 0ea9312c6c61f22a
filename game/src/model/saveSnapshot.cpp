#include "src/model/saveSnapshot.h"

#include "src/model/snapshotFields.h"

#include "src/model/gameGlobals.h"

namespace snapshotFields {
namespace {

using S = SaveSnapshot;
constexpr NumberField kNumbers[] = {
    {"cr_gold", &S::cr_gold, Rule::amount},
    {"cr_gems", &S::cr_gems, Rule::amount},
    {"ps_autoTap", &S::ps_autoTap, Rule::autoTap},
    {"ps_up_dmgBase", &S::ps_up_dmgBase, Rule::upgradeLevel, "dmgBase"},
    {"ps_up_critChance", &S::ps_up_critChance, Rule::upgradeLevel, "critChance"},
    {"ps_up_critDmg", &S::ps_up_critDmg, Rule::upgradeLevel, "critDmg"},
    {"ps_up_goldBonus", &S::ps_up_goldBonus, Rule::upgradeLevel, "goldBonus"},
    {"ps_up_goldMonsterChance", &S::ps_up_goldMonsterChance, Rule::upgradeLevel, "goldMonsterChance"},
    {"ps_up_weapSlot_1", &S::ps_up_weapSlot_1, Rule::upgradeLevel, "weapSlot_1"},
    {"ps_up_weapSlot_2", &S::ps_up_weapSlot_2, Rule::upgradeLevel, "weapSlot_2"},
    {"ps_up_weapSlot_3", &S::ps_up_weapSlot_3, Rule::upgradeLevel, "weapSlot_3"},
    {"ps_up_weapSlot_4", &S::ps_up_weapSlot_4, Rule::upgradeLevel, "weapSlot_4"},
    {"ps_up_weapSlot_5", &S::ps_up_weapSlot_5, Rule::upgradeLevel, "weapSlot_5"},
    {"gl_currentLevel", &S::gl_currentLevel, Rule::zone},
    {"gl_progress", &S::gl_progress, Rule::count},
    {"ps_st_max_zone", &S::ps_st_max_zone, Rule::storedZone},
    {"ps_st_tutorial_step", &S::ps_st_tutorial_step, Rule::tutorialStep},
    {"ps_st_totalLogins", &S::ps_st_totalLogins, Rule::count},
    {"ps_st_rebirths", &S::ps_st_rebirths, Rule::count},
    {"ps_st_freeChsetTime", &S::ps_st_freeChsetTime, Rule::freeChestTime},
    {"ps_st_qRewCollected", &S::ps_st_qRewCollected, Rule::count},
    {"ps_st_lastLogin", &S::ps_st_lastLogin, Rule::lastLogin},
    {"dl_time", &S::dl_time, Rule::dailyTime},
    {"dl_collected", &S::dl_collected, Rule::dailyDay},
    {"q_rewards_id", &S::q_rewards_id, Rule::rewardRow},
    {"q_rewards_progress", &S::q_rewards_progress, Rule::amount},
    {"q_1_id", &S::q_1_id, Rule::questId},
    {"q_1_progress", &S::q_1_progress, Rule::questProgress},
    {"q_1_timeReset", &S::q_1_timeReset, Rule::questTime},
    {"q_2_id", &S::q_2_id, Rule::questId},
    {"q_2_progress", &S::q_2_progress, Rule::questProgress},
    {"q_2_timeReset", &S::q_2_timeReset, Rule::questTime},
    {"q_3_id", &S::q_3_id, Rule::questId},
    {"q_3_progress", &S::q_3_progress, Rule::questProgress},
    {"q_3_timeReset", &S::q_3_timeReset, Rule::questTime},
    {"sp_currentSpec", &S::sp_currentSpec, Rule::spec},
    {"sp_pr_1_level", &S::sp_pr_1_level, Rule::classLevel},
    {"sp_pr_1_exp", &S::sp_pr_1_exp, Rule::amount},
    {"sp_pr_2_level", &S::sp_pr_2_level, Rule::classLevel},
    {"sp_pr_2_exp", &S::sp_pr_2_exp, Rule::amount},
    {"sp_pr_3_level", &S::sp_pr_3_level, Rule::classLevel},
    {"sp_pr_3_exp", &S::sp_pr_3_exp, Rule::amount},
    {"sp_skill_points", &S::sp_skill_points, Rule::skillPoints},
    {"sp_tree_version", &S::sp_tree_version, Rule::version},
};

constexpr BoolField kBooleans[] = {
    {"opt_sound", &S::opt_sound},
    {"opt_music", &S::opt_music},
    {"opt_auto_boss_fight", &S::opt_auto_boss_fight},
    {"opt_hd_graphic", &S::opt_hd_graphic},
    {"q_1_reward_claimed", &S::q_1_reward_claimed},
    {"q_2_reward_claimed", &S::q_2_reward_claimed},
    {"q_3_reward_claimed", &S::q_3_reward_claimed},
};

}  // namespace

rangeRules::Range rangeOf(const NumberField& f, int64_t now) {
  using namespace rangeRules;
  switch (f.rule) {
    case Rule::amount: return amounts();
    case Rule::count: return counts();
    case Rule::zone: return zones();
    case Rule::storedZone: return wholes(0, maxZone());
    case Rule::upgradeLevel: return wholes(1, maxUpgradeLevel(f.upgrade));
    case Rule::tutorialStep: return wholes(1, kMaxTutorialStep);
    case Rule::skillPoints: return wholes(0, maxSkillPoints());
    case Rule::classLevel: return wholes(1, MAX_SPEC_LEVEL);
    case Rule::spec: return wholes(0, 3);
    case Rule::questId: return wholes(1, 11);
    case Rule::questProgress: return amounts();
    case Rule::rewardRow: return wholes(1, 6);
    case Rule::dailyDay: return wholes(0, 6);
    case Rule::buff: return wholes(0, 1);
    case Rule::autoTap: return {0, kMaxAutoTap, false};
    case Rule::lastLogin: return times(now, 0);
    case Rule::dailyTime: return times(now, 0);
    case Rule::freeChestTime: return freeChestTimes(now);
    case Rule::questTime: return times(now, GB_QUEST_RESET_TIME);
    case Rule::version: return {-kMaxAmount, kMaxAmount, false};
  }
  return {};
}

bool isWallTime(Rule r) {
  return r == Rule::lastLogin || r == Rule::dailyTime || r == Rule::freeChestTime || r == Rule::questTime;
}

std::span<const NumberField> numbers() { return kNumbers; }
std::span<const BoolField> booleans() { return kBooleans; }

}  // namespace snapshotFields

nlohmann::json weaponSlotsToJson(const std::map<int, std::string>& slots) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [slot, id] : slots) j[std::to_string(slot)] = id;
  return j;
}

nlohmann::json inventoryToJson(const std::vector<InventoryEntry>& inventory) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& e : inventory) j.push_back({{"id", e.id}, {"lvl", e.lvl}});
  return j;
}

nlohmann::json snapshotToJson(const SaveSnapshot& s) {
  nlohmann::json j = nlohmann::json::object();
  j["ps_currentWeapon"] = s.ps_currentWeapon;
  j["ps_playerInventory"] = inventoryToJson(s.ps_playerInventory);
  j["ps_weaponSlots"] = weaponSlotsToJson(s.ps_weaponSlots);
  j["ps_buffs"] = {{"dmg", s.ps_buffs_dmg}, {"gold", s.ps_buffs_gold}, {"exp", s.ps_buffs_exp}};
  j["dl_reward_list"] = s.dl_reward_list;
  j["sp_saved_nodes"] = s.sp_saved_nodes;
  for (const auto& f : snapshotFields::numbers()) j[std::string(f.name)] = s.*f.member;
  for (const auto& f : snapshotFields::booleans()) j[std::string(f.name)] = s.*f.member;
  for (const auto& [id, a] : s.achievements) {
    j[id + "_porgress"] = a.porgress;
    j[id + "_level"] = a.level;
    j[id + "_completed"] = a.completed;
  }
  return j;
}
