#pragma once
#include <memory>
#include <string>

#include "engine/core/particleEmitter.h"

struct EmitterOptions {
  engine::Group* parent = nullptr;  // required
  std::string name;                 // required: data/VFX/<name>.json
  float x = 0, y = 0;
  float size = 1;
};

// A particle emitter from the effect's parameter file. A file that is missing or does
// not decode gives an emitter that never emits, so callers can start, stop and pause it
// all the same.
std::shared_ptr<engine::ParticleEmitter> newEmitter(const EmitterOptions& o);
