/*
 * Holds the fixed rows of weapons, monsters, quests and chest loot as compile-time arrays and
 * hands them out as spans or pointers. Weapons are found through a hash from id to row, monsters
 * by a scan, quests directly by number. Loot tables are built in three layers, entries in tiers
 * and tiers in tables, and name weapons by id, so an id changed in the weapon table has to be
 * changed there too.
 */
#include "src/model/tables.h"

#include <unordered_map>

namespace {

// Shared by the three quest_w rows, none of which appears in a loot tier below.
constexpr WeaponTags kQuest{.quest = true};

// The position of a row is what weaponIndex returns. The first column is the lookup id and the
// second the text key, and they can differ, as with "axe_01" and "sharp_axe". The last two numbers
// of a bonus are its value at level 1 and the gain per further level, so axe_01 at level 5 gives
// 0.08 + 4 * 0.0125 = 0.13 crit_dmg. The array size must follow the row count: too many rows don't
// compile, too few leave blank ones at the end.
constexpr std::array<WeaponDef, 22> kWeapons = {{
    {"noviceSword", "novice_sword", "weapon_01.png", 8, 1, "common", 335, 942, "any", {}, std::nullopt},
    {"mace_01", "mace_01", "weapon_03.png", 9, 1, "common", 318, 886, "any", {}, std::nullopt},
    {"sword_10", "sword_10", "weapon_10.png", 10, 1, "common", 250, 922, "right", {}, std::nullopt},
    {"polearm_18", "polearm_18", "weapon_18.png", 11, 1, "common", 273, 917, "right", {}, std::nullopt},
    {"quest_w_1", "quest_w_1", "weapon_20.png", 10, 1, "common", 256, 922, "any", kQuest, std::nullopt},
    {"axe_01", "sharp_axe", "weapon_04.png", 13, 1, "uncommon", 464, 933, "right", {},
     WeaponBonus{"crit_dmg", 0.08, 0.0125}},
    {"sword_05", "sword_05", "weapon_05.png", 14, 1, "uncommon", 236, 964, "right", {},
     WeaponBonus{"wep_slot_speed", 0.05, 0.025}},
    {"sword_14", "sword_14", "weapon_14.png", 15, 1, "uncommon", 296, 682, "right", {},
     WeaponBonus{"injured_dmg", 0.03, 0.005}},
    {"polearm_19", "polearm_19", "weapon_19.png", 17, 1, "uncommon", 286, 943, "right", {},
     WeaponBonus{"gold_hit", 2, 0.3}},
    {"quest_w_2", "quest_w_2", "weapon_21.png", 15, 1, "uncommon", 324, 658, "left", kQuest,
     WeaponBonus{"gem_chance_boss", 5, 0.5}},
    {"axe_07", "axe_07", "weapon_07.png", 20, 1, "rare", 287, 839, "right", {},
     WeaponBonus{"healthy_dmg", 0.12, 0.015}},
    {"polearm_11", "polearm_11", "weapon_11.png", 21, 1, "rare", 263, 923, "right", {},
     WeaponBonus{"boss_dmg", 0.1, 0.01}},
    {"staff_17", "staff_17", "weapon_17.png", 23, 1, "rare", 253, 941, "any", {},
     WeaponBonus{"tap_dmg", 12, 1}},
    {"sword_08", "sword_08", "weapon_08.png", 24, 1, "rare", 305, 943, "any", {},
     WeaponBonus{"gold_bonus", 0.05, 0.01}},
    {"quest_w_3", "quest_w_3", "weapon_22.png", 22, 1, "rare", 290, 754, "any", kQuest,
     WeaponBonus{"boss_hp", 0.01, 0.0025}},
    {"scythe_01", "scythe_01", "weapon_02.png", 26, 1, "epic", 643, 1022, "right", {},
     WeaponBonus{"boss_time", 0.2, 0.0125}},
    {"sword_eye_01", "sword_eye_01", "weapon_06.png", 28, 1, "epic", 278, 1161, "left", {},
     WeaponBonus{"double_hit", 3, 0.15}},
    {"scythe_12", "scythe_12", "weapon_12.png", 30, 1, "epic", 385, 676, "right", {},
     WeaponBonus{"monster_hp", 0.01, 0.005}},
    {"sword_13", "sword_13", "weapon_13.png", 32, 1, "epic", 239, 723, "left", {},
     WeaponBonus{"wep_slot_speed", 0.1, 0.005}},
    {"sword_09", "sword_09", "weapon_09.png", 40, 1, "legendary", 419, 971, "right", {},
     WeaponBonus{"wep_slot_dmg", 20, 1}},
    {"staff_16", "staff_16", "weapon_16.png", 45, 1, "legendary", 223, 959, "any", {},
     WeaponBonus{"spec_bonus", 0.05, 0.015}},
    {"sword_15", "sword_15", "weapon_15.png", 50, 1, "legendary", 261, 982, "any", {},
     WeaponBonus{"boss_dmg", 0.32, 0.02}},
}};

// The numbers are the hit point, gold and size factors, in that order. The gold monster comes
// first, so monster_0 is row 1 and a row number is not the number in the id.
constexpr std::array<MonsterDef, 24> kMonsters = {{
    {"monster_gold", "monster_gold.png", 5, 45, 1},
    {"monster_0", "monster_0.png", 1.5, 1.5, 1},
    {"monster_1", "monster_1.png", 1, 1, 1},
    {"monster_2", "monster_2.png", 1, 1, 1},
    {"monster_3", "monster_3.png", 0.9, 0.8, 1},
    {"monster_4", "monster_4.png", 1, 1, 1},
    {"monster_5", "monster_5.png", 1, 1, 1},
    {"monster_6", "monster_6.png", 1, 1, 1},
    {"monster_7", "monster_7.png", 1, 1, 1},
    {"monster_8", "monster_8.png", 1, 1, 1},
    {"monster_9", "monster_9.png", 1.15, 1.04, 1},
    {"monster_10", "monster_10.png", 1, 1, 1},
    {"monster_11", "monster_11.png", 1.11, 1.04, 1},
    {"monster_12", "monster_12.png", 1, 1, 1},
    {"monster_13", "monster_13.png", 1.1, 1.05, 1},
    {"monster_14", "monster_14.png", 1.12, 1.06, 1},
    {"monster_15", "monster_15.png", 1.18, 0.9, 0.9},
    {"monster_16", "monster_16.png", 1.07, 1, 0.77},
    {"monster_17", "monster_17.png", 1.22, 1.11, 0.8},
    {"boss_1", "boss_1.png", 1, 0, 1},
    {"boss_2", "boss_2.png", 1, 0, 1},
    {"boss_3", "boss_3.png", 1, 0, 1},
    {"boss_4", "boss_4.png", 1, 0, 1},
    {"boss_5", "boss_5.png", 1, 0, 1},
}};

// Ids must run from 1 without gaps and in order, because getQuestDef takes row id - 1 without
// comparing the id. The numbers after the texts are the target, the reward points and the gems.
constexpr std::array<QuestDef, 11> kQuests = {{
    {1, "quest_name_1", "quest_info_1", 120, 3, 1},
    {2, "quest_name_2", "quest_info_2", 5, 4, 1},
    {3, "quest_name_3", "quest_info_3", 505, 3, 3},
    {4, "quest_name_4", "quest_info_4", 1000, 4, 2},
    {5, "quest_name_5", "quest_info_5", 444, 3, 2},
    {6, "quest_name_6", "quest_info_6", 3, 4, 2},
    {7, "quest_name_7", "quest_info_7", 1, 2, 50},
    {8, "quest_name_8", "quest_info_8", 1, 8, 8},
    {9, "quest_name_9", "quest_info_9", 3, 4, 4},
    {10, "quest_name_10", "quest_info_10", 50, 3, 2},
    {11, "quest_name_11", "quest_info_11", 2, 3, 5},
}};

// --- chest tiers
constexpr LootEntry kC00_1[] = {{"noviceSword", 1}, {"mace_01", 0.96}, {"sword_10", 0.84}, {"polearm_18", 0.79}};
// Weights count against the sum of their tier, not against 1. Here the sum is 3.81, so polearm_19
// has a share of 0.81 / 3.81, about 21%, and the others about 26% each.
constexpr LootEntry kC00_2[] = {{"axe_01", 1}, {"sword_05", 1}, {"sword_14", 1}, {"polearm_19", 0.81}};
constexpr LootEntry kC00_3[] = {{"axe_07", 1}, {"polearm_11", 0.92}, {"staff_17", 0.76}, {"sword_08", 0.69}};
constexpr LootEntry kC00_4[] = {{"scythe_01", 1}, {"sword_eye_01", 0.76}, {"scythe_12", 0.69}, {"sword_13", 0.5}};

// The same eight weapons as the first two tiers of C00, with other weights: sword_10 rises from
// 0.84 to 0.9 while sword_05 falls from 1 to 0.9.
constexpr LootEntry kC01_1[] = {{"noviceSword", 1}, {"mace_01", 0.96}, {"sword_10", 0.9}, {"polearm_18", 0.85}};
constexpr LootEntry kC01_2[] = {{"axe_01", 1}, {"sword_05", 0.9}, {"sword_14", 0.88}, {"polearm_19", 0.81}};

constexpr LootEntry kC02_1[] = {{"axe_07", 1}, {"polearm_11", 0.94}, {"staff_17", 0.8}, {"sword_08", 0.78}};
constexpr LootEntry kC02_2[] = {{"scythe_01", 1}, {"sword_eye_01", 0.88}, {"scythe_12", 0.78}, {"sword_13", 0.72}};

// No weight has to be 1. The sum is 3.22, which makes scythe_01 the rarest of the four at about
// 22%.
constexpr LootEntry kC03_1[] = {{"scythe_01", 0.72}, {"sword_eye_01", 0.84}, {"scythe_12", 0.84}, {"sword_13", 0.82}};
// The legendary weapons appear in no other tier. With a sum of 2.6 the shares are about 38%, 34%
// and 28%.
constexpr LootEntry kC03_2[] = {{"sword_09", 1}, {"staff_16", 0.88}, {"sword_15", 0.72}};

// Tiers go from lower to higher rarity, but a tier's position doesn't name a rarity: the first
// tier is common in kC00 and kC01, rare in kC02 and epic in kC03.
constexpr LootTier kC00[] = {kC00_1, kC00_2, kC00_3, kC00_4};
constexpr LootTier kC01[] = {kC01_1, kC01_2};
constexpr LootTier kC02[] = {kC02_1, kC02_2};
constexpr LootTier kC03[] = {kC03_1, kC03_2};

}  // namespace

