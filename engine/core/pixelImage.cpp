/*
 * Maps generated "pixels:N" paths to weakly held pixel buffers, so that pixels made at run time
 * can be named by an image path. Registering sweeps out each entry whose buffer has died, a lookup
 * only the one it hits, and either removal raises the generation count.
 */
#include "engine/core/pixelImage.h"

#include <algorithm>
#include <map>

namespace engine {
namespace {
constexpr const char* kPrefix = "pixels:";

struct Registry {
  std::map<std::string, std::weak_ptr<PixelImage>> images;
  uint64_t next = 0;
  uint64_t generation = 0;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

void PixelImage::resize(int w, int h) {
  width = std::max(0, w);
  height = std::max(0, h);
  rgba.assign(size_t(width) * size_t(height) * 4, 0);
  ++version;
}

std::string registerPixelImage(const std::shared_ptr<PixelImage>& image) {
  Registry& r = registry();
  // Drop the entries of buffers that are gone, so the map stays small.
  for (auto it = r.images.begin(); it != r.images.end();) {
    if (it->second.expired()) {
      it = r.images.erase(it);
      ++r.generation;
    } else {
      ++it;
    }
  }
  // Numbers are not reused, so a path left over from a dead buffer cannot come to name a newer
  // one.
  std::string path = kPrefix + std::to_string(++r.next);
  r.images[path] = image;
  return path;
}

std::shared_ptr<PixelImage> findPixelImage(const std::string& path) {
  auto& m = registry().images;
  auto it = m.find(path);
  if (it == m.end()) return nullptr;
  auto p = it->second.lock();
  if (!p) {
    m.erase(it);
    ++registry().generation;
  }
  return p;
}

bool isPixelImagePath(const std::string& path) { return path.rfind(kPrefix, 0) == 0; }

uint64_t pixelImageGeneration() { return registry().generation; }

}  // namespace engine
