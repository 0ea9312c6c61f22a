// The store writing the game's twelve save files, as one saveGame followed by a flush does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/store/kvStore.h"

namespace {

using engine::Json;

// Records shaped like the game's: a full weapon collection, the daily list, every counter.
void fillLikeTheGame(engine::KeyValueStore& s) {
  // 22 entries with the ids sword_0 to sword_21 and levels 10 to 31. The same array goes into two
  // files below, so its size counts twice in what is stored.
  Json inventory = Json::array();
  for (int i = 0; i < 22; ++i) inventory.push_back({{"id", "sword_" + std::to_string(i)}, {"lvl", 10.0 + i}});
  Json slots = {{"1", "sword_14"}, {"2", "sword_08"}, {"3", "sword_09"}, {"4", "axe_07"}, {"5", "mace_01"}};
  for (const char* k : {"sound", "music", "auto_boss_fight", "hd_graphic"}) {
    s.setDefault("settings.json", k, true);
    s.set("settings.json", k, true);
  }
  s.set("pldat_a.json", "currentWeapon", "sword_14");
  s.set("pldat_a.json", "playerInventory", inventory);
  s.set("pldat_a.json", "weaponSlots", slots);
  s.set("pldat_a.json", "gold", 1.234567e18);
  s.set("pldat_a.json", "gems", 1520.0);
  s.set("pldat_a.json", "buffs", {{"dmg", 120.0}, {"gold", 0.0}, {"exp", 30.5}});
  s.set("pldat_a.json", "autoTap", 300.0);
  // The five small files repeat values already set in pldat_a.json, each under the same key, so
  // the weapon, inventory, slots, gold and gems are all held twice.
  s.set("pldat_a_curr_weapon.json", "currentWeapon", "sword_14");
  s.set("pldat_a_inv.json", "playerInventory", inventory);
  s.set("pldat_a_w_slots.json", "weaponSlots", slots);
  s.set("pldat_a_gold.json", "gold", 1.234567e18);
  s.set("pldat_a_gems.json", "gems", 1520.0);
  for (const char* k : {"dmgBase", "critChance", "critDmg", "goldBonus", "goldMonsterChance", "weapSlot_1",
                        "weapSlot_2", "weapSlot_3", "weapSlot_4", "weapSlot_5"})
    s.set("pldat_u.json", k, 57.0);
  // One ten-digit number stands in for all nine counters: the record gets its keys and length, not
  // believable values.
  for (const char* k : {"cur_zone", "cur_zone_progress", "max_zone", "tutorial_step", "totalLogins", "rebirths",
                        "qRewCollected", "freeChsetTime", "lastLogin"})
    s.set("pldat_s.json", k, 1766723000.0);
  Json daily = Json::array();
  for (int d = 0; d < 7; ++d) daily.push_back({{"type", "gems"}, {"amount", 50.0 * (d + 1)}});
  s.set("pldat_q.json", "daily_reward_list", daily);
  for (const char* q : {"quest_one", "quest_two", "quest_three"}) {
    s.set("pldat_q.json", std::string(q) + "_id", 3.0);
    s.set("pldat_q.json", std::string(q) + "_progress", 12.0);
    s.set("pldat_q.json", std::string(q) + "_claimed", false);
    s.set("pldat_q.json", std::string(q) + "_time", 1766734520.0);
  }
  Json talents = Json::array();
  // Ids run along x first, eight to a row: i = 7 gives x7y0, i = 8 gives x0y1 and the last, i =
  // 29, gives x5y3, so all 30 differ.
  for (int i = 0; i < 30; ++i) talents.push_back("x" + std::to_string(i % 8) + "y" + std::to_string(i / 8));
  s.set("pldat_sp.json", "unlocked_talents", talents);
  for (const char* k : {"current_spec", "wizard_level", "wizard_exp", "duelist_level", "duelist_exp",
                        "crusher_level", "crusher_exp", "skill_points", "tree_version"})
    s.set("pldat_sp.json", k, 4.0);
  for (const char* k : {"monster_hunter", "boss_hunter", "mimic_hunter", "daily_collector", "play_time",
                        "quest_master", "chest_opener", "world_runner", "spec_levels", "max_zone", "buy_upgrade"})
    s.set("pldat_ach.json", k, Json::array({1234.0, 3.0, false}));
}

// These are the same twelve names fillLikeTheGame writes to. A file added there must be added here
// too, or the timed loop will not change it.
const char* const kFiles[] = {"settings.json", "pldat_a.json", "pldat_a_curr_weapon.json", "pldat_a_inv.json",
                              "pldat_a_w_slots.json", "pldat_a_gold.json", "pldat_a_gems.json", "pldat_u.json",
                              "pldat_s.json", "pldat_q.json", "pldat_sp.json", "pldat_ach.json"};

// The directory, the mode and the records are set up before the loop, so the time covers only the
// changes and the flush.
void BM_SaveTwelveFiles(benchmark::State& state) {
  // The process id keeps two runs at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("bench_store_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  engine::KeyValueStore s;
  s.setDirectory(dir.string());
  s.setSecureMode(state.range(0) != 0);
  fillLikeTheGame(s);
  double gold = 0;
  for (auto _ : state) {
    // The value grows by 1.5 a pass (0, 1.5, 3), so every file differs from the pass before when
    // flush is called.
    for (const char* f : kFiles) s.set(f, "bench", gold, true);
    gold += 1.5;
    s.flush();
  }
  std::filesystem::remove_all(dir);
}
// Runs with secure mode off (0), then on (1). The time shown is for all twelve files together, not
// for one.
BENCHMARK(BM_SaveTwelveFiles)->Arg(0)->Arg(1)->ArgName("device_form")->Unit(benchmark::kMicrosecond);

}  // namespace
