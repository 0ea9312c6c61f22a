#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/images.h"

struct SDL_Surface;

namespace engine {

// Decoded images on the CPU, one per file, with their desaturated and grayscale
// variants made once on first use. Also answers the core's size questions.
class ImageStore : public ImageSource {
 public:
  ~ImageStore() override;
  std::optional<ImageSize> imageSize(const std::string& path) override;
  // ARGB8888 surface, owned by the store; nullptr for a missing or corrupt file.
  SDL_Surface* surface(const std::string& path, FillEffect effect = FillEffect::None);
  // Bumped by clear(): renderers drop their textures when it changes.
  int generation() const { return generation_; }
  void clear();

 private:
  SDL_Surface* load(const std::string& path);
  std::map<std::string, SDL_Surface*> base_;  // nullptr remembers a failed load
  std::map<std::string, SDL_Surface*> variants_;
  int generation_ = 0;
};

ImageStore& imageStore();
// Registers the store as the core's image source (idempotent).
void useImageStore();

}  // namespace engine
