#pragma once
#include <vector>

#include "glyphs.h"

namespace fontgen {

struct PageSize {
  int width = 0, height = 0;
};

// Places every glyph on one page (shelves, tallest first) and fills in x and y.
// The page is the smallest power-of-two square-ish size that holds them all.
PageSize packGlyphs(std::vector<GlyphImage>& glyphs, int spacing);

// The page's pixels, transparent where no glyph sits.
std::vector<uint8_t> drawPage(const std::vector<GlyphImage>& glyphs, PageSize size);

}  // namespace fontgen
