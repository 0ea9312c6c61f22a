#pragma once
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/group.h"
#include "engine/services/particleParams.h"

namespace engine {

// Uniform numbers in [0, 1) for every particle draw. The game hands in its one seedable
// generator at start; until then a fixed-seed generator of this module serves.
// An empty function restores that one.
void setParticleRandom(std::function<double()> uniform01);

// A particle emitter made from the parameters of a particle-designer file.
//
// The files' conventions: angles in degrees, 0 pointing right and 90 pointing UP on
// screen; gravityy positive pulls UP; rotation in degrees clockwise. Our y grows
// downwards, so the emitter simulates in the files' y-up frame and flips y when it
// places a particle. sourcePositionx/y are ignored: the emitter's origin is the source,
// spread by sourcePositionVariancex/y.
//
// Particles live in the emitter's own coordinates: moving, scaling or mirroring
// (negative xScale) the emitter moves, scales or mirrors its particles, live ones
// included. Each particle is an image child (the texture textureFileName, a
// resource-relative path) tinted, faded, turned and sized over its life; the images
// are made as needed and reused, never more than maxParticles. Blend factor 1 (one) as
// destination draws them added.
//
// The emitter advances with the frame clock while it is in the engine; update() steps it
// by hand. It starts playing when made.
class ParticleEmitter : public Group {
 public:
  enum class State { Playing, Stopped, Paused };

  static std::shared_ptr<ParticleEmitter> create(Group* parent, const ParticleParams& params);

  // Emits again from the beginning of its duration; live particles carry on.
  void start();
  // No new particles; live ones finish their lives.
  void stop();
  // Freezes everything until start().
  void pause();
  State state() const { return state_; }

  // The parameters in use. The game may change them on a made emitter (start size,
  // source spread); a lower maxParticles limits new particles only.
  ParticleParams params;

  struct Particle {
    float x, y;    // y up, relative to the emitter's origin
    float vx, vy;  // gravity emitters
    float radialAccel, tangentialAccel;
    float angle, degreesPerSecond, radius, deltaRadius;  // radial emitters (angle in radians)
    float r, g, b, a, dr, dg, db, da;                    // colour and its change per second
    float size, deltaSize;
    float rotation, deltaRotation;
    float timeToLive, lifespan;  // seconds
    DisplayObject* image;
  };
  std::span<const Particle> particles() const { return {pool_.data(), size_t(live_)}; }
  int particleCount() const { return live_; }

  // Advances the simulation by ms (also what the frame listener does).
  void update(double ms);

 private:
  void spawn();
  void place(Particle& p);
  void onFrame(int64_t now);
  std::vector<Particle> pool_;
  int live_ = 0;
  State state_ = State::Playing;
  double elapsedMs_ = 0, emitCounter_ = 0;
  int64_t lastFrame_ = 0;
  uint64_t frameListener_ = 0;
  float texW_ = 0, texH_ = 0;
};

}  // namespace engine
