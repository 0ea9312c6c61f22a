#include "engine/core/videoSource.h"

namespace engine {
namespace {
VideoOpener& opener() {
  static VideoOpener o;
  return o;
}
}  // namespace

void setVideoOpener(VideoOpener o) { opener() = std::move(o); }

std::unique_ptr<VideoSource> openVideo(const std::string& path) {
  if (!opener()) return nullptr;
  return opener()(path);
}

}  // namespace engine
