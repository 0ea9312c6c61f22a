#include "engine/sdl/sdlRenderSink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/sdl/imageStore.h"

namespace engine {
namespace {
Uint8 byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); }
}  // namespace

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer) : r_(renderer) {}

SdlRenderSink::~SdlRenderSink() { dropTextures(); }

void SdlRenderSink::dropTextures() {
  for (auto& [k, t] : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
}

void SdlRenderSink::setMapping(float scale, float ox, float oy) {
  scale_ = scale;
  ox_ = ox;
  oy_ = oy;
}

void SdlRenderSink::clipTo(const Rect* r) {
  if (!r) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  int x0 = int(std::floor(r->xMin * scale_ + ox_ + 0.5f)), y0 = int(std::floor(r->yMin * scale_ + oy_ + 0.5f));
  int x1 = int(std::floor(r->xMax * scale_ + ox_ + 0.5f)), y1 = int(std::floor(r->yMax * scale_ + oy_ + 0.5f));
  // An empty clip must still clip everything: SDL reads a 0-sized rect as "none".
  SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  if (x1 <= x0 || y1 <= y0) rect = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r_, &rect);
}

SDL_Texture* SdlRenderSink::texture(const std::string& path, FillEffect effect) {
  if (generation_ != imageStore().generation()) {
    dropTextures();
    generation_ = imageStore().generation();
  }
  std::string key = path;
  key += char('0' + int(effect));
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s = imageStore().surface(path, effect)) {
    t = SDL_CreateTextureFromSurface(r_, s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  }
  textures_[key] = t;
  return t;
}

void SdlRenderSink::drawImage(const std::string& path, FillEffect effect, const Affine& m, const Rect& box,
                              Color mod) {
  SDL_Texture* tex = texture(path, effect);
  if (!tex) return;
  // Content map followed by the pixel map.
  Affine px{m.a * scale_, m.b * scale_, m.c * scale_, m.d * scale_, m.tx * scale_ + ox_, m.ty * scale_ + oy_};
  float ax = std::hypot(px.a, px.b), ay = std::hypot(px.c, px.d);
  bool rightAngled = std::fabs(px.a * px.c + px.b * px.d) <= 1e-4f * std::max(1.f, ax * ay);
  bool turned = px.b != 0 || px.c != 0;
  if (rightAngled && ax > 0 && ay > 0 && !(turned && rotateWithGeometry_)) {
    // Rotation, scale and mirroring without shear: one textured copy.
    float det = px.det();
    SDL_RendererFlip flip = det < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    double angle = det < 0 ? std::atan2(-px.b, -px.a) : std::atan2(px.b, px.a);
    Point c = px.apply((box.xMin + box.xMax) / 2, (box.yMin + box.yMax) / 2);
    float w = box.width() * ax, h = box.height() * ay;
    SDL_FRect dst{c.x - w / 2, c.y - h / 2, w, h};
    SDL_SetTextureColorMod(tex, byte(mod.r), byte(mod.g), byte(mod.b));
    SDL_SetTextureAlphaMod(tex, byte(mod.a));
    SDL_RenderCopyExF(r_, tex, nullptr, &dst, angle * 180.0 / 3.14159265358979, nullptr, flip);
    return;
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_Color col{byte(mod.r), byte(mod.g), byte(mod.b), byte(mod.a)};
  Point p[4] = {px.apply(box.xMin, box.yMin), px.apply(box.xMax, box.yMin), px.apply(box.xMax, box.yMax),
                px.apply(box.xMin, box.yMax)};
  const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = {{p[i].x, p[i].y}, col, {uv[i][0], uv[i][1]}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r_, tex, v, 4, idx, 6);
}

void SdlRenderSink::drawTriangles(const Vertex* v, int count, const int* indices, int indexCount) {
  buf_.resize(count);
  for (int i = 0; i < count; ++i) {
    buf_[i].position = {v[i].x * scale_ + ox_, v[i].y * scale_ + oy_};
    buf_[i].color = {byte(v[i].color.r), byte(v[i].color.g), byte(v[i].color.b), byte(v[i].color.a)};
    buf_[i].tex_coord = {v[i].u, v[i].v};
  }
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(r_, nullptr, buf_.data(), count, indices, indexCount);
}

}  // namespace engine
