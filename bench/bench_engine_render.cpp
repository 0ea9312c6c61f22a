// A 414 x 896 frame drawn by the software renderer: 200 textured 64 x 64 sprites.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/display.h"
#include "engine/headless/headless.h"

namespace {
// Writes a generated sprite to a temporary resource folder, scatters 200 copies of it over the
// stage and times drawing that unchanging scene, either plain or rotated, tinted and translucent.
std::string makeSprite() {
  auto dir = std::filesystem::temp_directory_path() / "tapsmith_bench_res";
  std::filesystem::create_directories(dir / "img");
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // A round sprite with soft edges: real alpha blending work.
      int dx = x - 32, dy = y - 32, d2 = dx * dx + dy * dy;
      // Squared distances avoid a root: (62, 32) gives 900, between 784 and 1024, so it is half
      // transparent.
      Uint32 a = d2 < 28 * 28 ? 255 : d2 < 32 * 32 ? 128 : 0;
      // Rows are stepped by pitch in bytes, since a surface row may be longer than 64 pixels.
      reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] =
          (a << 24) | (Uint32(x * 4) << 16) | (Uint32(y * 4) << 8) | 0x60;
    }
  IMG_SavePNG(s, (dir / "img" / "sprite.png").string().c_str());
  SDL_FreeSurface(s);
  return dir.string();
}

void BM_SoftwareFrame(benchmark::State& state) {
  engine::Headless h({.resourceDir = makeSprite()});
  // A fixed seed repeats the layout on every run; the transformed case draws an extra number per
  // sprite, so its positions differ from the plain ones.
  uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  bool transformed = state.range(0) != 0;
  for (int i = 0; i < 200; ++i) {
    auto sp = engine::newImage(h.stage(), "img/sprite.png", float(next() % 414), float(next() % 896));
    if (transformed) {
      sp->rotation = float(next() % 360);
      sp->setFillColor(1, 0.8f, 0.6f);
      sp->alpha = 0.9f;
    }
  }
  for (auto _ : state) h.drawFrame();
  state.SetLabel(transformed ? "rotated, tinted, alpha 0.9" : "plain");
}
BENCHMARK(BM_SoftwareFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace
