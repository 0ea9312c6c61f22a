#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The chest loot tables C00_TABLE to C03_TABLE are kept with the other static
// tables; including them here lets every user of the constants reach them.
#include "src/model/tables.h"

// Balance numbers, price tables, stat names, option defaults and the few run-time
// flags shared across the game. Everything here is fixed at build time except the
// flags and options. How the game looks (palette, fonts) is in libs/look.h, the
// screen's figures in src/ui/screenMetrics.h.

// --- monsters and bosses ("z" is the zone number)
inline constexpr double GB_MONSTER_HP_BASE = 93.5;
inline constexpr double GB_MONSTER_HP_MULT = 1.075;
inline constexpr double GB_MONSTER_GOLD_BASE = 1;
inline constexpr double GB_MONSTER_GOLD_MULT = 1.035;
inline constexpr double GB_MONSTER_RESPAWN_TIMER = 80;  // ms
inline constexpr double GB_BOSS_HP_BASE = 750;
inline constexpr double GB_BOSS_HP_MULT = 1.08;
inline constexpr double GB_BOSS_GOLD_MULT = 25;
inline constexpr double GB_BOSS_FIGHT_TIME = 30000;  // ms
inline constexpr double GB_MIMC_DELAY = 25;           // s

// --- timers
inline constexpr double GB_ADS_BONUS_TIME = 255000;   // ms
inline constexpr double GB_AUTO_SAVE_TIME = 25000;    // ms
inline constexpr double GB_QUEST_RESET_TIME = 11520;  // s
inline constexpr double GB_DAILY_TIME = 72000;        // s

// --- caps
inline constexpr int MAX_WEAPON_SLOT = 5;
inline constexpr int MAX_TAP_PER_SECOND = 50;
inline constexpr int MAX_SPEC_LEVEL = 100;
inline constexpr int TALENT_TREE_VERSION = 1;

// --- upgrades
inline constexpr double GB_UPG_TAP_DMG_MULT = 1.0125;
inline constexpr double GB_UPG_CRIT_CHN_MULT = 0.12;
inline constexpr double GB_UPG_CRIT_DMG_MULT = 0.025;
inline constexpr double GB_UPG_MIMIC_CHANCE_MULT = 0.45;
inline constexpr double GB_UPG_WS_DMG_PARMANENT_BONUS = 0.5;

// Indexed by slot number 1 to 5; index 0 is unused.
inline constexpr std::array<double, MAX_WEAPON_SLOT + 1> GB_UPG_WS_DMG_BASE = {0, 0.3, 0.72, 0.9, 0.1, 0.1};
inline constexpr std::array<double, MAX_WEAPON_SLOT + 1> GB_UPG_WS_DMG_MULT = {0, 1.0176, 1.035, 1.1, 1, 1};

// Price tables keyed by upgrade id; an unknown id reads 0.
struct UpgradePriceTable {
  struct Entry {
    std::string_view id;
    double value;
  };
  std::array<Entry, 10> entries;
  double operator[](std::string_view id) const {
    for (const auto& e : entries)
      if (e.id == id) return e.value;
    return 0;
  }
  bool contains(std::string_view id) const {
    for (const auto& e : entries)
      if (e.id == id) return true;
    return false;
  }
};

inline constexpr UpgradePriceTable GB_UPG_PRICE_BASE = {{{
    {"dmgBase", 28},
    {"critChance", 1250},
    {"critDmg", 9500},
    {"goldBonus", 2500},
    {"goldMonsterChance", 750},
    {"weapSlot_1", 200},
    {"weapSlot_2", 925},
    {"weapSlot_3", 7000},
    {"weapSlot_4", 9999999},
    {"weapSlot_5", 9999999},
}}};

inline constexpr UpgradePriceTable GB_UPG_PRICE_MULT = {{{
    {"dmgBase", 1.084},
    {"critChance", 1.105},
    {"critDmg", 1.0745},
    {"goldBonus", 1.8},
    {"goldMonsterChance", 2.2},
    {"weapSlot_1", 1.044},
    {"weapSlot_2", 1.062},
    {"weapSlot_3", 1.072},
    {"weapSlot_4", 1},
    {"weapSlot_5", 1},
}}};

// Price of the next level of an upgrade at level `level`:
// round-half-up(BASE x MULT^(level - 1) x (1 - upgradePrice)).
double getUpgradePrice(std::string_view upgradeId, double level, double upgradePrice);

// --- bonus stats, in the order every list of them follows
inline constexpr int GL_BONUS_COUNT = 22;
inline constexpr std::array<std::string_view, GL_BONUS_COUNT> GL_BONUSES = {
    "tap_dmg",         "wep_slot_dmg", "wep_slot_speed",  "crit_dmg",    "crit_chance",
    "gold_monster_chance", "gold_bonus", "gold_offline",  "gold_hit",    "monster_hp",
    "boss_hp",         "boss_time",    "boss_dmg",        "healthy_dmg", "injured_dmg",
    "spec_bonus",      "double_hit",   "upgrade_price",   "gem_chance_boss", "class_exp",
    "rebirth_bonus",   "crit_to_healthy"};

// Index of a stat name in GL_BONUSES, or -1.
int bonusIndex(std::string_view name);

// Stats held in percent points (shown as "N%"); the rest are fractions.
bool isStatInPracantage(std::string_view name);

// --- options (replaced wholesale by the save layer from the settings file)
struct GameOptions {
  bool music = true;
  bool sound = true;
  bool auto_boss_fight = false;
  bool hd_graphic = false;
};

inline GameOptions GAME_OPTIONS;

// Start-up of this module: the one connectivity probe of the run. Later calls never
// probe again, so a network that comes back later is not noticed.
void loadGameGlobals();

// --- run-time flags (never saved)
inline bool internetConnection = false;
inline bool isBossFight = false;
inline bool tappedOnMonster = false;
