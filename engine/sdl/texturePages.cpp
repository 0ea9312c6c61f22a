#include "engine/sdl/texturePages.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <vector>

namespace engine::texturePages {
namespace {

constexpr size_t kMinBytes = 1 << 20;  // smaller ones cost little to touch
constexpr size_t kSlack = 1024;        // SDL pads a surface's pixels by its alignment
constexpr size_t kMaxHeldBytes = size_t(16) << 20;
constexpr size_t kPage = 4096;

struct Block {
  void* p;
  size_t bytes;  // the pixel bytes it was made for; it holds kSlack more
};

// Never destroyed: the decoding thread may still be at work while the program exits.
std::mutex& lock() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<Block>& ready() {
  static auto* v = new std::vector<Block>;
  return *v;
}
size_t heldBytes = 0;

void* sdlMalloc(size_t n) {
  if (n >= kMinBytes) {
    std::lock_guard<std::mutex> l(lock());
    auto& r = ready();
    for (auto it = r.begin(); it != r.end(); ++it)
      if (n >= it->bytes && n <= it->bytes + kSlack) {
        void* p = it->p;
        heldBytes -= it->bytes;
        r.erase(it);
        return p;
      }
  }
  return std::malloc(n);
}
void* sdlCalloc(size_t n, size_t size) { return std::calloc(n, size); }
void* sdlRealloc(void* p, size_t n) { return std::realloc(p, n); }
void sdlFree(void* p) { std::free(p); }

}  // namespace

void install() {
  static const bool done = SDL_SetMemoryFunctions(sdlMalloc, sdlCalloc, sdlRealloc, sdlFree) == 0;
  (void)done;
}

void prepare(size_t pixelBytes) {
  if (pixelBytes < kMinBytes) return;
  {
    std::lock_guard<std::mutex> l(lock());
    if (heldBytes + pixelBytes > kMaxHeldBytes) return;  // the frame thread pays for this one
  }
  auto* p = static_cast<char*>(std::malloc(pixelBytes + kSlack));
  if (!p) return;
  // One write a page brings every page in (a memset may be turned into nothing).
  for (size_t i = 0; i < pixelBytes + kSlack; i += kPage) static_cast<volatile char*>(p)[i] = 0;
  std::lock_guard<std::mutex> l(lock());
  ready().push_back({p, pixelBytes});
  heldBytes += pixelBytes;
}

size_t held() {
  std::lock_guard<std::mutex> l(lock());
  return ready().size();
}

}  // namespace engine::texturePages
