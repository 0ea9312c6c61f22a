#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One glyph of a bitmap font: where it sits on its page and how it is placed.
struct BmGlyph {
  uint32_t id = 0;  // Unicode code point
  int x = 0, y = 0, width = 0, height = 0;
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int page = 0;
  int chnl = 15;
};

// A font in the text form of the BMFont format: the "info", "common", "page",
// "chars", "char", "kernings" and "kerning" lines. Plain data; the display lays out.
struct BmFont {
  // info
  std::string face;
  int size = 0;
  bool bold = false, italic = false, unicode = false, smooth = false;
  std::string charset;
  int stretchH = 100, aa = 1, outline = 0;
  int padding[4] = {0, 0, 0, 0};  // up, right, down, left
  int spacing[2] = {0, 0};
  // common
  int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0;
  bool packed = false;
  // page file names by page id; an id that was never given is an empty name
  std::vector<std::string> pages;
  std::unordered_map<uint32_t, BmGlyph> glyphs;
  std::unordered_map<uint64_t, int> kernings;  // kerningKey(first, second) -> amount
  // One bit per code point below 65536 that begins a pair of kernings, so that laying
  // out a text (three looks per pair of glyphs) rarely searches the map. Kept by the
  // parser; empty, every look goes to the map.
  std::vector<uint64_t> kernFirsts;
  static constexpr uint32_t kKernFirstsEnd = 65536;

  static uint64_t kerningKey(uint32_t first, uint32_t second) {
    return (static_cast<uint64_t>(first) << 32) | second;
  }
  const BmGlyph* glyph(uint32_t id) const;  // nullptr when the font lacks it
  int kerning(uint32_t first, uint32_t second) const;  // 0 when none
};

// Nothing when the text is no usable font (no "common" line with a line height, no
// page, no glyph); error then says why. Unknown lines and keys are skipped; glyphs on
// a page the font does not name and ids outside Unicode are dropped.
std::optional<BmFont> parseBmFont(std::string_view text, std::string* error = nullptr);

// Reads and parses a file; a failure gives one console line and nothing.
std::optional<BmFont> loadBmFont(const std::string& path);

}  // namespace engine
