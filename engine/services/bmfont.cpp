/*
 * Turns the text of a bitmap font into a BmFont, line by line: splitLine cuts a line into a tag
 * and pairs, and the tag chooses the reader that fills the font. Glyphs are gathered aside and
 * enter the font only after the last line, when all page names are known. The pairs are views into
 * the caller's text, so whatever the font keeps is copied. glyph() and kerning() then search the
 * finished tables.
 */
#include "engine/services/bmfont.h"

#include <algorithm>
#include <charconv>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {

// Every figure is held to a range where layout sums cannot overflow.
constexpr long long kLimit = 1 << 20;
// A page id sizes the pages vector, so this bounds what a single line can make it allocate.
constexpr int kMaxPages = 256;

struct Pair {
  std::string_view key, value;
};

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// "tag key=value key="quoted value" ..." -> tag and pairs.
std::string_view splitLine(std::string_view line, std::vector<Pair>& pairs) {
  // parseBmFont passes the same vector for each line, so the pairs of the line before must go
  // first.
  pairs.clear();
  size_t i = 0;
  const size_t n = line.size();
  while (i < n && isBlank(line[i])) ++i;
  const size_t tagStart = i;
  while (i < n && !isBlank(line[i])) ++i;
  const std::string_view tag = line.substr(tagStart, i - tagStart);
  // For example, page id=0 file="a b.png" gives the tag page and the pairs id, 0 and file, a
  // b.png; only a quoted value can hold a blank.
  while (i < n) {
    while (i < n && isBlank(line[i])) ++i;
    const size_t keyStart = i;
    while (i < n && !isBlank(line[i]) && line[i] != '=') ++i;
    const std::string_view key = line.substr(keyStart, i - keyStart);
    // Blanks at the end of the line also come here, with an empty key and i at n, which ends the
    // loop.
    if (i >= n || line[i] != '=') continue;  // a bare word: skipped
    ++i;
    std::string_view value;
    if (i < n && line[i] == '"') {
      const size_t start = ++i;
      while (i < n && line[i] != '"') ++i;
      value = line.substr(start, i - start);
      // Steps over the closing quote; when it is missing, the value has run to the end of the
      // line.
      if (i < n) ++i;
    } else {
      const size_t start = i;
      while (i < n && !isBlank(line[i])) ++i;
      value = line.substr(start, i - start);
    }
    if (!key.empty()) pairs.push_back({key, value});
  }
  return tag;
}

// Code points reach 0x10FFFF, above the figure limit; callers check them themselves.
long long number(std::string_view v, long long limit = kLimit) {
  // from_chars accepts a minus sign but no plus sign.
  if (!v.empty() && v[0] == '+') v.remove_prefix(1);
  long long out = 0;
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  // A number too long for long long becomes the limit with its sign kept, while text that starts
  // with no number gives 0. Text after the digits is not looked at, so "12px" reads as 12.
  if (ec == std::errc::result_out_of_range) return (!v.empty() && v[0] == '-') ? -limit : limit;
  if (ec != std::errc()) return 0;
  return std::clamp(out, -limit, limit);
}

// Must stay above 0x10FFFF, so that a code point passes unchanged and a larger id is still seen as
// too large. Under kLimit, 0x10FFFF (1114111) would be clamped to 1048576, another code point.
constexpr long long kIdLimit = 1LL << 40;

// The clamp to kLimit makes the narrowing cast lossless.
int intOf(std::string_view v) { return static_cast<int>(number(v)); }

// Reads up to count numbers parted by commas. A shorter list leaves the rest of out as it was:
// "1,2" with a count of 4 sets out[0] and out[1] only.
void listOf(std::string_view v, int* out, int count) {
  for (int k = 0; k < count; ++k) {
    const size_t comma = v.find(',');
    out[k] = intOf(v.substr(0, comma));
    if (comma == std::string_view::npos) break;
    v.remove_prefix(comma + 1);
  }
}

