/*
 * Keeps the backend's opener and a single slot for a video opened early. prefetchVideo() fills the
 * slot, replacing what was there, and openVideo() empties it when the path matches or else opens
 * the file itself.
 */
#include "engine/core/videoSource.h"

#include "engine/core/images.h"

namespace engine {
namespace {
VideoOpener& opener() {
  static VideoOpener o;
  return o;
}
struct Prefetched {
  std::string path;
  std::unique_ptr<VideoSource> source;
};
Prefetched& prefetched() {
  static Prefetched p;
  return p;
}
}  // namespace

void setVideoOpener(VideoOpener o) { opener() = std::move(o); }

std::unique_ptr<VideoSource> openVideo(const std::string& path) {
  if (!opener()) return nullptr;
  if (auto& p = prefetched(); p.source && p.path == path) {
    p.path.clear();
    return std::move(p.source);
  }
  return opener()(path);
}

void prefetchVideo(const std::string& path) {
  if (!opener()) return;
  auto& p = prefetched();
  // Kept as a full path, because openVideo() is compared by full path.
  p.path = resourcePath(path);
  p.source = opener()(p.path);
}

}  // namespace engine
