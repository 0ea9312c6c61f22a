// A busy battle without the scene: the monster taking 50 hits a second (each with its
// damage number and a swing of the tap weapon and its trail), five slot weapons
// striking, 60 loot piles in the air (landed ones make way for new ones) and about
// 40 floating texts alive. One frame's
// update and the traversal to a renderer that draws nothing. Budget: 0.3 ms.
// The argument is a load factor: taps and loot piles times that many, so the cost of a
// frame shows how it grows with the battle (16 times the load should stay within 17
// times the cost). The monster, the five slots and the one tap weapon stay as they are:
// its trail is one emitter, restarted by every swing, so its particles do not grow.
// At 16 the frame's data no longer fits a core's own cache, so the figure follows what
// the rest of the machine does to the shared one: both loads run nine times in a
// shuffled order, and the medians (or the minimums) are the figures to compare. The last
// two lines give the cost at 16 over the cost at 1 from each.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/images.h"
#include "engine/core/render.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/battle/battleHost.h"
#include "src/battle/objFloatingText.h"
#include "src/battle/objLoot.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeapon.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"

namespace {

// Every object of the tree below `g`, by kind: what one frame walks.
void countObjects(const engine::Group& g, int& groups, int& images, int& others) {
  for (const auto& c : g.children()) {
    if (c->isGroup()) {
      ++groups;
      countObjects(static_cast<const engine::Group&>(*c), groups, images, others);
    } else if (c->kind() == engine::Kind::Image) {
      ++images;
    } else {
      ++others;
    }
  }
}

class NullSink : public engine::RenderSink {
 public:
  void clipTo(const engine::Rect*) override {}
  void drawImage(const std::string&, engine::FillEffect, const engine::Affine& m, const engine::Rect&,
                 engine::Color) override {
    sum += m.tx;
  }
  void drawTriangles(const engine::Vertex* v, int count, const int*, int) override { sum += v[0].x + count; }
  double sum = 0;
};

// Stands in for the scene: every strike is a hit with its number, as the scene shows it.
class BenchHost : public engine::Group, public BattleHost {
 public:
  engine::Handle<objMonster> monster;
  engine::Handle<engine::Group> layer;
  void onMonsterSpawn() override {}
  void onMonsterDead() override {}
  void updateRes() override {}
  void showScreen(const std::string&, std::optional<bool>, bool) override {}
  void slotWeaponAttack(int) override { hit(); }
  void hit() {
    auto m = monster.get();
    auto l = layer.get();
    if (!m || !l) return;
    m->stats.hp = 1e15;  // never dies: a steady fight
    m->hit({.dmg = 1234});
    objFloatingText::create({.parent = l, .text = convertNumber(1234), .color = Color{1, 1, 1},
                             .font = std::string(FONT[2]), .size = 44, .x = m->x, .y = m->y - 70, .time = 250,
                             .float_ = {80, 200}});
  }
};

void BM_BusyBattle(benchmark::State& state) {
  const int load = int(state.range(0));
  engine::resetEngine();
  engine::clock().setManual(true);
  engine::setResourceDir(TAPSMITH_RES_DIR);
  engine::files().setResourceDir(TAPSMITH_RES_DIR);
  seedRandom(3);
  playerStats = PlayerStats{};
  playerStats.statistic.tutorial_step = 6;
  playerStats.currentWeapon = "sword_09";
  mngLevel.changeLevel(30);

  auto host = std::make_shared<BenchHost>();
  engine::composer().stage()->insert(host);
  auto monster = objMonster::create({.parent = host.get(), .x = 207, .y = 403, .w = 290, .h = 290});
  auto holder = engine::newGroup(host.get());
  auto weapon = objWeapon::create({.parent = host.get(), .x = 207, .y = 448});
  host->monster = monster;
  host->layer = holder;
  const char* ids[] = {"axe_01", "scythe_12", "sword_eye_01", "staff_16", "polearm_11"};
  std::vector<std::shared_ptr<objWeaponSlot>> slots;
  for (int i = 1; i <= 5; ++i) {
    auto s = objWeaponSlot::create({.parent = holder.get(), .x = 207, .y = 448, .scale = 0.28f});
    s->spawn(i, ids[i - 1]);
    slots.push_back(s);
  }
  // Strong references: looking at each pile every frame takes no reference count.
  std::vector<std::shared_ptr<objLoot>> piles;
  // Landed piles make way for new ones, so 60 are always bursting or falling.
  auto topUpPiles = [&] {
    std::erase_if(piles, [](const std::shared_ptr<objLoot>& p) {
      if (p->landed()) p->removeSelf();
      return p->isGone();
    });
    while (piles.size() < size_t(60 * load))
      piles.push_back(objLoot::create({.parent = holder.get(), .type = "gold", .amount = 1, .x = 207, .y = 403}));
  };

  NullSink sink;
  engine::TreeRenderer tree;
  const int dt = 16;
  int sinceHit = 0;
  auto frame = [&] {
    engine::clock().advance(dt);
    sinceHit += dt;
    while (sinceHit >= 20) {  // 50 taps a second per load step
      sinceHit -= 20;
      for (int k = 0; k < load; ++k) {
        host->hit();
        weapon->attack({float(mRandom(27, 387)), float(mRandom(113, 403))});
      }
    }
    for (int i = 4; i >= 0; --i) slots[size_t(i)]->updateAttackProgress(dt, nullptr);
    topUpPiles();
    engine::runFrame();
    tree.render(*engine::composer().stage(), sink);
  };
  for (int i = 0; i < 300; ++i) frame();  // reach the steady state

  for (auto _ : state) {
    frame();
    benchmark::DoNotOptimize(sink.sum);
  }
  int texts = 0;
  for (int i = 1; i <= holder->numChildren(); ++i) texts += dynamic_cast<objFloatingText*>(holder->child(i)) != nullptr;
  state.counters["piles"] = double(piles.size());
  state.counters["texts"] = double(texts);
  state.counters["particles"] = double(weapon->emitter->particleCount());
  state.counters["drawn"] = double(tree.drawnObjects());
  int groups = 0, images = 0, others = 0;
  countObjects(*engine::composer().stage(), groups, images, others);
  state.counters["groups"] = groups;
  state.counters["images"] = images;
  state.counters["others"] = others;
  objMonster::clearCache();
  engine::resetEngine();
}
BENCHMARK(BM_BusyBattle)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1)
    ->Arg(16)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });

