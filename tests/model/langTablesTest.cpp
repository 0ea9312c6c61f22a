#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "libs/lang.h"
#include "src/model/gameGlobals.h"
#include "src/model/tables.h"

namespace {

// Every key the game looks up by name.
const char* const kFixedKeys[] = {
    "about", "achievement_completed", "achievement_points_info", "achievement_received", "achievements",
    "achievements_descriptions_boss_hunter", "achievements_descriptions_buy_upgrade",
    "achievements_descriptions_chest_opener", "achievements_descriptions_daily_collector",
    "achievements_descriptions_max_zone", "achievements_descriptions_mimic_hunter",
    "achievements_descriptions_monster_hunter", "achievements_descriptions_play_time",
    "achievements_descriptions_quest_master", "achievements_descriptions_spec_levels",
    "achievements_descriptions_world_runner", "achievements_titles_boss_hunter",
    "achievements_titles_buy_upgrade", "achievements_titles_chest_opener",
    "achievements_titles_daily_collector", "achievements_titles_max_zone",
    "achievements_titles_mimic_hunter", "achievements_titles_monster_hunter",
    "achievements_titles_play_time", "achievements_titles_quest_master",
    "achievements_titles_spec_levels", "achievements_titles_world_runner", "auto_tap", "axe_07", "back",
    "bonus", "boss", "boss_def_info_c", "boss_def_info_w", "boss_defeated", "boss_dmg", "boss_hp",
    "boss_time", "buff_duration", "by", "claim", "class_exp", "close", "collect", "collection",
    "collection_bonus", "common", "completed", "copy", "creating_new_world", "credits", "credits_mat_a",
    "credits_mat_b", "credits_mat_c", "credits_mat_d", "crit_chance", "crit_damage", "crit_dmg",
    "critical_hit", "daily_reward", "daily_reward_info", "daily_reward_ty", "daily_rewards", "damage",
    "day", "developer_name_a", "developer_name_b", "do_quests", "do_quests_long", "double_hit",
    "double_tap", "enter", "epic", "exp", "exp_info", "export", "export_info", "fight", "file_removed",
    "find_in_chest", "game_backups", "game_backups_info", "game_by", "game_data", "gem_chance_boss",
    "gems", "gold", "gold_bonus", "gold_hit", "gold_monster", "gold_monster_chance", "gold_monster_i",
    "gold_offline", "healthy_dmg", "how_to_play", "iap_chest_0", "iap_chest_1", "iap_chest_2",
    "iap_chest_3", "import", "import_info", "in_use", "increases", "increases_weapon_dmg",
    "injured_dmg", "join_community", "later", "legendary", "level_up", "load", "loading", "locked",
    "lvl", "lvl_up", "mace_01", "materials_used", "max_level", "monster_hp", "music", "new_quest_in",
    "new_weapon", "new_world", "new_world_info", "new_world_info_w", "next", "no_bonus", "novice_sword",
    "offline_info", "offline_rewards", "open", "open_more", "paste", "polearm_11", "polearm_18",
    "polearm_19", "potion_dmg", "potion_dmg_info", "potion_exp", "potion_exp_info", "potion_gold",
    "potion_gold_info", "quest_info_1", "quest_info_10", "quest_info_11", "quest_info_2",
    "quest_info_3", "quest_info_4", "quest_info_5", "quest_info_6", "quest_info_7", "quest_info_8",
    "quest_info_9", "quest_name_1", "quest_name_10", "quest_name_11", "quest_name_2", "quest_name_3",
    "quest_name_4", "quest_name_5", "quest_name_6", "quest_name_7", "quest_name_8", "quest_name_9",
    "quest_w_1", "quest_w_2", "quest_w_3", "quests", "quests_info", "rare", "rate_game",
    "rebirth_bonus", "reset", "rest_talent_tree", "rest_talent_tree_info", "reward", "reward_ready",
    "reward_window_quest_info", "rewards", "save", "saved", "scythe_01", "scythe_12", "select",
    "select_reward", "settings", "sharp_axe", "shop", "skill_info", "sound", "spec_bonus",
    "spec_info_crusher", "spec_info_crusher_b", "spec_info_duelist", "spec_info_duelist_b",
    "spec_info_wizard", "spec_info_wizard_b", "spec_name_crusher", "spec_name_duelist",
    "spec_name_wizard", "spec_select", "specialization", "staff_16", "staff_17", "stats", "sword_05",
    "sword_08", "sword_09", "sword_10", "sword_13", "sword_14", "sword_15", "sword_eye_01",
    "talent_boss_dmg_n", "talent_boss_dmg_t", "talent_boss_hp_n", "talent_boss_hp_t",
    "talent_boss_slayer_n", "talent_boss_slayer_t", "talent_boss_time_n", "talent_boss_time_t",
    "talent_class_bonus_i_n", "talent_class_bonus_i_t", "talent_class_bonus_ii_n",
    "talent_class_bonus_ii_t", "talent_class_exp_bonus_n", "talent_class_exp_bonus_t",
    "talent_crit_chance_n", "talent_crit_chance_t", "talent_crit_dmg_i_n", "talent_crit_dmg_i_t",
    "talent_crit_dmg_ii_n", "talent_crit_dmg_ii_t", "talent_dmg_healthy_n", "talent_dmg_healthy_t",
    "talent_dmg_injured_n", "talent_dmg_injured_t", "talent_double_hit_n", "talent_double_hit_t",
    "talent_fast_learner_n", "talent_fast_learner_t", "talent_gems_boss_n", "talent_gems_boss_t",
    "talent_gold_bonus_i_n", "talent_gold_bonus_i_t", "talent_gold_bonus_ii_n",
    "talent_gold_bonus_ii_t", "talent_gold_bonus_iii_n", "talent_gold_bonus_iii_t",
    "talent_gold_bonus_offline_n", "talent_gold_bonus_offline_t", "talent_gold_hit_n",
    "talent_gold_hit_t", "talent_greedy_n", "talent_greedy_t", "talent_jack_of_all_n",
    "talent_jack_of_all_t", "talent_keen_eye_n", "talent_keen_eye_t", "talent_lock_info",
    "talent_marksman_n", "talent_marksman_t", "talent_monster_hp_n", "talent_monster_hp_t",
    "talent_tap_dmg_i_n", "talent_tap_dmg_i_t", "talent_tap_dmg_ii_n", "talent_tap_dmg_ii_t",
    "talent_tap_dmg_iii_n", "talent_tap_dmg_iii_t", "talent_traveler_n", "talent_traveler_t",
    "talent_upgrade_price_n", "talent_upgrade_price_t", "talent_wep_speed_n", "talent_wep_speed_t",
    "talent_weps_dmg_i_n", "talent_weps_dmg_i_t", "talent_weps_dmg_ii_n", "talent_weps_dmg_ii_t",
    "talent_weps_dmg_iii_n", "talent_weps_dmg_iii_t", "talents", "tap_damage", "tap_dmg",
    "tap_to_choose", "tap_to_open", "tap_to_select", "tap_to_use", "to_shop", "tutorial_step_1",
    "tutorial_step_2", "tutorial_step_3", "tutorial_step_4", "tutorial_step_5", "tutorial_step_6",
    "tutorial_step_7", "uncommon", "unlock", "unlocks_at_portal", "unlocks_at_zone", "upgrade_price",
    "upgrades", "watch", "weapon", "weapon_slot", "weapon_slot_info", "weapon_slot_info_s",
    "weapon_upg", "wep", "wep_slot_dmg", "wep_slot_dmg_short", "wep_slot_speed", "zone",
};

// Keys composed at run time from the tables and lists of the game.
std::vector<std::string> composedKeys() {
  // Repeats are allowed in this list: the three potion info keys at the end, for instance, also
  // stand in kFixedKeys. A repeat only means that the same text is looked up twice.
  std::vector<std::string> keys;
  // Both bounds are inclusive, so these loops ask for loading_tip_1 to loading_tip_9 and
  // tutorial_m_step_1 to tutorial_m_step_5. A tip or step added to the game needs a higher bound
  // here, or its text goes unchecked.
  for (int i = 1; i <= 9; ++i) keys.push_back("loading_tip_" + std::to_string(i));
  for (int i = 1; i <= 5; ++i) keys.push_back("tutorial_m_step_" + std::to_string(i));
  // The name and the rarity of a weapon are language keys themselves, so a new row in the weapon
  // table needs its name in all three languages before this test passes. Weapons of the same
  // rarity add the same key again.
  for (const auto& w : weaponTable()) {
    keys.emplace_back(w.name);
    keys.emplace_back(w.rarity);
  }
  // A quest row yields four keys: the two held in its name and info fields, and two built from its
  // id. A row with id 3 adds quest_name_3 and quest_info_3, whatever its name and info fields say.
  for (const auto& q : questTable()) {
    keys.emplace_back(q.name);
    keys.emplace_back(q.info);
    keys.push_back("quest_name_" + std::to_string(q.id));
    keys.push_back("quest_info_" + std::to_string(q.id));
  }
  // Bonus names serve directly as keys. crit_to_healthy is left out, so no language is required to
  // have a text for it; any other name added to GL_BONUSES is checked from then on.
  for (auto stat : GL_BONUSES)
    if (stat != "crit_to_healthy") keys.emplace_back(stat);
  // The info key is the potion key plus a suffix, as in potion_dmg and potion_dmg_info. The
  // std::string around potion is needed because two C strings cannot be joined with a plus sign.
  for (const char* potion : {"potion_dmg", "potion_gold", "potion_exp"}) keys.push_back(std::string(potion) + "_info");
  return keys;
}

TEST(LanguageTables, EveryKeyHasATextInEveryLanguage) {
  Lang l;
  l.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
  std::vector<std::string> keys(std::begin(kFixedKeys), std::end(kFixedKeys));
  EXPECT_EQ(keys.size(), 313u);
  EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()).size(), keys.size());
  const auto composed = composedKeys();
  keys.insert(keys.end(), composed.begin(), composed.end());
  // Texts that are empty on purpose.
  const std::set<std::string> mayBeEmpty = {"increases"};
  for (const char* code : {"en", "ru", "ua"}) {
    l.setLanguage(code);
    for (const auto& key : keys) {
      const auto it = l.strings.find(key);
      ASSERT_NE(it, l.strings.end()) << code << " lacks " << key;
      if (!(std::string(code) != "en" && mayBeEmpty.count(key))) {
        EXPECT_FALSE(it->second.empty()) << code << " " << key;
      }
    }
  }
}

TEST(LanguageTables, QuotedEnglishTextsAndTheShortRussianAndUkrainianRowWords) {
  Lang l;
  l.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
  l.setLanguage("en");
  const std::pair<const char*, const char*> english[] = {
      {"about", "Menu"},
      {"gold_monster", "Chest Whisperer"},
      {"gold_monster_i", "chance to find a Mimic"},
      {"crit_damage", "Crit. Damage "},
      {"increases", "Increases"},
      {"by", "by"},
      {"claim", "Claim"},
      {"lvl", "Lvl"},
      {"boss_defeated", "The Boss Defeated!"},
      {"boss_def_info_c", "Victory is yours! Enjoy your hard-earned reward for slaying the boss!"},
  };
  // The comparison is exact, so the blank at the end of "Crit. Damage " counts, and trimming it in
  // the language file fails the test.
  for (const auto& [key, text] : english) EXPECT_EQ(l.getString(key), text) << key;
  for (const char* code : {"ru", "ua"}) {
    l.setLanguage(code);
    // The empty result must come from the table itself: if the key were missing, getString would
    // fall back and give the English "Increases".
    EXPECT_EQ(l.getString("increases"), "") << code;
    EXPECT_EQ(l.getString("by"), "+") << code;
  }
}

}  // namespace
