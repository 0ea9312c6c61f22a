#pragma once
#include <memory>

#include "engine/core/display.h"
#include "engine/core/particleEmitter.h"

// The tap weapon: a picture of the player's current weapon that swings at the
// monster on every tap, with a slash streak and a particle trail. Decoration only;
// the scene deals the damage before it asks for the swing.
class objWeapon : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    float scale = 1;
  };
  static std::shared_ptr<objWeapon> create(const Options& o);

  engine::Handle<engine::DisplayObject> img;
  engine::Handle<engine::DisplayObject> slash_vfx;
  engine::Handle<engine::ParticleEmitter> emitter;

  // Takes the picture of the player's current weapon.
  void swapSkin();
  struct Point {
    float x = 0, y = 0;
  };
  void attack(const Point& p);

 private:
  float quarterW_ = 0, quarterH_ = 0;  // the picture's drawn size
};
