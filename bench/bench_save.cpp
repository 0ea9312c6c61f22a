// The save layer's costs: one saveGame with the flush of all twelve files, and
// making and opening a late-game save code (22 weapons, 60 talents).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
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
