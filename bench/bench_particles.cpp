// The particle budget: one update of an emitter holding 1000 live particles (the
// physics, the colour, size and rotation over life, and writing the particle images),
// in steady state with particles dying and being born. Budget: 0.1 ms per update.
#include <benchmark/benchmark.h>

#include <random>

#include "engine/core/particleEmitter.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/services/clock.h"

namespace {
engine::ParticleParams busy(engine::ParticleParams::EmitterType type) {
  engine::ParticleParams p;
  p.emitterType = type;
  p.textureFileName = "img/vfx_particle_star.png";
  p.maxParticles = 1000;
  p.particleLifespan = 2;
  p.particleLifespanVariance = 0.5;
  p.angle = 90;
  p.angleVariance = 180;
  p.speed = 80;
  p.speedVariance = 30;
  p.gravityy = -40;
  p.radialAcceleration = 10;
  p.tangentialAcceleration = 5;
  p.maxRadius = 100;
  p.rotatePerSecond = 90;
  p.startColor = {1, 0.8, 0.3, 1};
  p.finishColor = {1, 0.2, 0, 0};
  p.startParticleSize = 20;
  p.finishParticleSize = 4;
  p.rotationEnd = 180;
  p.sourcePositionVariancex = p.sourcePositionVariancey = 10;
  return p;
}

// churn false: every particle lives for the whole run, so each update moves exactly 1000.
// churn true: two-second lives, so particles die and are born every frame.
void run(benchmark::State& state, engine::ParticleParams::EmitterType type, bool churn) {
  using namespace engine;
  resetEngine();
  engine::clock().setManual(true);
  std::mt19937 gen(1);
  setParticleRandom([&gen] { return std::uniform_real_distribution<double>(0, 1)(gen); });
  auto e = ParticleEmitter::create(composer().stage(), busy(type));
  if (churn) {
    for (int i = 0; i < 600; ++i) e->update(16.67);  // ten seconds: births and deaths balance
  } else {
    // One step long enough to emit the whole cap at once, with lives that outlast the run.
    e->params.particleLifespan = 1e6;
    e->params.particleLifespanVariance = 0;
    e->update(1e9);
  }
  int least = e->particleCount(), most = least;
  double sum = 0;
  int64_t n = 0;
  for (auto _ : state) {
    e->update(16.67);
    least = std::min(least, e->particleCount());
    most = std::max(most, e->particleCount());
    sum += e->particleCount();
    ++n;
    benchmark::DoNotOptimize(e->particles().data());
  }
  state.counters["live_min"] = least;
  state.counters["live_max"] = most;
  state.counters["live_mean"] = n ? sum / double(n) : 0;
  e->removeSelf();
  setParticleRandom({});
  resetEngine();
}

using Type = engine::ParticleParams::EmitterType;
void BM_Particles1000Gravity(benchmark::State& s) { run(s, Type::Gravity, false); }
void BM_Particles1000Radial(benchmark::State& s) { run(s, Type::Radial, false); }
void BM_ParticlesGravityChurn(benchmark::State& s) { run(s, Type::Gravity, true); }
}  // namespace

BENCHMARK(BM_Particles1000Gravity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Particles1000Radial)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParticlesGravityChurn)->Unit(benchmark::kMicrosecond);
