#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

namespace fontgen {

// One glyph as it goes onto a page: RGBA pixels plus its BMFont placement.
struct GlyphImage {
  uint32_t id = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4, white glyph (and dark shadow)
  int xoffset = 0, yoffset = 0, xadvance = 0;
  int x = 0, y = 0;  // place on the page, filled by the packer
  FT_Face face = nullptr;  // the face it came from, for kerning
};

struct Style {
  bool shadow = false;
  int shadowDx = 2, shadowDy = 3;  // pixels, down and to the right
  int shadowBlur = 1;              // box blur radius in pixels
  double shadowAlpha = 0.8;
};

// The faces in order of preference, all at the same pixel size.
class FaceSet {
 public:
  FaceSet();
  ~FaceSet();
  FaceSet(const FaceSet&) = delete;
  FaceSet& operator=(const FaceSet&) = delete;

  bool add(const std::string& path);  // false when the file is no font
  bool empty() const { return faces_.empty(); }
  // Pixel size chosen so the first face's line height is about lineHeight pixels.
  void sizeForLineHeight(int lineHeight);

  int pixelSize() const { return pixelSize_; }
  int lineHeight() const;
  int base() const;
  std::string familyName() const;
  FT_Face faceFor(uint32_t cp) const;  // nullptr when none has it

 private:
  FT_Library lib_ = nullptr;
  std::vector<FT_Face> faces_;
  int pixelSize_ = 0;
};

// Renders one character; false when no face has it.
bool renderGlyph(const FaceSet& faces, uint32_t cp, const Style& style, GlyphImage& out);

}  // namespace fontgen
