// One engine frame over a busy tree: 2000 display objects, 500 running transitions,
// a hit test and the traversal to a renderer that draws nothing.
#include <benchmark/benchmark.h>

#include "engine/core/display.h"
#include "engine/core/render.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "engine/services/clock.h"

namespace {
// Builds a fixed tree of shapes once, then times iterations that step the clock, run the frame,
// hit-test one point and walk the tree into a sink. The sink folds what it receives into a sum the
// loop keeps observable, so the walk cannot be optimised away. Engine state is global, hence a
// reset before building and another after the counters are read.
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

void BM_EngineFrame(benchmark::State& state) {
  using namespace engine;
  resetEngine();
  // Each iteration then moves time by exactly 16 ms, however long the real frame takes.
  engine::clock().setManual(true);
  Group* stage = composer().stage();
  std::vector<std::shared_ptr<DisplayObject>> objs;
  int made = 0;
  // 40 groups (some nested) holding rectangles, rounded rectangles and circles.
  for (int g = 0; g < 40 && made < 2000; ++g) {
    auto group = newGroup(stage);
    // Groups count too: each adds itself and 49 shapes, so 40 * 50 reaches 2000 and the filler
    // loop below adds nothing.
    ++made;
    group->x = float(g % 5) * 80;
    group->y = float(g / 5) * 110;
    for (int i = 0; i < 49 && made < 2000; ++i, ++made) {
      float x = float(i % 7) * 10, y = float(i / 7) * 12;
      std::shared_ptr<DisplayObject> o;
      switch (i % 3) {
        case 0: o = newRect(group.get(), x, y, 8, 8); break;
        case 1: o = newRoundedRect(group.get(), x, y, 9, 9, 3); break;
        default: o = newCircle(group.get(), x, y, 4); break;
      }
      o->setFillColor(0.2f + 0.01f * (i % 50), 0.5f, 0.8f);
      o->addTouchListener([](TouchEvent&) { return false; });
      objs.push_back(o);
    }
  }
  while (made < 2000) objs.push_back(newRect(stage, float(made++ % 400), 850, 2, 2));
  const char* eases[] = {"linear", "inOutQuad", "outBounce", "outBack", "inOutSine"};
  for (int i = 0; i < 500; ++i) {
    // Every third shape is animated; the highest index, 499 * 3 = 1497, stays within the 1960
    // shapes held.
    auto& o = objs[size_t(i) * 3];
    transitions().to(o, {.x = o->x + 20, .rotation = 180, .alpha = 0.5, .time = 700 + i, .transition = eases[i % 5],
                         .iterations = -1, .reverse = true});
  }
  NullSink sink;
  TreeRenderer tree;
  float tx = 0;
  for (auto _ : state) {
    engine::clock().advance(16);
    runFrame();
    auto hits = touches().hitTest(100 + tx, 200);
    // The tested x climbs by one a frame from 100 to 301, then starts again at 100.
    tx = tx > 200 ? 0 : tx + 1;
    tree.render(*stage, sink);
    benchmark::DoNotOptimize(hits.size());
    benchmark::DoNotOptimize(sink.sum);
  }
  state.counters["objects"] = double(made);
  state.counters["transitions"] = double(transitions().count());
  state.counters["drawn"] = double(tree.drawnObjects());
  resetEngine();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
}  // namespace
