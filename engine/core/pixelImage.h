#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// Pixels made at run time (video frames, rendered text) that an image object shows.
// The object's image path names the buffer ("pixels:N"); the backend keeps one
// streaming texture per buffer and uploads it again when `version` changes.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, row by row, width * 4 bytes a row
  uint64_t version = 0;

  void resize(int w, int h);
  void touch() { ++version; }  // after writing new pixels
};

// Registers a buffer and gives its path; the registry holds it weakly, so the buffer
// goes when its owner drops it and the path then draws nothing.
std::string registerPixelImage(const std::shared_ptr<PixelImage>& image);
std::shared_ptr<PixelImage> findPixelImage(const std::string& path);
bool isPixelImagePath(const std::string& path);
// Bumped whenever a registered buffer goes away, so backends can let go of textures.
uint64_t pixelImageGeneration();

}  // namespace engine