// The console's figures, and then what the goal asks about: the cost at 16 over the cost
// at 1, from the medians and from the minimums.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& r : runs)
      if (r.run_type == Run::RT_Aggregate) figures_[r.aggregate_name][r.run_name.args] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    for (const char* what : {"median", "min"}) {
      auto& f = figures_[what];
      if (f.count("1") && f.count("16") && f["1"] > 0)
        std::printf("16 times the load costs %.1f times as much (%ss)\n", f["16"] / f["1"], what);
    }
  }

 private:
  std::map<std::string, std::map<std::string, double>> figures_;
};

}  // namespace

// Repeated and interleaved unless the command line says otherwise (its flags come later
// and win).
int main(int argc, char** argv) {
  std::vector<char*> args{argv[0]};
  for (const char* d : {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                        "--benchmark_report_aggregates_only=true"})
    args.push_back(const_cast<char*>(d));
  args.insert(args.end(), argv + 1, argv + argc);
  // Another format asked for (json, csv) goes out as asked, without the ratios.
  bool console = true;
  for (const char* a : args)
    if (std::string_view(a).starts_with("--benchmark_format="))
      console = std::string_view(a) == "--benchmark_format=console";
  int n = int(args.size());
  benchmark::Initialize(&n, args.data());
  if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
  RatioReporter ratios;
  if (console) benchmark::RunSpecifiedBenchmarks(&ratios);
  else benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
