/*
 * Runs a particle effect: each frame it ages and moves the live particles, then spawns new ones at
 * a steady rate. The first live_ entries of pool_ are alive; a dead one is swapped behind them
 * with its image hidden, and a later spawn reuses it. Positions are held with y up, and place()
 * copies them to the images with y down. create() reads the texture size and hooks the emitter to
 * the frame event.
 */
#include "engine/core/particleEmitter.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/events.h"
#include "engine/core/images.h"
#include "engine/services/clock.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.f;
constexpr int kBlendOne = 1;

std::function<double()>& randomSource() {
  static std::function<double()> f;
  return f;
}

double uniform01() {
  if (auto& f = randomSource()) return f();
  // The fixed seed makes the sequence the same in every run when no source is set.
  static std::mt19937 fallback(1);
  return std::uniform_real_distribution<double>(0, 1)(fallback);
}

// A number in [-1, 1): the spread of every "variance" parameter.
float spread() { return float(uniform01() * 2 - 1); }
// A base of 10 with a variance of 2 gives values from 8 to 12.
float vary(double base, double variance) { return float(base + variance * spread()); }
float unit(double base, double variance) { return std::clamp(vary(base, variance), 0.f, 1.f); }
}  // namespace

void setParticleRandom(std::function<double()> fn) { randomSource() = std::move(fn); }

std::shared_ptr<ParticleEmitter> ParticleEmitter::create(Group* parent, const ParticleParams& params) {
  auto e = std::make_shared<ParticleEmitter>();
  e->params = params;
  if (auto size = imageSize(params.textureFileName)) {
    e->texW_ = float(size->w);
    e->texH_ = float(size->h);
  }
  // Starts the clock here, so the first frame measures only the time since creation.
  e->lastFrame_ = clock().millis();
  // A shared pointer in the listener would keep the emitter alive for as long as the listener is
  // registered.
  std::weak_ptr<ParticleEmitter> weak = e;
  // The id is known only after registration, yet the listener needs it to remove itself, so both
  // share a box that is filled afterwards.
  auto id = std::make_shared<uint64_t>(0);
  // An emitter freed without being removed takes its listener away on the next frame.
  *id = events().addFrameListener([weak, id](const FrameEvent& ev) {
    auto self = weak.lock();
    if (!self) return events().remove(*id);
    if (!self->isGone()) self->onFrame(ev.time);
  });
  e->frameListener_ = *id;
  e->addFinalizeListener([n = *id] { events().remove(n); });
  if (parent) parent->insert(e);
  return e;
}

// Particles still alive from an earlier run stay; only the emission count and the elapsed time
// start again.
void ParticleEmitter::start() {
  state_ = State::Playing;
  elapsedMs_ = 0;
  emitCounter_ = 0;
}

// Ends emission only: live particles move on until they expire, while pause() freezes them.
void ParticleEmitter::stop() { state_ = State::Stopped; }

void ParticleEmitter::pause() { state_ = State::Paused; }

void ParticleEmitter::onFrame(int64_t now) {
  double dt = double(now - lastFrame_);
  // Advances even while paused, so resuming does not make up the paused time in one jump.
  lastFrame_ = now;
  if (dt > 0) update(dt);
}

void ParticleEmitter::update(double ms) {
  if (state_ == State::Paused || ms <= 0) return;
  float dt = float(ms / 1000.0);
  const bool gravity = params.emitterType == ParticleParams::EmitterType::Gravity;
  const float gx = float(params.gravityx), gy = float(params.gravityy);
  for (int i = 0; i < live_;) {
    Particle& p = pool_[size_t(i)];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      p.image->isVisible = false;
      // The last live particle takes this place, so i stays put to let it have its update too.
      // With 5 alive and i = 1, entries 1 and 4 swap and live_ becomes 4.
      std::swap(p, pool_[size_t(--live_)]);
      continue;
    }
    if (gravity) {
      float rx = 0, ry = 0;
      // The centre has no radial direction, and dividing by a length of 0 would spoil the position
      // for good.
      if (p.x != 0 || p.y != 0) {
        float len = std::sqrt(p.x * p.x + p.y * p.y);
        rx = p.x / len;
        ry = p.y / len;
      }
      // Tangential: the radial direction turned a quarter counter-clockwise (y up).
      float ax = rx * p.radialAccel - ry * p.tangentialAccel + gx;
      float ay = ry * p.radialAccel + rx * p.tangentialAccel + gy;
      p.vx += ax * dt;
      p.vy += ay * dt;
      p.x += p.vx * dt;
      p.y += p.vy * dt;
    } else {
      p.angle += p.degreesPerSecond * dt;
      // The radius stops at 0; a negative one would send the particle out on the opposite side.
      p.radius = std::max(0.f, p.radius + p.deltaRadius * dt);
      // The format puts the particle opposite its angle.
      p.x = -std::cos(p.angle) * p.radius;
      p.y = -std::sin(p.angle) * p.radius;
    }
    p.r += p.dr * dt;
    p.g += p.dg * dt;
    p.b += p.db * dt;
    p.a += p.da * dt;
    p.size = std::max(0.f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
    place(p);
    ++i;
  }
  if (state_ != State::Playing) return;
  int cap = std::clamp(params.maxParticles, 0, ParticleParams::kMaxParticlesLimit);
  // The floor keeps the rate finite when the lifespan is 0.
  double life = std::max(params.particleLifespan, 1e-3);
  // A cap of 100 and a lifespan of 2 s give 50 particles a second, about 0.83 per frame at 60
  // frames. The fraction carries over to the next frame.
  emitCounter_ += dt * (cap / life);
  while (live_ < cap && emitCounter_ >= 1) {
    spawn();
    emitCounter_ -= 1;
  }
  if (live_ >= cap) emitCounter_ = std::min(emitCounter_, 1.0);  // no burst when room frees up
  elapsedMs_ += ms;
  // The duration is in seconds, and a negative one emits without end.
  if (params.duration >= 0 && elapsedMs_ >= params.duration * 1000) state_ = State::Stopped;
}

