/*
 * Encodes a row of frames as a PNG entirely in memory and then saves it in one go. The pixels
 * become scanlines, the scanlines a zlib stream, and the stream one of three chunks that each get
 * a length and a checksum.
 */
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/headless/headless.h"

// Lays headless frames side by side and writes them as one PNG (stored deflate
// blocks: large, but needs no library).
namespace pngSheet {

// The value is inverted on entry and on exit, so an earlier result passed as crc continues the sum
// over the next piece. The table is filled on the first call.
inline uint32_t crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
  static uint32_t table[256];
  static bool ready = false;
  if (!ready) {
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      table[i] = c;
    }
    ready = true;
  }
  crc = ~crc;
  for (size_t i = 0; i < n; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

// Highest byte first, as PNG wants: 0x01020304 is appended as 01 02 03 04.
inline void put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The length counts the data alone, while the checksum covers type and data, hence the joined
// body. type must have at least four characters.
inline void chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  put32(out, crc32(body.data(), body.size()));
}

// Needs at least one frame, since one gap is taken off the width. Shorter frames are padded with
// grey below. Returns false when opening, writing or closing fails.
inline bool write(const std::string& path, const std::vector<engine::Frame>& frames, int gap = 6) {
  int width = 0, height = 0;
  for (const auto& f : frames) {
    width += f.width + gap;
    height = std::max(height, f.height);
  }
  width -= gap;
  std::vector<uint8_t> raw;
  raw.reserve(static_cast<size_t>(height) * (width * 4 + 1));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    for (size_t i = 0; i < frames.size(); ++i) {
      const auto& f = frames[i];
      for (int x = 0; x < f.width; ++x) {
        if (y < f.height) {
          const uint8_t* p = &f.rgba[(static_cast<size_t>(y) * f.width + x) * 4];
          // The frame's own alpha is dropped, so the sheet is opaque.
          raw.insert(raw.end(), {p[0], p[1], p[2], 255});
        } else {
          raw.insert(raw.end(), {40, 40, 40, 255});
        }
      }
      if (i + 1 < frames.size())
        for (int g = 0; g < gap; ++g) raw.insert(raw.end(), {40, 40, 40, 255});
    }
  }
  std::vector<uint8_t> z = {0x78, 0x01};
  // Adler-32 of the raw scanlines, not of the blocks that wrap them.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  // A stored block holds at most 65535 bytes because its length has 16 bits: 100000 bytes become
  // 65535 and 34465, the second marked as last. Length and complement go low byte first.
  for (size_t pos = 0; pos < raw.size() || pos == 0;) {
    size_t n = std::min<size_t>(65535, raw.size() - pos);
    bool last = pos + n >= raw.size();
    z.push_back(last ? 1 : 0);
    z.insert(z.end(), {static_cast<uint8_t>(n & 0xFF), static_cast<uint8_t>(n >> 8),
                       static_cast<uint8_t>(~n & 0xFF), static_cast<uint8_t>((~n >> 8) & 0xFF)});
    z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
    pos += n;
    if (last) break;
  }
  put32(z, (b << 16) | a);

  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> ihdr;
  put32(ihdr, static_cast<uint32_t>(width));
  put32(ihdr, static_cast<uint32_t>(height));
  // Eight bits per channel, colour type 6 (RGBA), no interlacing.
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", z);
  chunk(png, "IEND", {});
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
  // Closing comes first, so the file is closed even after a short write.
  return std::fclose(f) == 0 && ok;
}

}  // namespace pngSheet
