// The real scene of play on the headless backend.
// - BM_BusyFrame: five slot weapons, automatic strikes, 50 taps a second, loot in the
//   air and damage texts: one frame's update (budget 0.5 ms).
// - BM_StartToFirstFrame: from the entry to the scene's first frame of play, the game's
//   fixed delays run on the manual clock and so cost nothing here (budget 250 ms).
// - BM_HourOfPlay: an hour of play at full speed (budget 60 s), with resident memory
//   at 5, 30 and 60 minutes and, climbing, at zones 5 and 30 (within 10 MB of each
//   other); the climb starts from a new game and plays as a player does (climber.h),
//   ten taps a second; a frame is drawn every second so the pictures shown are really
//   made. Peak memory is reported by every benchmark (budget 150 MB; 130 MB for the
//   climb).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "climber.h"
#include "dataDir.h"
#include "engine/core/contentArea.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "scene/gameEntry.h"
#include "scene/gameScene.h"
#include "scene/sceneTestAccess.h"
#include "src/battle/objMonster.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"

namespace {

namespace fs = std::filesystem;

double peakMb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

double residentMb() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

fs::path freshDataDir(const char* tag) {
  fs::path d = fs::temp_directory_path() / (std::string("tapsmith_bench_") + tag + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  engine::files().setDocumentsDir(d.string());
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  engine::store().setDirectory(d.string());
  engine::store().setSecureMode(true);  // the device form the entry switches to
  engine::store().clearCache();
  return d;
}

// From the entry to the running scene; a later login, so no intro.
GScene* enterGame(engine::Headless& h) {
  engine::store().set("pldat_s.json", "totalLogins", 3, true);
  engine::store().flush();
  engine::store().clearCache();
  startGame({.seed = 5});
  for (int i = 0; i < 400; ++i) {
    h.advance(16);
    if (auto* s = currentGameScene(); s && sceneParts(s).isActive && !engine::composer().changing() && i > 150) return s;
  }
  return currentGameScene();
}

void busyBattle(GScene& s) {
  playerStats.statistic.tutorial_step = 6;
  const char* ids[] = {"axe_01", "scythe_12", "sword_eye_01", "staff_16", "polearm_11"};
  for (int i = 1; i <= 5; ++i) {
    playerStats.weaponSlots[i] = ids[i - 1];
    s.updateWeaponSlot(i, ids[i - 1]);
  }
  playerStats.autoTap = 1e9;
}

void BM_BusyFrame(benchmark::State& state) {
  engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  const fs::path dir = freshDataDir("busy");
  GScene* s = enterGame(h);
  if (!s) {
    state.SkipWithError("no scene of play");
    return;
  }
  busyBattle(*s);
  const auto b = sceneParts(s).sd.tapZone->contentBounds();
  const float x = (b.xMin + b.xMax) / 2, y = b.yMin + 60;
  int sinceTap = 0;
  auto frame = [&] {
    sinceTap += 16;
    while (sinceTap >= 20) {  // 50 taps a second
      sinceTap -= 20;
      h.tap(x, y);
    }
    h.advance(16);
  };
  for (int i = 0; i < 600; ++i) frame();  // a steady fight with piles and texts
  for (auto _ : state) frame();
  state.counters["loot_and_texts"] = double(sceneParts(s).sd.objHolder->numChildren());
  state.counters["zone"] = double(mngLevel.currentLevel);
  state.counters["peak_MB"] = peakMb();
  objMonster::clearCache();
  engine::resetEngine();
  removeDataDir(dir);
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);

void BM_StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
    const fs::path dir = freshDataDir("start");
    state.ResumeTiming();
    GScene* s = enterGame(h);
    benchmark::DoNotOptimize(s);
    state.PauseTiming();
    objMonster::clearCache();
    engine::resetEngine();
    removeDataDir(dir);
    state.ResumeTiming();
  }
  state.counters["peak_MB"] = peakMb();
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HourOfPlay(benchmark::State& state) {
  const bool climb = state.range(0) != 0;
  for (auto _ : state) {
    engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
    const fs::path dir = freshDataDir("hour");
    GScene* s = enterGame(h);
    if (!s) {
      state.SkipWithError("no scene of play");
      return;
    }
    if (!climb) busyBattle(*s);
    const auto b = sceneParts(s).sd.tapZone->contentBounds();
    const float x = (b.xMin + b.xMax) / 2, y = b.yMin + 60;
    Climber climber(h, {.tap = [&](const std::string& n) { return h.tap(n); }, .play = [&](int ms) { h.advance(ms); }},
                    10);
    // Every new zone may bring monster pictures not loaded before; the rest must stay flat.
    double afterWarmUp = 0, atHalf = 0, atZone5 = 0, atZone30 = 0, zone30At = 0;
    const auto wall = std::chrono::steady_clock::now();
    for (int second = 0; second < 3600; ++second) {
      for (int t = 0; t < 10; ++t) {  // ten taps a second
        h.tap(x, y);
        h.advance(100);
      }
      h.drawFrame();
      if (climb) climber.step();
      if (second == 300) afterWarmUp = residentMb();
      if (second == 1800) atHalf = residentMb();
      if (!atZone5 && mngLevel.currentLevel >= 5) atZone5 = residentMb();
      if (!atZone30 && mngLevel.currentLevel >= 30) atZone30 = residentMb(), zone30At = second;
    }
    state.counters["wall_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall).count();
    state.counters["resident_MB_at_zone5"] = atZone5;
    state.counters["resident_MB_at_zone30"] = atZone30;
    state.counters["zone30_at_s"] = zone30At;
    state.counters["resident_MB_at_5min"] = afterWarmUp;
    state.counters["resident_MB_at_30min"] = atHalf;
    state.counters["scene_objects"] = double(s->numChildren() + sceneParts(s).sd.objHolder->numChildren());
    state.counters["resident_MB_at_60min"] = residentMb();
    state.counters["zone"] = double(mngLevel.currentLevel);
    state.counters["gold"] = resources.get("gold");
    state.counters["boss_calls"] = climber.bossCalls;
    state.counters["bosses_lost"] = climber.bossesLost;
    objMonster::clearCache();
    engine::resetEngine();
    removeDataDir(dir);
  }
  state.counters["peak_MB"] = peakMb();
}
// Arg 1 climbs from a new game as a player does (climber.h); arg 0 is the busy battle
// of BM_BusyFrame left in the first zone, where nothing new is ever loaded, so its
// memory must stay flat.
BENCHMARK(BM_HourOfPlay)->Unit(benchmark::kSecond)->Iterations(1)->Arg(1)->Arg(0);

}  // namespace
