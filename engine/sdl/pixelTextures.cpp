#include "engine/sdl/pixelTextures.h"

#include <SDL.h>

#include "engine/core/pixelImage.h"

namespace engine {

void PixelTextures::clear() {
  for (auto& [k, e] : entries_)
    if (e.tex) SDL_DestroyTexture(e.tex);
  entries_.clear();
}

void PixelTextures::sweep() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (!findPixelImage(it->first)) {
      if (it->second.tex) SDL_DestroyTexture(it->second.tex);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* PixelTextures::get(SDL_Renderer* r, const std::string& path) {
  if (generation_ != pixelImageGeneration()) {
    generation_ = pixelImageGeneration();
    sweep();
  }
  auto img = findPixelImage(path);
  if (!img || img->width <= 0 || img->height <= 0 || img->rgba.size() < size_t(img->width) * img->height * 4)
    return nullptr;
  Entry& e = entries_[path];
  if (!e.tex || e.w != img->width || e.h != img->height) {
    if (e.tex) SDL_DestroyTexture(e.tex);
    e.tex = SDL_CreateTexture(r, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STREAMING, img->width, img->height);
    if (!e.tex) return nullptr;
    SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.tex, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    e.w = img->width;
    e.h = img->height;
    e.version = img->version - 1;
  }
  if (e.version != img->version) {
    SDL_UpdateTexture(e.tex, nullptr, img->rgba.data(), img->width * 4);
    e.version = img->version;
  }
  return e.tex;
}

}  // namespace engine
