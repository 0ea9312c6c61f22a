#pragma once
#include <array>
#include <optional>
#include <span>
#include <string_view>

// The fixed content of the game: weapons, monster kinds, quests and the weapons
// chests can give. Game state refers to rows by key only.

struct WeaponBonus {
  std::string_view type;  // a GL_BONUSES name
  double base = 0;        // at weapon level 1
  double level = 0;       // added per level above 1
};

struct WeaponTags {
  bool quest = false;  // comes from the quest reward track, not from chests
};

struct WeaponDef {
  std::string_view id;
  std::string_view name;  // text key of the display name
  std::string_view img;
  double baseDmg = 0;
  double bonusDmg = 1;
  std::string_view rarity;  // "common" ... "legendary"
  double w = 0, h = 0;      // image size in pixels
  std::string_view side;    // "any", "right" or "left"
  WeaponTags tags;
  std::optional<WeaponBonus> bonus;  // absent on common weapons
};

struct MonsterDef {
  std::string_view id;
  std::string_view img;
  double hpMod = 1;
  double goldMod = 1;  // bosses use GB_BOSS_GOLD_MULT; theirs is 0 and unused
  double sizeMod = 1;
};

struct QuestDef {
  int id = 0;  // also the id of the event that advances it
  std::string_view name;  // "quest_name_<id>"
  std::string_view info;  // "quest_info_<id>"
  double progress_max = 0;
  double reward_points = 0;
  double reward_gems = 0;
};

struct LootEntry {
  std::string_view name;  // weapon id
  double chance = 0;      // relative weight within its tier
};

using LootTier = std::span<const LootEntry>;
using LootTable = std::span<const LootTier>;

// Rows in their order of definition.
std::span<const WeaponDef> weaponTable();
std::span<const MonsterDef> monsterTable();
std::span<const QuestDef> questTable();  // ids 1 to 11 in order

// Lookup by key; nullptr for an unknown key.
const WeaponDef* getWeaponDef(std::string_view id);
// Position of a weapon in weaponTable(), -1 for an unknown id.
int weaponIndex(std::string_view id);
const MonsterDef* getMonsterDef(std::string_view id);
const QuestDef* getQuestDef(int id);

// Chest loot tables: C00 the free chest, C01 to C03 the gem chests.
extern const LootTable C00_TABLE;
extern const LootTable C01_TABLE;
extern const LootTable C02_TABLE;
extern const LootTable C03_TABLE;
