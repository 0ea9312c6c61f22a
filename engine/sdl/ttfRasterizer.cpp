/*
 * Turns single lines of UTF-8 text into RGBA pixels and answers width, fit and line-height
 * questions through SDL_ttf. Each of these calls first goes through font(), which starts SDL_ttf
 * on demand and keeps one face per file and size. Failures are kept as well, so a bad font is
 * logged once per size and callers get false, 0 or an estimated height.
 */
#include "engine/sdl/ttfRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/images.h"
#include "engine/core/log.h"
#include "engine/services/files.h"

namespace engine {

TtfRasterizer::~TtfRasterizer() {
  // Once SDL_ttf has been shut down its faces can no longer be closed, so they are left alone.
  if (!TTF_WasInit()) return;
  for (auto& [k, f] : fonts_)
    if (f) TTF_CloseFont(f);
}

TTF_Font* TtfRasterizer::font(const std::string& file, int size) {
  if (!started_) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
      logLine(std::string("text: no TrueType support (") + TTF_GetError() + ")");
      return nullptr;
    }
    started_ = true;
  }
  auto key = std::make_pair(file, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // Each size is a face of its own: the file is read once and every size opens from
  // those bytes, so a new size costs no file reads.
  auto bytes = files_.find(file);
  // An unreadable file is kept as an empty optional and not read again. Map nodes do not move, so
  // the bytes stay put while other files are added.
  if (bytes == files_.end()) bytes = files_.emplace(file, Files::readText(resourcePath(file))).first;
  TTF_Font* f = nullptr;
  if (bytes->second) {
    const std::string& b = *bytes->second;
    // SDL_ttf reads from these bytes without copying them; the 1 makes it close the stream along
    // with the font.
    f = TTF_OpenFontRW(SDL_RWFromConstMem(b.data(), int(b.size())), 1, size);
  }
  if (!f) logLine("text: cannot open font " + file + " (" + (bytes->second ? TTF_GetError() : "cannot read it") + ")");
  fonts_[key] = f;
  return f;
}

bool TtfRasterizer::renderLine(const std::string& file, int size, const std::string& text, Color c, PixelImage& out) {
  TTF_Font* f = font(file, size);
  if (!f || text.empty()) return false;
  auto byte = [](float v) { return Uint8(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{byte(c.r), byte(c.g), byte(c.b), 255});
  if (!s) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes R, G, B, A
  SDL_FreeSurface(s);
  if (!rgba) return false;
  out.resize(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  const Uint8 alpha = byte(c.a);
  for (int y = 0; y < rgba->h; ++y) {
    const Uint8* src = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch;
    Uint8* dst = &out.rgba[size_t(y) * rgba->w * 4];
    std::memcpy(dst, src, size_t(rgba->w) * 4);
    // Scales the glyph's own coverage by the colour's alpha: coverage 200 at alpha 128 gives 100.
    if (alpha != 255)
      for (int x = 0; x < rgba->w; ++x) dst[x * 4 + 3] = Uint8(dst[x * 4 + 3] * alpha / 255);
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return true;
}

int TtfRasterizer::measure(const std::string& file, int size, const std::string& text) {
  TTF_Font* f = font(file, size);
  if (!f || text.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

size_t TtfRasterizer::fitBytes(const std::string& file, int size, const std::string& text, int maxWidth) {
  TTF_Font* f = font(file, size);
  if (!f || text.empty()) return 0;
  int extent = 0, count = 0;  // count is in characters
  if (TTF_MeasureUTF8(f, text.c_str(), std::max(0, maxWidth), &extent, &count) != 0) return 0;
  // Turns the character count into bytes by not counting UTF-8 continuation bytes. With "aéb" and
  // count 2 the walk stops at "b" and returns 3, so a character is never split.
  size_t i = 0;
  for (int n = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && n++ == count) break;
  return i;
}

int TtfRasterizer::lineHeight(const std::string& file, int size) {
  TTF_Font* f = font(file, size);
  // Without a font, layout still gets a height: size 20 gives 27.
  if (!f) return int(std::lround(size * 1.36));
  return TTF_FontLineSkip(f);
}

}  // namespace engine
