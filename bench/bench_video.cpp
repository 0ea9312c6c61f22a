// The intro video and text-field typing: what they cost a frame at 60 per second.
#include <benchmark/benchmark.h>

#include "engine/core/textField.h"
#include "engine/core/textInput.h"
#include "engine/core/videoObject.h"
#include "engine/headless/headless.h"

namespace {

// One new picture of the intro (720 x 1080, decoded, converted to RGBA) and the frame
// that shows it through the software renderer.
void BM_IntroPicture(benchmark::State& state) {
  engine::Headless h({.resourceDir = TAPSMITH_RES_DIR});
  auto v = engine::VideoObject::create(h.stage(), 207, 448, 414, 621);
  if (!v->load("video/intro.mp4")) {
    state.SkipWithError("no intro video in the resource folder");
    return;
  }
  v->play();
  for (auto _ : state) {
    if (v->ended()) {
      state.PauseTiming();
      v->load("video/intro.mp4");
      v->play();
      state.ResumeTiming();
    }
    h.advance(1000 / 24);
    h.drawFrame();
  }
}
BENCHMARK(BM_IntroPicture)->Unit(benchmark::kMillisecond);

// One typed character in a multi-line box holding a save code of about 600 characters.
void BM_TextFieldKeystroke(benchmark::State& state) {
  engine::Headless h({.resourceDir = TAPSMITH_RES_DIR});
  auto f = engine::TextField::create(h.stage(), {.x = 207, .y = 400, .width = 300, .height = 160, .multiline = true});
  f->focus();
  std::string code(600, 'Q');
  for (size_t i = 50; i < code.size(); i += 51) code[i] = ' ';
  f->setText(code);
  for (auto _ : state) {
    engine::textInput().type("x");
    engine::textInput().key(engine::EditKey::Backspace);
  }
}
BENCHMARK(BM_TextFieldKeystroke)->Unit(benchmark::kMillisecond);

}  // namespace
