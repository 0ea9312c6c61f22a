/*
 * Writes the font's description as BMFont text: general facts, the page, then one line per glyph
 * and per kerning pair. Positions are taken from the glyphs as they are, so packing must be
 * finished before.
 */
#include "fntWriter.h"

#include <sstream>

namespace fontgen {

std::string fntText(const FontFacts& f, const std::vector<GlyphImage>& glyphs,
                    const std::vector<Kerning>& kernings) {
  std::ostringstream o;
  o << "info face=\"" << f.face << "\" size=" << f.size
    << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
    << f.spacing << "," << f.spacing << " outline=0\n";
  o << "common lineHeight=" << f.lineHeight << " base=" << f.base << " scaleW=" << f.page.width
    << " scaleH=" << f.page.height << " pages=1 packed=0\n";
  o << "page id=0 file=\"" << f.pageFile << "\"\n";
  // The count comes from the same list as the lines below, so the two can't disagree.
  o << "chars count=" << glyphs.size() << "\n";
  for (const auto& g : glyphs)
    o << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
      << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
      << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
  // Written even when there are no pairs, as a count of 0.
  o << "kernings count=" << kernings.size() << "\n";
  for (const auto& k : kernings)
    o << "kerning first=" << k.first << " second=" << k.second << " amount=" << k.amount << "\n";
  return o.str();
}

}  // namespace fontgen