void readInfo(const std::vector<Pair>& pairs, BmFont& f) {
  for (const auto& [k, v] : pairs) {
    if (k == "face") f.face = v;
    else if (k == "size") f.size = intOf(v);
    else if (k == "bold") f.bold = intOf(v) != 0;
    else if (k == "italic") f.italic = intOf(v) != 0;
    else if (k == "charset") f.charset = v;
    else if (k == "unicode") f.unicode = intOf(v) != 0;
    else if (k == "stretchH") f.stretchH = intOf(v);
    else if (k == "smooth") f.smooth = intOf(v) != 0;
    else if (k == "aa") f.aa = intOf(v);
    else if (k == "padding") listOf(v, f.padding, 4);
    else if (k == "spacing") listOf(v, f.spacing, 2);
    else if (k == "outline") f.outline = intOf(v);
  }
}

// Tells whether the line named a lineHeight, whatever its value; parseBmFont checks later that it
// is positive.
bool readCommon(const std::vector<Pair>& pairs, BmFont& f) {
  bool hasLineHeight = false;
  for (const auto& [k, v] : pairs) {
    if (k == "lineHeight") {
      f.lineHeight = intOf(v);
      hasLineHeight = true;
    } else if (k == "base") f.base = intOf(v);
    else if (k == "scaleW") f.scaleW = intOf(v);
    else if (k == "scaleH") f.scaleH = intOf(v);
    else if (k == "packed") f.packed = intOf(v) != 0;
  }
  return hasLineHeight;
}

void readPage(const std::vector<Pair>& pairs, BmFont& f) {
  long long id = -1;
  std::string_view file;
  bool hasFile = false;
  for (const auto& [k, v] : pairs) {
    if (k == "id") id = number(v);
    else if (k == "file") file = v, hasFile = true;
  }
  // The default id of -1 makes a line without an id fail here too.
  if (id < 0 || id >= kMaxPages || !hasFile || file.empty()) return;
  // Ids may come in any order and with gaps: id 2 on an empty font makes three entries, and 0 and
  // 1 stay empty names until their own lines come. A repeated id replaces the name.
  if (f.pages.size() <= static_cast<size_t>(id)) f.pages.resize(static_cast<size_t>(id) + 1);
  f.pages[static_cast<size_t>(id)] = std::string(file);
}

// Glyph ids are code points; some writers give only the letter itself, in UTF-8.
std::optional<uint32_t> codePoint(std::string_view id, bool hasId, std::string_view letter) {
  // A given id decides alone, so a bad one is not rescued by the letter.
  if (hasId) {
    const long long v = number(id, kIdLimit);
    if (v < 0 || v > 0x10FFFF) return std::nullopt;
    return static_cast<uint32_t>(v);
  }
  // The letter must decode to exactly one code point; the replacement character is refused because
  // it is what broken UTF-8 commonly decodes to.
  const auto cps = decodeUtf8(letter);
  if (cps.size() != 1 || cps[0] == kReplacementChar) return std::nullopt;
  return cps[0];
}

void readChar(const std::vector<Pair>& pairs, std::vector<BmGlyph>& out) {
  BmGlyph g;
  std::string_view id, letter;
  bool hasId = false;
  for (const auto& [k, v] : pairs) {
    if (k == "id") id = v, hasId = true;
    else if (k == "letter") letter = v;
    else if (k == "x") g.x = intOf(v);
    else if (k == "y") g.y = intOf(v);
    else if (k == "width") g.width = intOf(v);
    else if (k == "height") g.height = intOf(v);
    else if (k == "xoffset") g.xoffset = intOf(v);
    else if (k == "yoffset") g.yoffset = intOf(v);
    else if (k == "xadvance") g.xadvance = intOf(v);
    else if (k == "page") g.page = intOf(v);
    else if (k == "chnl") g.chnl = intOf(v);
  }
  auto cp = codePoint(id, hasId, letter);
  if (!cp) return;
  g.id = *cp;
  // Only the rectangle on the page is kept from going negative; the offsets and the advance may be
  // below zero. The page number is checked in parseBmFont.
  g.x = std::max(g.x, 0);
  g.y = std::max(g.y, 0);
  g.width = std::max(g.width, 0);
  g.height = std::max(g.height, 0);
  out.push_back(g);
}

