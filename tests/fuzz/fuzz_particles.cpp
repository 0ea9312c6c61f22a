// Particle parameter files from outside: any bytes give parameters in range or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/particleParams.h"

namespace {
// Traps instead of using assert, so a broken rule stops the run in builds with NDEBUG too.
void check(bool ok) {
  if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto p = engine::parseParticleParams(text);
  // Refusing the text is a valid outcome; the checks below concern parsed parameters alone.
  if (!p) return 0;
  using P = engine::ParticleParams;
  check(p->maxParticles >= 0 && p->maxParticles <= P::kMaxParticlesLimit);
  check(p->particleLifespan >= 0 && p->particleLifespanVariance >= 0);
  // These may be negative, so the check asks only that they are neither NaN nor infinite.
  for (double v : {p->angle, p->speed, p->gravityx, p->gravityy, p->radialAcceleration,
                   p->tangentialAcceleration, p->duration, p->startParticleSize,
                   p->finishParticleSize, p->rotationStart, p->rotationEnd, p->maxRadius})
    check(std::isfinite(v));
  // A NaN channel fails as well, because both comparisons are false for it.
  for (const auto* c : {&p->startColor, &p->finishColor, &p->startColorVariance, &p->finishColorVariance})
    for (double v : {c->r, c->g, c->b, c->a}) check(v >= 0 && v <= 1);
  return 0;
}
