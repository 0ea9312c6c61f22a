#pragma once
#include <optional>
#include <string>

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
};

void setImageSource(ImageSource* source);  // not owned; nullptr detaches
ImageSource* imageSource();
std::optional<ImageSize> imageSize(const std::string& path);

// The resource folder that image paths are relative to.
void setResourceDir(const std::string& dir);
const std::string& resourceDir();
std::string resourcePath(const std::string& relative);

}  // namespace engine