void ParticleEmitter::spawn() {
  // The pool grows only when every entry is alive, so its size follows the highest number alive at
  // once.
  if (size_t(live_) == pool_.size()) {
    auto img = std::make_shared<DisplayObject>(Kind::Image);
    img->setImage(params.textureFileName, texW_, texH_);
    Group::insert(numChildren() + 1, img);
    Particle blank{};
    // A plain pointer, since the group owns the image as its child.
    blank.image = img.get();
    pool_.push_back(blank);
  }
  Particle& p = pool_[size_t(live_++)];
  // Saved across the reset, which wipes all that the entry's previous particle left behind.
  DisplayObject* image = p.image;
  p = Particle{};
  p.image = image;
  image->blendMode = params.blendFuncDestination == kBlendOne ? BlendMode::Add : BlendMode::Normal;
  if (image->imagePath() != params.textureFileName) image->setImage(params.textureFileName, texW_, texH_);

  p.lifespan = p.timeToLive = std::max(0.f, vary(params.particleLifespan, params.particleLifespanVariance));
  p.x = vary(0, params.sourcePositionVariancex);
  p.y = vary(0, params.sourcePositionVariancey);
  float angle = vary(params.angle, params.angleVariance) * kDegToRad;
  float speed = vary(params.speed, params.speedVariance);
  p.vx = std::cos(angle) * speed;
  p.vy = std::sin(angle) * speed;
  p.radialAccel = vary(params.radialAcceleration, params.radialAccelVariance);
  p.tangentialAccel = vary(params.tangentialAcceleration, params.tangentialAccelVariance);
  // Turns each difference into a rate per second, so the finish value is reached as life ends:
  // size 10 to 30 over 2 s grows by 10 a second. A lifespan of 0 gives rates of 0.
  float inv = p.lifespan > 0 ? 1.f / p.lifespan : 0.f;
  if (params.emitterType == ParticleParams::EmitterType::Radial) {
    p.angle = angle;
    p.radius = vary(params.maxRadius, params.maxRadiusVariance);
    // The radius runs from the maximum towards the minimum: 100 to 0 over 2 s gives -50 a second.
    p.deltaRadius = (vary(params.minRadius, params.minRadiusVariance) - p.radius) * inv;
    p.degreesPerSecond = vary(params.rotatePerSecond, params.rotatePerSecondVariance) * kDegToRad;
    p.x = -std::cos(p.angle) * p.radius;
    p.y = -std::sin(p.angle) * p.radius;
  }
  const auto& s = params.startColor;
  const auto& sv = params.startColorVariance;
  const auto& f = params.finishColor;
  const auto& fv = params.finishColorVariance;
  p.r = unit(s.r, sv.r);
  p.g = unit(s.g, sv.g);
  p.b = unit(s.b, sv.b);
  p.a = unit(s.a, sv.a);
  // The finish colour is varied and clamped before the subtraction, so the fade runs between two
  // valid colours.
  p.dr = (unit(f.r, fv.r) - p.r) * inv;
  p.dg = (unit(f.g, fv.g) - p.g) * inv;
  p.db = (unit(f.b, fv.b) - p.b) * inv;
  p.da = (unit(f.a, fv.a) - p.a) * inv;
  p.size = std::max(0.f, vary(params.startParticleSize, params.startParticleSizeVariance));
  // A finish size of -1 keeps the start size, as the format has it.
  float end = params.finishParticleSize == -1
                  ? p.size
                  : std::max(0.f, vary(params.finishParticleSize, params.finishParticleSizeVariance));
  p.deltaSize = (end - p.size) * inv;
  p.rotation = vary(params.rotationStart, params.rotationStartVariance);
  p.deltaRotation = (vary(params.rotationEnd, params.rotationEndVariance) - p.rotation) * inv;
  // Places the image now, as the update loop has already passed for this frame.
  place(p);
}

void ParticleEmitter::place(Particle& p) {
  DisplayObject* o = p.image;
  o->x = p.x;
  o->y = -p.y;
  o->rotation = p.rotation;
  // The texture's longer side spans the particle size.
  float side = std::max(texW_, texH_);
  // Size 32 with a 64 by 16 texture gives scale 0.5, drawn 32 by 8.
  float k = side > 0 ? p.size / side : 0.f;
  o->xScale = o->yScale = k;
  o->fill = {std::clamp(p.r, 0.f, 1.f), std::clamp(p.g, 0.f, 1.f), std::clamp(p.b, 0.f, 1.f),
             std::clamp(p.a, 0.f, 1.f)};
  // Also brings back a reused image that was hidden when its last particle died.
  o->isVisible = p.size > 0 && side > 0;
}

}  // namespace engine
