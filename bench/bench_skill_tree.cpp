// The talents panel: built once per visit of the scene (171 tiles, budget 3 ms), its
// tiles refreshed after every unlock and every currency change while shown (budget
// 0.3 ms), a frame of play with the list under the finger (budget 0.5 ms), and the
// software-drawn frame of the shown panel against that of the upgrade panel (budget
// 1.5 times it: the grey tiles come from images made once, not per frame).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "dataDir.h"
#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "scene/gameEntry.h"
#include "scene/gameScene.h"
#include "scene/sceneTestAccess.h"
#include "src/battle/objMonster.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/screens/uiScreenSkillTree.h"
#include "src/screens/uiScreenUpgrade.h"

namespace {

// After the third rebirth, a duelist with a dozen talents and points to spend.
void midGame() {
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
  lang.setLanguage("en");
  seedRandom(3);
  playerStats = PlayerStats{};
  playerStats.statistic.rebirths = 4;
  mngLevel.changeLevel(40);
  mngPlayerSpec = MngPlayerSpec{};
  mngPlayerSpec.init();
  mngPlayerSpec.currentSpec = SPEC_DUELIST;
  mngPlayerSpec.specsProgress = {SpecProgress{0, 6}, SpecProgress{300, 9}, SpecProgress{0, 3}};
  mngSkillTree.loadLayout();
  mngSkillTree.reset();
  for (const char* id : {"x4y1", "x3y1", "x2y1", "x5y2", "x5y3", "x6y3", "x7y3", "x8y3", "x4y3", "x3y3", "x6y1",
                         "x7y1"})
    mngSkillTree.unlockNode(id);
  resources.set("skill_points", 7);
  resources.set("gold", 20000);
  playerStats.updateStats();
}

float collapsedTop() { return std::floor(0.55f * engine::contentArea().height + 0.5f); }

void BM_SkillTreeBuild(benchmark::State& state) {
  engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  midGame();
  auto ui = engine::newGroup(h.stage());
  for (auto _ : state) {
    auto p = uiScreenSkillTree::create({.parent = ui.get(), .x = 207, .y = collapsedTop()});
    benchmark::DoNotOptimize(p->skillNodes.size());
    p->removeSelf();
  }
  state.counters["tiles"] = 171;
}
BENCHMARK(BM_SkillTreeBuild)->Unit(benchmark::kMillisecond);

void BM_SkillTreeUpdateNodes(benchmark::State& state) {
  engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  midGame();
  auto ui = engine::newGroup(h.stage());
  auto p = uiScreenSkillTree::create({.parent = ui.get(), .x = 207, .y = collapsedTop()});
  for (auto _ : state) p->updateNodes();
}
BENCHMARK(BM_SkillTreeUpdateNodes)->Unit(benchmark::kMicrosecond);

// A frame of the real scene of play (null renderer) with the panel shown and a
// finger dragging the grid up and down.
void BM_SkillTreeScrollFrame(benchmark::State& state) {
  engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("tapsmith_bench_talents_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  engine::files().setDocumentsDir(dir.string());
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  engine::store().setDirectory(dir.string());
  engine::store().setSecureMode(true);  // the device form the entry switches to
  engine::store().clearCache();
  // A later login after the third rebirth, with a class: no intro, no class choice.
  engine::store().set("pldat_s.json", "totalLogins", 3, true);
  engine::store().set("pldat_s.json", "rebirths", 4, true);
  engine::store().set("pldat_s.json", "tutorial_step", 8, true);  // long done
  engine::store().set("pldat_sp.json", "current_spec", SPEC_DUELIST, true);
  engine::store().flush();
  engine::store().clearCache();
  startGame({.seed = 5});
  GScene* s = nullptr;
  for (int i = 0; i < 400 && !s; ++i) {
    h.advance(16);
    if (auto* c = currentGameScene(); c && sceneParts(c).isActive && !engine::composer().changing() && i > 150) s = c;
  }
  auto* p = s ? dynamic_cast<uiScreenSkillTree*>(s->panel("talents")) : nullptr;
  if (!p || p->locked) {
    state.SkipWithError("no open talents panel");
    return;
  }
  s->showScreen("talents", true, true);
  h.advance(100);
  // From the middle of the grid, so the finger never pulls past an edge.
  p->holder()->scrollToPosition(p->holder()->contentPosition().x, -300, 0);
  const float x = 150, y0 = 500;
  h.touchBegan(x, y0);
  float y = y0, step = 7, lowest = 0, highest = -1e9f;
  for (auto _ : state) {
    y += step;
    if (y > y0 + 120 || y < y0 - 120) step = -step;
    h.touchMoved(x - (y - y0) / 4, y);
    h.advance(16);
    const float at = p->holder()->contentPosition().y;
    lowest = std::min(lowest, at);
    highest = std::max(highest, at);
  }
  h.touchEnded(x, y);
  state.counters["scrolled_pt"] = highest - lowest;
  objMonster::clearCache();
  engine::resetEngine();
  removeDataDir(dir);
}
BENCHMARK(BM_SkillTreeScrollFrame)->Unit(benchmark::kMicrosecond);

// The shown panel drawn by the software renderer, collapsed (0) and expanded (1),
// frame by frame in turn with the upgrade panel in the same place, so a busy machine
// slows both alike; "ratio" is the talents frame over the upgrade frame.
void BM_SkillTreeSoftwareFrame(benchmark::State& state) {
  engine::Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR});
  midGame();
  auto ui = engine::newGroup(h.stage());
  const float top = state.range(0) ? 100 : collapsedTop();
  auto talents = uiScreenSkillTree::create({.parent = ui.get(), .x = 207, .y = top});
  auto upgrade = uiScreenUpgrade::create({.parent = ui.get(), .x = 207, .y = top});
  for (engine::Group* p : {static_cast<engine::Group*>(talents.get()), static_cast<engine::Group*>(upgrade.get())})
    p->y = top;
  talents->updateSize(top);
  talents->update();
  upgrade->updateSize(top);
  upgrade->update();
  auto draw = [&](bool showTalents) {
    talents->isVisible = showTalents;
    upgrade->isVisible = !showTalents;
    const auto t0 = std::chrono::steady_clock::now();
    h.drawFrame();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  };
  draw(true);  // the first frames make the textures and their grey copies
  draw(false);
  double talentsMs = 0, upgradeMs = 0;
  for (auto _ : state) {
    talentsMs += draw(true);
    state.PauseTiming();
    upgradeMs += draw(false);
    state.ResumeTiming();
  }
  state.counters["upgrade_ms"] = upgradeMs / double(state.iterations());
  state.counters["ratio"] = talentsMs / std::max(upgradeMs, 1e-9);
  state.SetLabel(state.range(0) ? "expanded" : "collapsed");
}
BENCHMARK(BM_SkillTreeSoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
