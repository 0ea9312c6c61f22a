#pragma once
#include <cstdint>
#include <map>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Streaming textures for the core's run-time pixel buffers (video, TrueType text):
// one per buffer, uploaded again only when the buffer's version moves on.
class PixelTextures {
 public:
  explicit PixelTextures(bool smoothScaling) : smooth_(smoothScaling) {}
  ~PixelTextures() { clear(); }
  // nullptr when the path names no live buffer or the buffer is empty.
  SDL_Texture* get(SDL_Renderer* renderer, const std::string& path);
  void clear();

 private:
  struct Entry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    uint64_t version = 0;
  };
  void sweep();
  std::map<std::string, Entry> entries_;
  uint64_t generation_ = 0;
  bool smooth_;
};

}  // namespace engine