// These are spans over the static arrays above, so copying a table copies no entries. The extern
// declarations in the header give the const objects external linkage; without them they would be
// local to this source.
const LootTable C00_TABLE{kC00};
const LootTable C01_TABLE{kC01};
const LootTable C02_TABLE{kC02};
const LootTable C03_TABLE{kC03};

// The spans view arrays that last for the whole run, so rows and pointers to them can be kept.
std::span<const WeaponDef> weaponTable() { return kWeapons; }
std::span<const MonsterDef> monsterTable() { return kMonsters; }
std::span<const QuestDef> questTable() { return kQuests; }

// The map is filled once, on the first call. Its keys are views of the string literals in
// kWeapons, which outlive it. If an id stood twice, emplace would keep the first row.
int weaponIndex(std::string_view id) {
  // Looked up on every tap for every owned weapon, so a hash beats the scan.
  static const std::unordered_map<std::string_view, int> index = [] {
    std::unordered_map<std::string_view, int> m;
    for (size_t i = 0; i < kWeapons.size(); ++i) m.emplace(kWeapons[i].id, static_cast<int>(i));
    return m;
  }();
  auto it = index.find(id);
  return it == index.end() ? -1 : it->second;
}

// "axe_01" has index 5 and gives the sixth row; the -1 of an unknown id must be caught before it
// is used as an index.
const WeaponDef* getWeaponDef(std::string_view id) {
  const int i = weaponIndex(id);
  return i < 0 ? nullptr : &kWeapons[i];
}

const MonsterDef* getMonsterDef(std::string_view id) {
  for (const auto& m : kMonsters)
    if (m.id == id) return &m;
  return nullptr;
}

// Id 11 gives row 10, while 0 and 12 give nullptr.
const QuestDef* getQuestDef(int id) {
  if (id < 1 || id > static_cast<int>(kQuests.size())) return nullptr;
  return &kQuests[id - 1];
}
