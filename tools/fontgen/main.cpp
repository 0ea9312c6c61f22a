// Builds the game's two bitmap fonts from a free bold font the system ships:
//   fontgen OUT_DIR [--font FILE]...
// writes OUT_DIR/gameFontSimple.fnt, OUT_DIR/gameFontShadow.fnt and their page PNGs.
#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "atlas.h"
#include "charset.h"
#include "fntWriter.h"
#include "glyphs.h"

namespace {

using namespace fontgen;

// A target only: the written .fnt takes its line height from the faces after sizing, which may
// differ a little.
constexpr int kLineHeight = 48;
// Goes both to the packer and into the .fnt facts, so the two agree.
constexpr int kSpacing = 2;

// Used only when no --font is given. Order matters, since the first face that loads sets the pixel
// size for the set.
const char* const kDefaultFaces[] = {
    "/usr/share/fonts/truetype/open-sans/OpenSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

bool savePng(const std::string& path, const std::vector<uint8_t>& rgba, PageSize size) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  // Copied row by row because SDL may pad surface rows, making pitch larger than width * 4, while
  // the source rows are tightly packed.
  for (int y = 0; y < size.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                &rgba[static_cast<size_t>(y) * size.width * 4], static_cast<size_t>(size.width) * 4);
  const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  SDL_FreeSurface(s);
  return ok;
}

// Tries every ordered pair, since kerning A then B differs from B then A; the cost grows with the
// square of the glyph count.
std::vector<Kerning> kerningsOf(const std::vector<GlyphImage>& glyphs) {
  std::vector<Kerning> out;
  for (const auto& a : glyphs) {
    if (!FT_HAS_KERNING(a.face)) continue;
    const FT_UInt ia = FT_Get_Char_Index(a.face, a.id);
    for (const auto& b : glyphs) {
      // Glyph indices and kerning tables belong to one face, so pairs from different faces get no
      // entry.
      if (b.face != a.face) continue;
      FT_Vector k{};
      if (FT_Get_Kerning(a.face, ia, FT_Get_Char_Index(b.face, b.id), FT_KERNING_DEFAULT, &k) != 0)
        continue;
      // FreeType gives scaled kerning in 1/64 pixel, so a k.x of -128 becomes -2. Zero amounts are
      // dropped.
      const int amount = static_cast<int>(std::lround(k.x / 64.0));
      if (amount != 0) out.push_back({a.id, b.id, amount});
    }
  }
  return out;
}

bool buildFont(const FaceSet& faces, const std::vector<uint32_t>& cps, const std::string& outDir,
               const std::string& name, const Style& style) {
  std::vector<GlyphImage> glyphs;
  for (uint32_t cp : cps) {
    GlyphImage g;
    if (renderGlyph(faces, cp, style, g)) glyphs.push_back(std::move(g));
  }
  // Must come before drawPage and fntText, because packing fills in each glyph's x and y on the
  // page.
  const PageSize page = packGlyphs(glyphs, kSpacing);
  FontFacts facts;
  facts.face = faces.familyName();
  facts.size = faces.pixelSize();
  facts.lineHeight = faces.lineHeight();
  facts.base = faces.base();
  facts.spacing = kSpacing;
  facts.pageFile = name + "_0.png";
  facts.page = page;

  // The page is written first, so if it fails the .fnt is not touched.
  if (!savePng(outDir + "/" + facts.pageFile, drawPage(glyphs, page), page)) {
    std::fprintf(stderr, "fontgen: cannot write %s: %s\n", facts.pageFile.c_str(), IMG_GetError());
    return false;
  }
  std::ofstream fnt(outDir + "/" + name + ".fnt", std::ios::binary);
  fnt << fntText(facts, glyphs, kerningsOf(glyphs));
  if (!fnt) {
    std::fprintf(stderr, "fontgen: cannot write %s.fnt\n", name.c_str());
    return false;
  }
  std::printf("fontgen: %s.fnt, %zu glyphs, page %dx%d, line height %d\n", name.c_str(), glyphs.size(),
              page.width, page.height, facts.lineHeight);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: fontgen OUT_DIR [--font FILE]...\n");
    return 2;
  }
  const std::string outDir = argv[1];
  std::vector<std::string> paths;
  for (int i = 2; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--font") paths.push_back(argv[i + 1]);
  if (paths.empty()) paths.assign(std::begin(kDefaultFaces), std::end(kDefaultFaces));

  FaceSet faces;
  // A file that fails to load is passed over; the run stops only if none loads.
  for (const auto& p : paths) faces.add(p);
  if (faces.empty()) {
    std::fprintf(stderr, "fontgen: no usable font among the given files\n");
    return 1;
  }
  // Needs the faces loaded, as the first one decides the size, and must precede rendering.
  faces.sizeForLineHeight(kLineHeight);

  std::vector<uint32_t> cps = requiredCharacters();
  // A missing required character ends the run before any output is written, whereas a missing
  // optional one is just reported and left out.
  for (uint32_t cp : cps) {
    if (!faces.faceFor(cp)) {
      std::fprintf(stderr, "fontgen: no face has U+%04X\n", cp);
      return 1;
    }
  }
  for (uint32_t cp : optionalCharacters()) {
    if (faces.faceFor(cp))
      cps.push_back(cp);
    else
      std::printf("fontgen: skipping U+%04X, no face has it\n", cp);
  }

  Style plain;
  Style shadow;
  shadow.shadow = true;
  if (!buildFont(faces, cps, outDir, "gameFontSimple", plain)) return 1;
  if (!buildFont(faces, cps, outDir, "gameFontShadow", shadow)) return 1;
  return 0;
}
