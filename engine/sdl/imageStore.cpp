#include "engine/sdl/imageStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/log.h"
#include "engine/core/render.h"

namespace engine {

ImageStore& imageStore() {
  static ImageStore s;
  return s;
}

void useImageStore() { setImageSource(&imageStore()); }

ImageStore::~ImageStore() { clear(); }

void ImageStore::clear() {
  for (auto& [k, s] : base_)
    if (s) SDL_FreeSurface(s);
  for (auto& [k, s] : variants_)
    if (s) SDL_FreeSurface(s);
  base_.clear();
  variants_.clear();
  ++generation_;
}

SDL_Surface* ImageStore::load(const std::string& path) {
  auto it = base_.find(path);
  if (it != base_.end()) return it->second;
  std::string full = resourcePath(path);
  SDL_Surface* raw = IMG_Load(full.c_str());
  SDL_Surface* conv = nullptr;
  if (raw) {
    conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
  }
  if (!conv) logLine("image: cannot load " + path + " (" + SDL_GetError() + ")");  // once: the failure is kept
  base_[path] = conv;
  return conv;
}

std::optional<ImageSize> ImageStore::imageSize(const std::string& path) {
  SDL_Surface* s = load(path);
  if (!s) return std::nullopt;
  return ImageSize{s->w, s->h};
}

SDL_Surface* ImageStore::surface(const std::string& path, FillEffect effect) {
  SDL_Surface* base = load(path);
  if (!base || effect == FillEffect::None) return base;
  std::string key = path + (effect == FillEffect::Desaturate ? "#desaturate" : "#grayscale");
  auto it = variants_.find(key);
  if (it != variants_.end()) return it->second;
  SDL_Surface* v = SDL_ConvertSurfaceFormat(base, SDL_PIXELFORMAT_ARGB8888, 0);
  if (v) {
    SDL_LockSurface(v);
    for (int y = 0; y < v->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(v->pixels) + y * v->pitch);
      for (int x = 0; x < v->w; ++x) {
        Uint32 p = row[x];
        Color c{((p >> 16) & 255) / 255.f, ((p >> 8) & 255) / 255.f, (p & 255) / 255.f, 1};
        Color g = applyEffect(c, effect);
        Uint32 l = static_cast<Uint32>(g.r * 255.f + 0.5f);
        row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
      }
    }
    SDL_UnlockSurface(v);
  }
  variants_[key] = v;
  return v;
}

}  // namespace engine
