// The upgrade panel: made at every switch to it, refreshed at every change of gold
// (each coin picked up), and its three attack bars fed every frame. Budgets: build
// 5 ms, refresh 0.5 ms, one frame of bars 5 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/display.h"
#include "engine/core/images.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/screens/uiScreenUpgrade.h"

namespace {

// A mid game: every row open, three slots filled, gold for some of the rows.
std::shared_ptr<engine::Group> setUp() {
  engine::resetEngine();
  engine::clock().setManual(true);
  engine::setResourceDir(TAPSMITH_RES_DIR);
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
  lang.setLanguage("en");
  seedRandom(3);
  playerStats = PlayerStats{};
  mngLevel.changeLevel(60);
  playerStats.statistic.rebirths = 3;
  for (const char* id : {"sword_05", "axe_01", "mace_01"}) playerStats.upgradeWeaponLevel(id);
  playerStats.weaponSlots = {{1, "sword_05"}, {2, "axe_01"}, {3, "mace_01"}};
  playerStats.upgrades["dmgBase"] = 80;
  playerStats.updateStats();
  resources.set("gold", 20000);
  auto ui = engine::newGroup(engine::composer().stage());
  return ui;
}

void BM_UpgradePanelBuild(benchmark::State& state) {
  auto ui = setUp();
  for (auto _ : state) {
    auto p = uiScreenUpgrade::create({.parent = ui.get(), .x = 207, .y = 493});
    benchmark::DoNotOptimize(p->tabs.size());
    p->closeScreen();
  }
  engine::resetEngine();
}
BENCHMARK(BM_UpgradePanelBuild)->Unit(benchmark::kMillisecond);

void BM_UpgradePanelUpdate(benchmark::State& state) {
  auto ui = setUp();
  auto p = uiScreenUpgrade::create({.parent = ui.get(), .x = 207, .y = 493});
  double gold = 20000;
  for (auto _ : state) {
    gold += 1;
    resources.set("gold", gold);
    p->update();
  }
  engine::resetEngine();
}
BENCHMARK(BM_UpgradePanelUpdate)->Unit(benchmark::kMicrosecond);

void BM_AttackBars(benchmark::State& state) {
  auto ui = setUp();
  auto p = uiScreenUpgrade::create({.parent = ui.get(), .x = 207, .y = 493});
  double progress = 0;
  for (auto _ : state) {
    progress = progress >= 1500 ? 0 : progress + 16;
    for (int s = 1; s <= 3; ++s) p->weaponSlotRow(s)->setAttackBar(progress, 1500);
  }
  engine::resetEngine();
}
BENCHMARK(BM_AttackBars)->Unit(benchmark::kNanosecond);

}  // namespace
