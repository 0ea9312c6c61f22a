#include "engine/sdl/sdlRenderSink.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/pixelImage.h"
#include "engine/sdl/imageStore.h"
#include "engine/sdl/softwareQuad.h"

namespace engine {
namespace {
Uint8 byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); }

// Rows per step of an upload ahead: small enough that a step is a fraction of a frame.
constexpr int kBandBytes = 256 * 1024;

double msBetween(uint64_t from, uint64_t to) {
  return double(to - from) * 1000.0 / double(SDL_GetPerformanceFrequency());
}
}  // namespace

SdlRenderSink::SdlRenderSink(SDL_Renderer* renderer, bool smoothScaling)
    : r_(renderer), smooth_(smoothScaling), pixels_(smoothScaling) {
  // A released image's textures go with its pixels; drawn again, it is made again.
  releaseListener_ = imageStore().addReleaseListener([this](const std::string& path) {
    if (partial_ && partial_->path == path) dropPartial();
    for (char effect : {'0', '1', '2'}) {
      auto it = textures_.find(path + effect);
      if (it == textures_.end()) continue;
      if (it->second) SDL_DestroyTexture(it->second);
      textures_.erase(it);
    }
  });
}

SDL_Texture* SdlRenderSink::prepared(SDL_Texture* t) const {
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  return t;
}

SdlRenderSink::~SdlRenderSink() {
  // The callback captures this object, so it is removed before anything else is torn down.
  imageStore().removeReleaseListener(releaseListener_);
  dropTextures();
}

void SdlRenderSink::dropTextures() {
  dropPartial();
  for (auto& [k, t] : textures_)
    if (t) SDL_DestroyTexture(t);
  textures_.clear();
  // The store skips images it believes are uploaded; with the textures gone it has to forget that.
  imageStore().forgetUploads();
}

void SdlRenderSink::dropPartial() {
  if (partial_ && partial_->tex) SDL_DestroyTexture(partial_->tex);
  partial_.reset();
}

