#pragma once
#include <optional>
#include <string>

#include "engine/core/displayObject.h"

namespace engine {

struct ImageSize {
  int w = 0, h = 0;
};

// The backend decodes images; the core only asks for natural sizes.
class ImageSource {
 public:
  virtual ~ImageSource() = default;
  // Path relative to the resource folder; nothing for a missing or corrupt file.
  virtual std::optional<ImageSize> imageSize(const std::string& path) = 0;
  // Decode ahead of need, with the greyed copies named (greyedBit values); may run in the background.
  // shrink > 1 holds the pixels at 1/shrink of the file's width and height (the natural size
  // stays the file's): for a screen with fewer pixels than the picture. It applies from the
  // next decode on, and to every decode after it.
  virtual void prefetch(const std::string& path, unsigned greyed, int shrink) {}
  // Let go of the pixels; the image still draws (decoded again) wherever it is shown.
  virtual void release(const std::string& path) {}
  // Once a frame, on the frame thread: takes over what was decoded in the background.
  virtual void poll() {}
};

constexpr unsigned greyedBit(FillEffect e) { return e == FillEffect::None ? 0u : 1u << unsigned(e); }
// With a prefetch: the pixels stay on the CPU (a mask, which the renderer reads there).
constexpr unsigned kKeepPixels = 1u << 8;

void setImageSource(ImageSource* source);  // not owned; nullptr detaches
ImageSource* imageSource();
std::optional<ImageSize> imageSize(const std::string& path);
void prefetchImage(const std::string& path, unsigned greyed = 0, int shrink = 1);
void releaseImage(const std::string& path);
void pollImages();

// The resource folder that image paths are relative to.
void setResourceDir(const std::string& dir);
const std::string& resourceDir();
std::string resourcePath(const std::string& relative);

}  // namespace engine
