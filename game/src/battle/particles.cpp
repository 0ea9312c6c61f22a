#include "src/battle/particles.h"

#include <map>

#include "engine/services/files.h"
#include "libs/look.h"
#include "libs/quenlith.h"

namespace {

// Every upgrade row has its own emitter: the file is read and decoded once, not at
// every build of the panel. Kept by the file's full path, so a test that switches
// resource folders reads the other file.
const engine::ParticleParams* effectParams(const std::string& name) {
  static std::map<std::string, engine::ParticleParams> decoded;
  const std::string file = "data/VFX/" + name + ".json";
  const std::string path = engine::files().resourcePath(file);
  if (auto it = decoded.find(path); it != decoded.end()) return &it->second;
  const auto json = decodeJSON(file);
  if (!json || !json->is_object()) return nullptr;  // said on the console, and again next time
  engine::ParticleParams params = engine::readParticleParams(*json);
  params.textureFileName = std::string(IMGPATH) + "/" + params.textureFileName;
  return &decoded.emplace(path, std::move(params)).first->second;
}

}  // namespace

std::shared_ptr<engine::ParticleEmitter> newEmitter(const EmitterOptions& o) {
  engine::ParticleParams params;
  if (const auto* known = effectParams(o.name)) {
    params = *known;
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
