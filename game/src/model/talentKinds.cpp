/*
 * Maps the kind number of a talent node to its name and bonuses through a table indexed by that
 * number. The numbers come from the layout texts, whose parser shares the limit TALENT_KIND_MAX,
 * and the stat names must be GL_BONUSES names for the bonuses to find their stat.
 */
#include "src/model/talentKinds.h"

#include "src/model/talentLayout.h"

namespace {

using K = TalentKind;
// The position of a row is its kind number, so a row inserted in the middle would change the
// meaning of every later number in the layouts. A row holds up to three bonuses, and shorter ones
// leave entries with an empty stat. Only u_marksman, number 34, sets critToHealthy.
constexpr std::array<TalentKind, TALENT_KIND_MAX + 1> kKinds = {{
    K{"empty"},
    K{"empty"},
    K{"start"},
    K{"tap_dmg_bonus_i", {{{"tap_dmg", 1}}}},
    K{"tap_dmg_bonus_ii", {{{"tap_dmg", 3}}}},
    K{"tap_dmg_bonus_iii", {{{"tap_dmg", 5}}}},
    K{"gold_bonus_i", {{{"gold_bonus", 0.01}}}},
    K{"gold_bonus_ii", {{{"gold_bonus", 0.03}}}},
    K{"gold_bonus_iii", {{{"gold_bonus", 0.05}}}},
    K{"gold_hit", {{{"gold_hit", 1}}}},
    K{"gold_offline", {{{"gold_offline", 0.05}}}},
    K{"crit_dmg_i", {{{"crit_dmg", 0.02}}}},
    K{"crit_dmg_ii", {{{"crit_dmg", 0.08}}}},
    K{"crit_chance", {{{"crit_chance", 1}}}},
    K{"monster_hp", {{{"monster_hp", 0.01}}}},
    K{"boss_hp", {{{"boss_hp", 0.01}}}},
    K{"boss_time", {{{"boss_time", 0.05}}}},
    K{"slot_dmg_bonus_i", {{{"wep_slot_dmg", 1}}}},
    K{"slot_dmg_bonus_ii", {{{"wep_slot_dmg", 3}}}},
    K{"slot_dmg_bonus_iii", {{{"wep_slot_dmg", 5}}}},
    K{"slot_speed", {{{"wep_slot_speed", 0.05}}}},
    K{"dmg_boss", {{{"boss_dmg", 0.02}}}},
    K{"dmg_healthy", {{{"healthy_dmg", 0.1}}}},
    K{"dmg_injured", {{{"injured_dmg", 0.03}}}},
    K{"double_hit", {{{"double_hit", 3}}}},
    K{"upgrade_price", {{{"upgrade_price", 0.01}}}},
    K{"boss_gems", {{{"gem_chance_boss", 2}}}},
    K{"class_bonus_i", {{{"spec_bonus", 0.01}}}},
    K{"class_bonus_ii", {{{"spec_bonus", 0.03}}}},
    K{"class_exp", {{{"class_exp", 0.05}}}},
    K{"u_boss_slayer", {{{"boss_dmg", 0.2}, {"boss_time", 0.1}, {"gem_chance_boss", 5}}}},
    K{"u_greedy", {{{"gold_bonus", 0.25}, {"gold_hit", 5}}}},
    K{"u_keen_eye", {{{"crit_chance", 8}, {"crit_dmg", 0.5}}}},
    K{"u_traveler", {{{"rebirth_bonus", 0.25}, {"upgrade_price", 0.1}}}},
    K{"u_marksman", {{{"healthy_dmg", 0.35}}}, true},
    K{"u_fast_learner", {{{"class_exp", 0.25}}}},
    K{"u_all_jack", {{{"class_exp", 0.1}, {"gold_bonus", 0.1}, {"rebirth_bonus", 0.1}}}},
}};

}  // namespace

// A number outside the table gives the first "empty" row, so the reference is valid for any
// argument. 13 gives crit_chance with an amount of 1, and 37 gives "empty".
const TalentKind& talentKind(int number) {
  if (number < 0 || number > TALENT_KIND_MAX) return kKinds[0];
  return kKinds[number];
}
