/*
 * Forwards image requests to the source currently set and resolves resource paths. With no source,
 * sizes come back empty and the other requests do nothing.
 */
#include "engine/core/images.h"

namespace engine {
namespace {
ImageSource* g_source = nullptr;
std::string& dirRef() {
  static std::string d;
  return d;
}
}  // namespace

void setImageSource(ImageSource* source) { g_source = source; }
ImageSource* imageSource() { return g_source; }

std::optional<ImageSize> imageSize(const std::string& path) {
  if (!g_source) return std::nullopt;
  return g_source->imageSize(path);
}

void prefetchImage(const std::string& path, unsigned greyed, int shrink) {
  if (g_source) g_source->prefetch(path, greyed, shrink);
}

void releaseImage(const std::string& path) {
  if (g_source) g_source->release(path);
}

void pollImages() {
  if (g_source) g_source->poll();
}

void setResourceDir(const std::string& dir) { dirRef() = dir; }
const std::string& resourceDir() { return dirRef(); }

std::string resourcePath(const std::string& relative) {
  // Absolute paths pass unchanged, and so do relative ones until a folder is set.
  if (relative.empty() || relative[0] == '/' || dirRef().empty()) return relative;
  std::string d = dirRef();
  // Both "res" and "res/" turn "a.png" into "res/a.png".
  if (d.back() != '/') d += '/';
  return d + relative;
}

}  // namespace engine
