#include "src/battle/particles.h"

#include "libs/quenlith.h"
#include "src/model/gameGlobals.h"

std::shared_ptr<engine::ParticleEmitter> newEmitter(const EmitterOptions& o) {
  engine::ParticleParams params;
  const auto file = decodeJSON("data/VFX/" + o.name + ".json");
  if (file && file->is_object()) {
    params = engine::readParticleParams(*file);
    params.textureFileName = std::string(IMGPATH) + "/" + params.textureFileName;
  } else {
    params.configName = o.name;
    params.maxParticles = 0;
  }
  auto e = engine::ParticleEmitter::create(o.parent, params);
  e->name = o.name;
  e->x = o.x;
  e->y = o.y;
  e->xScale = e->yScale = o.size;
  return e;
}
