#pragma once
#include <string>
#include <vector>

#include "atlas.h"
#include "glyphs.h"

namespace fontgen {

struct FontFacts {
  std::string face;
  int size = 0, lineHeight = 0, base = 0, spacing = 0;
  std::string pageFile;
  PageSize page;
};

struct Kerning {
  uint32_t first, second;
  int amount;
};

// The BMFont text form of one font with a single page.
std::string fntText(const FontFacts& facts, const std::vector<GlyphImage>& glyphs,
                    const std::vector<Kerning>& kernings);

}  // namespace fontgen