bool SdlRenderSink::startPartial(const std::string& path, FillEffect effect) {
  std::string key = path;
  key += char('0' + int(effect));
  if (textures_.count(key)) return false;
  SDL_Surface* s = imageStore().surface(path, effect);  // decoded ahead: no work here
  if (!s) return false;
  SDL_Texture* t = prepared(SDL_CreateTexture(r_, s->format->format, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
  if (!t) return false;
  partial_ = Partial{std::move(key), path, effect, t, 0};
  return true;
}

// Copies the next rows, or all that remain, and on the last one moves the texture into the cache.
// False means either more rows to come or a lost surface, in which case the partial is gone too. A
// partial must exist on entry.
bool SdlRenderSink::uploadBand(bool toTheEnd) {
  Partial& p = *partial_;
  // Asked for again at each band, since bands may be frames apart and the surface is the store's
  // to free.
  SDL_Surface* s = imageStore().surface(p.path, p.effect);
  if (!s) {
    dropPartial();
    return false;
  }
  // A 1024-pixel-wide surface with a pitch of 4096 bytes goes up 64 rows at a time, so 1000 rows
  // take 16 bands, the last of 40. At least one row is sent however wide the picture is.
  const int rows = toTheEnd ? s->h - p.row : std::min(s->h - p.row, std::max(1, kBandBytes / std::max(1, s->pitch)));
  SDL_Rect band{0, p.row, s->w, rows};
  SDL_UpdateTexture(p.tex, &band, static_cast<const Uint8*>(s->pixels) + size_t(p.row) * s->pitch, s->pitch);
  p.row += rows;
  if (p.row < s->h) return false;
  textures_[p.key] = p.tex;
  // p refers into partial_, so what is still needed is copied out before the reset. The store is
  // told last, because the surface may not outlive that call.
  const std::string path = p.path;
  const FillEffect effect = p.effect;
  partial_.reset();
  imageStore().uploaded(path, effect);  // the texture is the copy we keep
  return true;
}

void SdlRenderSink::uploadAhead(double budgetMs) {
  if (generation_ != imageStore().generation()) {
    dropTextures();
    generation_ = imageStore().generation();
  }
  const uint64_t started = SDL_GetPerformanceCounter();
  std::string path;
  FillEffect effect;
  // At least one band a call, so an upload always moves on.
  do {
    if (!partial_) {
      if (!imageStore().nextToUpload(path, effect)) break;
      // In a do-while this jumps to the time check, so a run of pictures that cannot start still
      // ends with the budget.
      if (!startPartial(path, effect)) continue;
    }
    uploadBand(false);
  } while (msBetween(started, SDL_GetPerformanceCounter()) < budgetMs);
  textureMs_ += msBetween(started, SDL_GetPerformanceCounter());
}

double SdlRenderSink::takeTextureMs() {
  double ms = textureMs_;
  textureMs_ = 0;
  return ms;
}

size_t SdlRenderSink::textureBytes(std::vector<std::pair<size_t, std::string>>* byImage) const {
  size_t total = 0;
  for (const auto& [k, t] : textures_) {
    if (!t) continue;
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    // Counts four bytes a pixel whatever the texture's real format.
    size_t b = size_t(w) * size_t(h) * 4;
    total += b;
    if (byImage) byImage->push_back({b, k});
  }
  return total;
}

void SdlRenderSink::setMapping(float scale, float ox, float oy) {
  scale_ = scale;
  ox_ = ox;
  oy_ = oy;
}

void SdlRenderSink::clipTo(const Rect* r) {
  hasClip_ = r != nullptr;
  if (r) clip_ = *r;
  applyClip();
}

// The clip is kept in content units and worked out again from the current mapping, which is why
// beginMask and endMask call this after moving the offset.
void SdlRenderSink::applyClip() {
  if (!hasClip_) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  const Rect* r = &clip_;
  // Each edge goes to the nearest pixel on its own, so clips that share an edge in content also
  // share it in pixels: at scale 2, 10.3 lands on 21 for both neighbours.
  int x0 = int(std::floor(r->xMin * scale_ + ox_ + 0.5f)), y0 = int(std::floor(r->yMin * scale_ + oy_ + 0.5f));
  int x1 = int(std::floor(r->xMax * scale_ + ox_ + 0.5f)), y1 = int(std::floor(r->yMax * scale_ + oy_ + 0.5f));
  // An empty clip must still clip everything: SDL reads a 0-sized rect as "none".
  SDL_Rect rect{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
  if (x1 <= x0 || y1 <= y0) rect = {-10, -10, 1, 1};
  SDL_RenderSetClipRect(r_, &rect);
}

SDL_Texture* SdlRenderSink::texture(const std::string& path, FillEffect effect) {
  if (isPixelImagePath(path)) return pixels_.get(r_, path);
  if (generation_ != imageStore().generation()) {
    dropTextures();
    generation_ = imageStore().generation();
  }
  std::string key = path;
  key += char('0' + int(effect));
  auto it = textures_.find(key);
  if (it != textures_.end()) return it->second;
  const uint64_t started = SDL_GetPerformanceCounter();
  if (partial_ && partial_->key == key && uploadBand(true)) {  // wanted before its upload ahead finished
    textureMs_ += msBetween(started, SDL_GetPerformanceCounter());
    return textures_[key];
  }
  SDL_Texture* t = nullptr;
  if (SDL_Surface* s = imageStore().surface(path, effect)) {
    t = prepared(SDL_CreateTextureFromSurface(r_, s));
    if (t) {
      imageStore().uploaded(path, effect);  // the texture is the copy we keep
    }
  }
  textures_[key] = t;
  textureMs_ += msBetween(started, SDL_GetPerformanceCounter());
  return t;
}

void SdlRenderSink::drawImage(const std::string& path, FillEffect effect, const Affine& m, const Rect& box,
                              Color mod) {
  drawImagePart(path, effect, m, box, mod, nullptr, BlendMode::Normal);
}

void SdlRenderSink::drawImagePart(const std::string& path, FillEffect effect, const Affine& m, const Rect& box,
                                  Color mod, const Rect* region, BlendMode blend) {
  SDL_Texture* tex = texture(path, effect);
  if (!tex) return;
  SDL_SetTextureBlendMode(tex, blend == BlendMode::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
  int texW = 1, texH = 1;
  SDL_QueryTexture(tex, nullptr, nullptr, &texW, &texH);
  SDL_Rect src{0, 0, texW, texH};
  if (region) {
    // The region is in the file's pixels; the texture may hold fewer.
    float sx = 1, sy = 1;
    if (!isPixelImagePath(path))
      if (auto n = imageStore().imageSize(path); n && (n->w != texW || n->h != texH)) {
        sx = float(texW) / float(n->w);
        sy = float(texH) / float(n->h);
      }
    const int x0 = int(std::lround(region->xMin * sx)), y0 = int(std::lround(region->yMin * sy));
    src = {x0, y0, int(std::lround(region->xMax * sx)) - x0, int(std::lround(region->yMax * sy)) - y0};
  }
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
    if (!turned) {
      // The software renderer cuts the corner and the size to whole pixels apart, which
      // leaves a pixel's gap between pieces laid edge to edge (a framed panel's nine
      // pieces): the edges go to the nearest whole pixel instead.
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      dst = {x0, y0, std::round(dst.x + dst.w) - x0, std::round(dst.y + dst.h) - y0};
    }
    SDL_SetTextureColorMod(tex, byte(mod.r), byte(mod.g), byte(mod.b));
    SDL_SetTextureAlphaMod(tex, byte(mod.a));
    SDL_RenderCopyExF(r_, tex, &src, &dst, angle * 180.0 / 3.14159265358979, nullptr, flip);
    return;
  }
  SDL_SetTextureColorMod(tex, 255, 255, 255);
  SDL_SetTextureAlphaMod(tex, 255);
  SDL_Color col{byte(mod.r), byte(mod.g), byte(mod.b), byte(mod.a)};
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(r_, &outW, &outH);
  const TexturedQuad quad{px,
                          box,
                          float(src.x) / texW,
                          float(src.y) / texH,
                          float(src.x + src.w) / texW,
                          float(src.y + src.h) / texH,
                          std::max(src.x + src.w, src.y + src.h),
                          col,
                          {0, 0, float(outW), float(outH)}};
  softwareQuadTriangles(quad, buf_, indices_);
  if (!indices_.empty()) SDL_RenderGeometry(r_, tex, buf_.data(), int(buf_.size()), indices_.data(), int(indices_.size()));
}

bool SdlRenderSink::beginMask(const std::string& path, const Affine& m, const Rect& box) {
  imageStore().keepPixels(path);
  SDL_Surface* mask = imageStore().surface(path);
  if (!mask) return false;
  // The layer covers the mask's pixel bounds inside the current target and clip.
  Affine px{m.a * scale_, m.b * scale_, m.c * scale_, m.d * scale_, m.tx * scale_ + ox_, m.ty * scale_ + oy_};
  Rect b = px.mapRect(box);
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(r_, &outW, &outH);
  Rect limit{0, 0, float(outW), float(outH)};
  if (hasClip_)
    limit = limit.intersect({clip_.xMin * scale_ + ox_, clip_.yMin * scale_ + oy_, clip_.xMax * scale_ + ox_,
                             clip_.yMax * scale_ + oy_});
  b = b.intersect(limit);
  int x0 = int(std::floor(b.xMin)), y0 = int(std::floor(b.yMin));
  int w = int(std::ceil(b.xMax)) - x0, h = int(std::ceil(b.yMax)) - y0;
  if (w <= 0 || h <= 0) return false;
  SDL_Texture* t = prepared(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
  if (!t) return false;
  Layer l{t, SDL_GetRenderTarget(r_), x0, y0, w, h, ox_, oy_, path, m, box};
  if (SDL_SetRenderTarget(r_, t) != 0) {
    SDL_DestroyTexture(t);
    return false;
  }
  layers_.push_back(l);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderSetClipRect(r_, nullptr);
  SDL_RenderClear(r_);
  ox_ -= float(x0);
  oy_ -= float(y0);
  applyClip();
  return true;
}

void SdlRenderSink::endMask() {
  if (layers_.empty()) return;
  Layer l = layers_.back();
  layers_.pop_back();
  std::vector<Uint32> px(size_t(l.w) * l.h);
  SDL_RenderSetClipRect(r_, nullptr);
  bool read = SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), l.w * 4) == 0;
  SDL_SetRenderTarget(r_, l.previous);
  SDL_DestroyTexture(l.target);
  ox_ = l.ox;
  oy_ = l.oy;
  applyClip();
  SDL_Surface* mask = imageStore().surface(l.mask);
  if (!read || !mask) return;
  // Pixel centre -> content -> the mask's box -> one mask texel (nearest).
  Affine toMask = l.maskToContent.inverse();
  float bw = l.box.width(), bh = l.box.height();
  SDL_LockSurface(mask);
  for (int y = 0; y < l.h; ++y) {
    for (int x = 0; x < l.w; ++x) {
      Uint32& p = px[size_t(y) * l.w + x];
      Uint32 a = p >> 24;
      if (a == 0) continue;
      float cx = (l.x + x + 0.5f - ox_) / scale_, cy = (l.y + y + 0.5f - oy_) / scale_;
      Point mp = toMask.apply(cx, cy);
      // Bilinear, so a small mask scaled up keeps a smooth edge.
      float fu = (mp.x - l.box.xMin) / bw * mask->w - 0.5f, fv = (mp.y - l.box.yMin) / bh * mask->h - 0.5f;
      int u = int(std::floor(fu)), v = int(std::floor(fv));
      float tu = fu - u, tv = fv - v;
      auto texel = [&](int uu, int vv) -> float {
        if (uu < 0 || vv < 0 || uu >= mask->w || vv >= mask->h) return 0.f;
        return float(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(mask->pixels) + vv * mask->pitch)[uu] >> 24);
      };
      float top = texel(u, v) * (1 - tu) + texel(u + 1, v) * tu;
      float bottom = texel(u, v + 1) * (1 - tu) + texel(u + 1, v + 1) * tu;
      Uint32 ma = Uint32(std::lround(top * (1 - tv) + bottom * tv));
      Uint32 na = a * ma / 255;
      if (na == 0) {
        p = 0;
        continue;
      }
      // The layer holds colours already multiplied by their alpha: undo it for blending.
      auto un = [a](Uint32 c) { return std::min<Uint32>(255, c * 255 / a); };
      p = (na << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
    }
  }
  SDL_UnlockSurface(mask);
  SDL_Texture* out = prepared(SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, l.w, l.h));
  if (!out) return;
  SDL_UpdateTexture(out, nullptr, px.data(), l.w * 4);
  SDL_Rect dst{l.x, l.y, l.w, l.h};
  SDL_RenderCopy(r_, out, nullptr, &dst);
  SDL_DestroyTexture(out);
}

// Maps the vertices to pixels in a buffer kept between calls; the indices pass through unchanged
// and must stay below count.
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
