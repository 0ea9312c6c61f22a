/*
 * Holds the table of buyable talents and turns a kind name from the layout into a tile. The start
 * node is handled before the table is searched, a name found there gets its text, picture, quality
 * and price from its row, and other names end as a hidden filler tile. The rows are constant, so
 * pointers and spans into them stay valid for the whole run.
 */
#include "skillNodes/kinds.h"

#include <array>

#include "libs/lang.h"
#include "skillNodes/start.h"

namespace {

using K = SkillNodeKind;
// Each row gives kind, name key, description key, icon, quality and price, in that order. Quality
// and price are neighbouring integers, so swapping them still compiles: crit_chance has quality 4
// and costs 3. The row order carries the kind numbers, index 0 being number 3, so a row put in the
// middle would shift those after it. More than 34 rows do not compile, while fewer would leave
// default entries at the end.
constexpr std::array<SkillNodeKind, 34> kKinds = {{
    K{"tap_dmg_bonus_i", "talent_tap_dmg_i_n", "talent_tap_dmg_i_t", "ui_talent_tap_dmg", 1, 1},
    K{"tap_dmg_bonus_ii", "talent_tap_dmg_ii_n", "talent_tap_dmg_ii_t", "ui_talent_tap_dmg", 2, 2},
    K{"tap_dmg_bonus_iii", "talent_tap_dmg_iii_n", "talent_tap_dmg_iii_t", "ui_talent_tap_dmg", 3, 3},
    K{"gold_bonus_i", "talent_gold_bonus_i_n", "talent_gold_bonus_i_t", "ui_talent_gold_bonus", 1, 1},
    K{"gold_bonus_ii", "talent_gold_bonus_ii_n", "talent_gold_bonus_ii_t", "ui_talent_gold_bonus", 2, 2},
    K{"gold_bonus_iii", "talent_gold_bonus_iii_n", "talent_gold_bonus_iii_t", "ui_talent_gold_bonus", 3, 3},
    K{"gold_hit", "talent_gold_hit_n", "talent_gold_hit_t", "ui_talent_gold_hit", 2, 2},
    K{"gold_offline", "talent_gold_bonus_offline_n", "talent_gold_bonus_offline_t", "ui_talent_gold_offline", 2, 2},
    K{"crit_dmg_i", "talent_crit_dmg_i_n", "talent_crit_dmg_i_t", "ui_icon_critical_damage_large", 1, 1},
    K{"crit_dmg_ii", "talent_crit_dmg_ii_n", "talent_crit_dmg_ii_t", "ui_icon_critical_damage_large", 3, 3},
    K{"crit_chance", "talent_crit_chance_n", "talent_crit_chance_t", "ui_icon_critical_damage_large", 4, 3},
    K{"monster_hp", "talent_monster_hp_n", "talent_monster_hp_t", "ui_talent_monster_hp", 2, 2},
    K{"boss_hp", "talent_boss_hp_n", "talent_boss_hp_t", "ui_talent_boss_hp", 4, 3},
    K{"boss_time", "talent_boss_time_n", "talent_boss_time_t", "ui_talent_boss_time", 3, 2},
    K{"slot_dmg_bonus_i", "talent_weps_dmg_i_n", "talent_weps_dmg_i_t", "ui_talent_weapon_slot_dmg", 1, 1},
    K{"slot_dmg_bonus_ii", "talent_weps_dmg_ii_n", "talent_weps_dmg_ii_t", "ui_talent_weapon_slot_dmg", 2, 2},
    K{"slot_dmg_bonus_iii", "talent_weps_dmg_iii_n", "talent_weps_dmg_iii_t", "ui_talent_weapon_slot_dmg", 3, 3},
    K{"slot_speed", "talent_wep_speed_n", "talent_wep_speed_t", "ui_talent_weapon_slot_speed", 3, 3},
    K{"dmg_boss", "talent_boss_dmg_n", "talent_boss_dmg_t", "ui_talent_boss_dmg", 3, 3},
    K{"dmg_healthy", "talent_dmg_healthy_n", "talent_dmg_healthy_t", "ui_talent_healthy_dmg", 1, 1},
    K{"dmg_injured", "talent_dmg_injured_n", "talent_dmg_injured_t", "ui_talent_injured_dmg", 1, 1},
    K{"double_hit", "talent_double_hit_n", "talent_double_hit_t", "ui_talent_double_hit", 4, 3},
    K{"upgrade_price", "talent_upgrade_price_n", "talent_upgrade_price_t", "ui_talent_upgrade_cost", 3, 1},
    K{"boss_gems", "talent_gems_boss_n", "talent_gems_boss_t", "ui_talent_boss_gems", 4, 3},
    K{"class_bonus_i", "talent_class_bonus_i_n", "talent_class_bonus_i_t", "ui_talent_class_bonus", 1, 1},
    K{"class_bonus_ii", "talent_class_bonus_ii_n", "talent_class_bonus_ii_t", "ui_talent_class_bonus", 2, 2},
    K{"class_exp", "talent_class_exp_bonus_n", "talent_class_exp_bonus_t", "ui_talent_exp_bonus", 2, 2},
    K{"u_boss_slayer", "talent_boss_slayer_n", "talent_boss_slayer_t", "ui_talent_boss_slayer", 5, 5},
    K{"u_greedy", "talent_greedy_n", "talent_greedy_t", "ui_talent_greedy_person", 5, 5},
    K{"u_keen_eye", "talent_keen_eye_n", "talent_keen_eye_t", "ui_talent_keen_eye", 5, 5},
    K{"u_traveler", "talent_traveler_n", "talent_traveler_t", "ui_icon_portal", 5, 5},
    K{"u_marksman", "talent_marksman_n", "talent_marksman_t", "ui_talent_heavy_hitter", 5, 5},
    K{"u_fast_learner", "talent_fast_learner_n", "talent_fast_learner_t", "ui_talent_fast_learner", 5, 5},
    K{"u_all_jack", "talent_jack_of_all_n", "talent_jack_of_all_t", "ui_talent_all_jack", 5, 5},
}};

}  // namespace

std::span<const SkillNodeKind> skillNodeKinds() { return kKinds; }

// A plain scan with an exact, case-sensitive match; the first matching row wins, so kind names
// must stay unique. The result points into the table and is not to be freed.
const SkillNodeKind* skillNodeKind(std::string_view kind) {
  for (const auto& k : kKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

std::shared_ptr<SkillNode> newSkillNode(std::string_view kind, const SkillNodeOptions& o) {
  // "start" has no row in the table, so without this line it would end as an empty tile.
  if (kind == "start") return SkillNodeStart::create(o);
  // The texts are looked up once and stored in the tile, so a tile made before a language change
  // keeps its old wording until it is given new text or made again. For crit_chance the tile gets
  // the epic frame of quality 4 and a price of 3.
  if (const SkillNodeKind* k = skillNodeKind(kind))
    return SkillNode::create({.parent = o.parent, .id = o.id, .x = o.x, .y = o.y, .icon = std::string(k->icon),
                              .name = lang.getString(std::string(k->nameKey)),
                              .info = lang.getString(std::string(k->infoKey)), .price_sp = k->price_sp,
                              .quality = k->quality});
  // An empty cell: there only so every cell of the grid has a tile.
  auto n = SkillNode::create({.parent = o.parent, .id = o.id, .x = o.x, .y = o.y,
                              .icon = "ui_icon_critical_damage_large", .name = "Empty"});
  // The filler keeps the default price and quality of 1, so those values do not tell it from a
  // real talent; its visibility does.
  n->isVisible = false;
  return n;
}
