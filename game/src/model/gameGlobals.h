#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The chest loot tables C00_TABLE to C03_TABLE are kept with the other static
// tables; including them here lets every user of the constants reach them.
#include "libs/look.h"
#include "src/model/tables.h"

// Balance numbers, price tables, stat names, colours, asset locations, option
// defaults and the few screen metrics and run-time flags shared across the game.
// Everything here is fixed at build time except the metrics, flags and options.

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

// --- colours
struct MyColors {
  Color common{0.59, 0.59, 0.59};
  Color uncommon{0.48, 0.87, 0.42};
  Color rare{0.21, 0.74, 0.95};
  Color epic{0.5, 0.29, 0.8};
  Color legendary{0.9, 0.65, 0.12};

  Color ui_bg{0.11, 0.09, 0.13};
  Color ui_bg_border{0.36, 0.29, 0.22};
  Color ui_window_bg{0.2, 0.16, 0.14};
  Color ui_base_button{1, 0.737, 0.125};
  Color ui_base_button_blue{0.2, 0.55, 0.88};
  Color ui_base_button_red{0.82, 0.24, 0.2};
  Color ui_base_button_green{0.3, 0.72, 0.3};
  Color ui_tutorial_text_main{0.16, 0.12, 0.1};
  Color ui_tutorial_text_acc{0.8, 0.35, 0.1};
  Color ui_font_dark{0.22, 0.16, 0.12};
  Color ui_circle{0.3, 0.25, 0.35};

  // Lookup by name (a weapon's rarity name, a role name); white for an unknown name.
  Color operator[](std::string_view name) const;
};

inline const MyColors MY_COLORS{};

// --- fonts and images

inline constexpr std::string_view IMGPATH = "img";

// --- options (replaced wholesale by the save layer from the settings file)
struct GameOptions {
  bool music = true;
  bool sound = true;
  bool auto_boss_fight = false;
  bool hd_graphic = false;
};

inline GameOptions GAME_OPTIONS;

// --- screen metrics (set once at start-up by initScreenMetrics)
inline double bottomPanelHeight = 0.1401 * 414;
inline double aspectRation = 2.2;
inline double topInset = 0;
inline double leftInset = 0;
inline double bottomInset = 0;
inline double rightInset = 0;

struct ScreenFacts {
  double contentWidth = 414;
  double contentHeight = 896;
  double fullVisibleWidth = 414;
  double topInset = 0, leftInset = 0, bottomInset = 0, rightInset = 0;
};

// Computes the metrics from what the display layer reports.
void initScreenMetrics(const ScreenFacts& facts);

// Start-up of this module: the screen metrics, and the one connectivity probe of
// the run. Later calls recompute the metrics but never probe again, so a network
// that comes back later is not noticed.
void loadGameGlobals(const ScreenFacts& facts);

// --- run-time flags (never saved)
inline bool internetConnection = false;
inline bool isBossFight = false;
inline bool tappedOnMonster = false;
inline bool specLevelUp = false;
