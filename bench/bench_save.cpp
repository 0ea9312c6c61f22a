// The save layer's costs: one saveGame with the flush of all twelve files (also set
// against a loop that flushes every file by itself), and making and opening a
// late-game save code (22 weapons, 60 talents).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/tables.h"

namespace {

// A fresh documents folder (TAPSMITH_BENCH_DIR chooses where, to compare disks).
std::string documentsFolder() {
  const char* base = std::getenv("TAPSMITH_BENCH_DIR");
  std::string tmpl = (std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) /
                      "tapsmith-bench-XXXXXX").string();
  if (!mkdtemp(tmpl.data())) std::abort();
  return tmpl;
}

void lateGame() {
  static bool done = false;
  if (done) return;
  done = true;
  const std::string dir = documentsFolder();
  engine::files().setDocumentsDir(dir);
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  engine::store().setDirectory(dir);
  engine::clock().setManual(true);
  engine::device().setSimulator(false);  // the device form players have
  persist::load();

  auto& ps = playerStats;
  ps.playerInventory.clear();
  int n = 0;
  for (const auto& w : weaponTable()) ps.playerInventory.push_back({std::string(w.id), 10 + n++});
  ps.currentWeapon = std::string(weaponTable()[4].id);
  ps.weaponSlots = {{1, std::string(weaponTable()[1].id)}, {2, std::string(weaponTable()[2].id)},
                    {3, std::string(weaponTable()[3].id)}};
  for (std::string_view id : PlayerStats::upgradeIds) ps.upgrades[std::string(id)] = 150;
  ps.statistic.rebirths = 40;
  resources.set("gold", 8.25e21);
  resources.set("gems", 12345);
  mngLevel.currentLevel = 420;
  for (int i = 0; i < 3; ++i) mngPlayerSpec.specsProgress[i] = {1234.5, 60 + i};
  for (int k = 0; k < 60; ++k)
    mngSkillTree.unlockNode("x" + std::to_string(1 + k % 9) + "y" + std::to_string(1 + k / 9));
  for (auto& [id, a] : mngAchievements.achievements) a.currentProgress = 777;
}

void BM_SaveGameAndFlush(benchmark::State& state) {
  lateGame();
  for (auto _ : state) {
    resources.add("gold", 1);
    saveGame();
    engine::store().flush();
  }
}
BENCHMARK(BM_SaveGameAndFlush)->Unit(benchmark::kMicrosecond);

// What a save changes: the amounts and counters of play, or something in every one
// of the twelve files (the weapons, an option, an upgrade, the quests, a class, an
// achievement) as after an import.
void changeForSave(int64_t n, bool everyFile) {
  resources.add("gems", 1);
  playerStats.statistic.lastLogin += 1;
  if (!everyFile) return;
  resources.add("gold", 1e9 * static_cast<double>(n % 1000));
  playerStats.playerInventory[0].lvl = static_cast<int>(10 + n % 50);
  playerStats.weaponSlots[1] = std::string(weaponTable()[1 + n % 2].id);
  playerStats.currentWeapon = std::string(weaponTable()[4 + n % 2].id);
  playerStats.upgrades["dmgBase"] = static_cast<int>(150 + n % 50);
  GAME_OPTIONS.hd_graphic = n % 2 == 0;
  mngQuests.rewards_progress = static_cast<double>(n);
  mngPlayerSpec.specsProgress[0].exp = static_cast<double>(n);
  mngAchievements.achievements.begin()->second.currentProgress = static_cast<double>(n);
}

// saveGame + flush (one journal flush per batch, files with unchanged bytes left alone)
// against the loop that replaces all twelve files in the same folder one by one, each
// flushed before its rename, with one folder flush at the end. The two take turns in
// one run so the disk treats them alike.
void saveAgainstFlushPerFile(benchmark::State& state, bool everyFile) {
  lateGame();
  using Clock = std::chrono::steady_clock;
  const std::string dir = engine::store().directory();
  double batchSeconds = 0, loopSeconds = 0;
  int64_t n = 0;
  for (auto _ : state) {
    changeForSave(++n, everyFile);
    const auto t0 = Clock::now();
    saveGame();
    engine::store().flush();
    const std::chrono::duration<double> batch = Clock::now() - t0;

    state.PauseTiming();
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& f : saveFile::all()) files.emplace_back(dir + "/" + f, *engine::Files::readText(dir + "/" + f));
    state.ResumeTiming();

    const auto t1 = Clock::now();
    for (const auto& [path, text] : files) engine::Files::writeAtomic(path, text, false);
    engine::Files::syncFolder(dir);
    const std::chrono::duration<double> loop = Clock::now() - t1;
    batchSeconds += batch.count();
    loopSeconds += loop.count();
  }
  const double count = static_cast<double>(state.iterations());
  state.counters["batch_ms"] = 1000 * batchSeconds / count;
  state.counters["per_file_ms"] = 1000 * loopSeconds / count;
  state.counters["ratio"] = batchSeconds / loopSeconds;
  std::printf("%s: saveGame + flush %.3f ms, flush per file %.3f ms, ratio %.3f (goal <= 0.2)\n",
              everyFile ? "every file changed" : "a save of play", 1000 * batchSeconds / count,
              1000 * loopSeconds / count, batchSeconds / loopSeconds);
}

void BM_SaveOfPlayAgainstFlushPerFile(benchmark::State& state) { saveAgainstFlushPerFile(state, false); }
BENCHMARK(BM_SaveOfPlayAgainstFlushPerFile)->Unit(benchmark::kMillisecond)->Iterations(300);

void BM_SaveOfEveryFileAgainstFlushPerFile(benchmark::State& state) { saveAgainstFlushPerFile(state, true); }
BENCHMARK(BM_SaveOfEveryFileAgainstFlushPerFile)->Unit(benchmark::kMillisecond)->Iterations(300);

// The sets alone, without the disk: what the game itself spends.
void BM_SaveGameSetsOnly(benchmark::State& state) {
  lateGame();
  for (auto _ : state) {
    resources.add("gold", 1);
    saveGame();
  }
  engine::store().flush();
}
BENCHMARK(BM_SaveGameSetsOnly)->Unit(benchmark::kMicrosecond);

void BM_GetString(benchmark::State& state) {
  lateGame();
  for (auto _ : state) benchmark::DoNotOptimize(mngPlayerData.getString());
}
BENCHMARK(BM_GetString)->Unit(benchmark::kMicrosecond);

void BM_GetData(benchmark::State& state) {
  lateGame();
  const std::string code = mngPlayerData.getString();
  for (auto _ : state) {
    auto s = mngPlayerData.getData(code);
    if (!s) state.SkipWithError("code refused");
    benchmark::DoNotOptimize(s);
  }
}
BENCHMARK(BM_GetData)->Unit(benchmark::kMicrosecond);

}  // namespace
