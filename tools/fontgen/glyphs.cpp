/*
 * Turns characters into white glyph images with an optional blurred black shadow, using FreeType.
 * Faces are added first, then sized together, and only then can glyphs be rendered. The first face
 * sets the size, line height and baseline; the later ones fill in characters it lacks.
 */
#include "glyphs.h"

#include <algorithm>
#include <cmath>

namespace fontgen {

FaceSet::FaceSet() { FT_Init_FreeType(&lib_); }

FaceSet::~FaceSet() {
  // Faces go before the library, because closing the library frees the faces it still holds.
  for (FT_Face f : faces_) FT_Done_Face(f);
  if (lib_) FT_Done_FreeType(lib_);
}

// The order of calls is the order of preference in faceFor(). A face without a Unicode character
// map is refused, as the lookups use Unicode code points.
bool FaceSet::add(const std::string& path) {
  FT_Face face = nullptr;
  if (!lib_ || FT_New_Face(lib_, path.c_str(), 0, &face) != 0) return false;
  if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
    FT_Done_Face(face);
    return false;
  }
  faces_.push_back(face);
  return true;
}

// Works back from line height to pixel size: a face 1200 units high with 1000 units per em has a
// ratio of 1.2, so a line of 48 gives 40 pixels. At least one face must have been added.
void FaceSet::sizeForLineHeight(int lineHeight) {
  const FT_Face first = faces_.front();
  const double perEm = static_cast<double>(first->height) / first->units_per_EM;
  pixelSize_ = std::max(8, static_cast<int>(std::lround(lineHeight / perEm)));
  for (FT_Face f : faces_) FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize_));
}

int FaceSet::lineHeight() const {
  // FreeType gives these metrics in 64ths of a pixel.
  return static_cast<int>(std::lround(faces_.front()->size->metrics.height / 64.0));
}

int FaceSet::base() const {
  return static_cast<int>(std::lround(faces_.front()->size->metrics.ascender / 64.0));
}

std::string FaceSet::familyName() const {
  const char* name = faces_.front()->family_name;
  return name ? name : "";
}

FT_Face FaceSet::faceFor(uint32_t cp) const {
  // Index 0 is FreeType's answer for a character the face doesn't have.
  for (FT_Face f : faces_)
    if (FT_Get_Char_Index(f, cp) != 0) return f;
  return nullptr;
}

namespace {

// Coverage of one rendered glyph, 0..1 per pixel.
struct Coverage {
  int width = 0, height = 0;
  std::vector<float> a;
  float at(int x, int y) const {
    // Outside the image counts as empty, so the blur and the shadow shift can read past the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    return a[static_cast<size_t>(y) * width + x];
  }
};

// Averages along rows, then along columns, which equals a full square average at less cost. With r
// = 1 each pass divides by 3, at the edges too, so coverage fades out there.
Coverage boxBlur(const Coverage& src, int r) {
  if (r <= 0) return src;
  Coverage tmp = src, out = src;
  const float n = static_cast<float>(2 * r + 1);
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      float s = 0;
      for (int k = -r; k <= r; ++k) s += src.at(x + k, y);
      tmp.a[static_cast<size_t>(y) * src.width + x] = s / n;
    }
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      float s = 0;
      for (int k = -r; k <= r; ++k) s += tmp.at(x, y + k);
      out.a[static_cast<size_t>(y) * src.width + x] = s / n;
    }
  return out;
}

uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// Returns false when no face has the character or loading fails. A blank glyph is a success with
// zero size.
bool renderGlyph(const FaceSet& faces, uint32_t cp, const Style& style, GlyphImage& out) {
  FT_Face face = faces.faceFor(cp);
  if (!face) return false;
  if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
  // The slot belongs to the face and is reused by the next load, so the pixels are copied out
  // here.
  const FT_GlyphSlot slot = face->glyph;
  const FT_Bitmap& bm = slot->bitmap;

  out = GlyphImage{};
  out.id = cp;
  out.face = face;
  out.xadvance = static_cast<int>(std::lround(slot->advance.x / 64.0));
  if (bm.width == 0 || bm.rows == 0) return true;  // blank: only an advance

  // Glyph coverage with a margin wide enough for the shadow.
  const int margin = style.shadow ? style.shadowBlur : 0;
  // With blur 2 and a shift of 3 the image grows by 7: 2 columns before the glyph and 5 after it.
  const int extraW = style.shadow ? std::max(0, style.shadowDx) + 2 * margin : 0;
  const int extraH = style.shadow ? std::max(0, style.shadowDy) + 2 * margin : 0;
  Coverage glyph;
  glyph.width = static_cast<int>(bm.width) + extraW;
  glyph.height = static_cast<int>(bm.rows) + extraH;
  glyph.a.assign(static_cast<size_t>(glyph.width) * glyph.height, 0.0f);
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x) {
      const uint8_t v = bm.buffer[static_cast<long>(y) * bm.pitch + x];
      glyph.a[static_cast<size_t>(y + margin) * glyph.width + x + margin] = v / 255.0f;
    }

  Coverage shadow;
  if (style.shadow) {
    shadow = glyph;
    std::fill(shadow.a.begin(), shadow.a.end(), 0.0f);
    for (int y = 0; y < glyph.height; ++y)
      for (int x = 0; x < glyph.width; ++x)
        shadow.a[static_cast<size_t>(y) * glyph.width + x] =
            glyph.at(x - style.shadowDx, y - style.shadowDy) * static_cast<float>(style.shadowAlpha);
    shadow = boxBlur(shadow, style.shadowBlur);
  }

  out.width = glyph.width;
  out.height = glyph.height;
  out.rgba.resize(static_cast<size_t>(out.width) * out.height * 4);
  for (size_t i = 0; i < glyph.a.size(); ++i) {
    const float g = glyph.a[i];
    const float s = style.shadow ? shadow.a[i] : 0.0f;
    // White glyph over a black shadow, straight (not premultiplied) alpha.
    const float a = g + s * (1 - g);
    // Empty pixels are stored as white, which also avoids dividing by zero.
    const float grey = a > 0 ? g / a : 1.0f;
    out.rgba[i * 4 + 0] = out.rgba[i * 4 + 1] = out.rgba[i * 4 + 2] = toByte(grey);
    out.rgba[i * 4 + 3] = toByte(a);
  }
  // Takes the margin back out, so the glyph stands in the same place with or without a shadow.
  out.xoffset = slot->bitmap_left - margin;
  // Measured from the first face's baseline even for a glyph from another face, so mixed text
  // stays on one line. Base 38, top 30 and margin 2 give 6.
  out.yoffset = faces.base() - slot->bitmap_top - margin;
  return true;
}

}  // namespace fontgen
