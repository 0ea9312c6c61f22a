/*
 * Packs glyph images onto one page and copies their pixels there. packGlyphs sets each glyph's x
 * and y, which drawPage then relies on, so it must run first with the same glyphs and page size.
 */
#include "atlas.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace fontgen {
namespace {

// Height used on a page of this width, or -1 when a glyph is wider than the page.
int shelfPack(std::vector<GlyphImage>& glyphs, const std::vector<size_t>& order, int width, int spacing) {
  int x = spacing, y = spacing, shelf = 0;
  for (size_t i : order) {
    GlyphImage& g = glyphs[i];
    // Blank glyphs such as the space take no room and don't affect the shelf.
    if (g.width == 0 || g.height == 0) {
      g.x = g.y = 0;
      continue;
    }
    if (g.width + 2 * spacing > width) return -1;
    // With spacing 1 and width 128, two glyphs 60 wide end at x 123; a third would need 184 and
    // starts a new shelf.
    if (x + g.width + spacing > width) {
      x = spacing;
      y += shelf + spacing;
      shelf = 0;
    }
    g.x = x;
    g.y = y;
    x += g.width + spacing;
    shelf = std::max(shelf, g.height);
  }
  return y + shelf + spacing;
}

int nextPowerOfTwo(int v) {
  int p = 1;
  while (p < v) p <<= 1;
  return p;
}

}  // namespace

PageSize packGlyphs(std::vector<GlyphImage>& glyphs, int spacing) {
  std::vector<size_t> order(glyphs.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorts indices, so the caller's glyph order stays; equal heights keep their order, which makes
  // the layout repeatable.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return glyphs[a].height > glyphs[b].height; });
  // A page may be wide but not tall: 130 rows at width 128 round up to 256 and are refused, while
  // 70 rows at width 256 give 256 by 128.
  for (int width = 128;; width *= 2) {
    const int used = shelfPack(glyphs, order, width, spacing);
    if (used < 0) continue;
    const int height = nextPowerOfTwo(used);
    if (height <= width) return {width, height};
  }
}

std::vector<uint8_t> drawPage(const std::vector<GlyphImage>& glyphs, PageSize size) {
  std::vector<uint8_t> px(static_cast<size_t>(size.width) * size.height * 4, 0);
  for (const auto& g : glyphs)
    for (int row = 0; row < g.height; ++row)
      std::memcpy(&px[(static_cast<size_t>(g.y + row) * size.width + g.x) * 4],
                  &g.rgba[static_cast<size_t>(row) * g.width * 4], static_cast<size_t>(g.width) * 4);
  return px;
}

}  // namespace fontgen