void readKerning(const std::vector<Pair>& pairs, BmFont& f) {
  long long first = -1, second = -1;
  int amount = 0;
  for (const auto& [k, v] : pairs) {
    if (k == "first") first = number(v, kIdLimit);
    else if (k == "second") second = number(v, kIdLimit);
    else if (k == "amount") amount = intOf(v);
  }
  // A missing first or second is still -1 and fails here. A zero amount needs no entry, since
  // kerning() gives 0 for a pair it does not find.
  if (first < 0 || first > 0x10FFFF || second < 0 || second > 0x10FFFF || amount == 0) return;
  f.kernings[BmFont::kerningKey(static_cast<uint32_t>(first), static_cast<uint32_t>(second))] =
      amount;
  // The table is made with the first pair kept, as 1024 words of 64 bits, so a font without
  // kerning has none.
  if (f.kernFirsts.empty()) f.kernFirsts.assign(BmFont::kKernFirstsEnd / 64, 0);
  // First 65 sets bit 1 of word 1. Code points from 65536 up have no bit and rely on the map
  // alone.
  if (first < BmFont::kKernFirstsEnd) f.kernFirsts[size_t(first) / 64] |= uint64_t(1) << (first % 64);
}

}  // namespace

// The pointer leads into the glyphs map and holds only as long as that entry does.
const BmGlyph* BmFont::glyph(uint32_t id) const {
  auto it = glyphs.find(id);
  return it == glyphs.end() ? nullptr : &it->second;
}

int BmFont::kerning(uint32_t first, uint32_t second) const {
  // A clear bit proves that no kept pair begins with first. A set bit proves nothing about second,
  // so the map is still searched then. Code that adds to kernings must set the bit as readKerning
  // does, or the new pair is never found here.
  if (!kernFirsts.empty() && first < kKernFirstsEnd && !((kernFirsts[first / 64] >> (first % 64)) & 1)) return 0;
  auto it = kernings.find(kerningKey(first, second));
  return it == kernings.end() ? 0 : it->second;
}

std::optional<BmFont> parseBmFont(std::string_view text, std::string* error) {
  auto fail = [error](const char* why) -> std::optional<BmFont> {
    if (error) *error = why;
    return std::nullopt;
  };
  BmFont font;
  bool hasCommon = false;
  std::vector<BmGlyph> chars;
  std::vector<Pair> pairs;
  while (!text.empty()) {
    const size_t nl = text.find('\n');
    const std::string_view line = text.substr(0, nl);
    // The last line may lack its newline; dropping all the remaining text then ends the loop.
    text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
    const std::string_view tag = splitLine(line, pairs);
    // For a common line, readCommon stands left of the || so that it runs even when an earlier
    // common line has already counted.
    if (tag == "info") readInfo(pairs, font);
    else if (tag == "common") hasCommon = readCommon(pairs, font) || hasCommon;
    else if (tag == "page") readPage(pairs, font);
    else if (tag == "char") readChar(pairs, chars);
    else if (tag == "kerning") readKerning(pairs, font);
    // "chars" and "kernings" only announce counts; the lines themselves are what counts.
  }
  if (!hasCommon || font.lineHeight <= 0) return fail("no common line with a line height");
  const bool anyPage = std::any_of(font.pages.begin(), font.pages.end(),
                                   [](const std::string& p) { return !p.empty(); });
  if (!anyPage) return fail("no page");
  // Waits until all lines are read, because a char line may come before the page line it refers
  // to. When an id repeats, the last glyph on a named page wins.
  for (const auto& g : chars) {
    if (g.page < 0 || static_cast<size_t>(g.page) >= font.pages.size() || font.pages[g.page].empty())
      continue;
    font.glyphs[g.id] = g;
  }
  // Checked after the filter above, so a font whose glyphs all sit on unnamed pages fails too.
  if (font.glyphs.empty()) return fail("no glyph");
  if (error) error->clear();
  return font;
}

std::optional<BmFont> loadBmFont(const std::string& path) {
  auto text = Files::readText(path);
  if (!text) {
    consoleLine("font: cannot read " + path);
    return std::nullopt;
  }
  std::string why;
  auto font = parseBmFont(*text, &why);
  if (!font) consoleLine("font: " + path + ": " + why);
  return font;
}

}  // namespace engine
