#include "engine/core/ttfText.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/textRaster.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {

float pixelScale() { return std::max(0.25f, contentArea().scale); }

constexpr size_t kMaxLineBytes = 2048;

// Byte offsets where each code point starts, plus the end.
std::vector<size_t> codePointStarts(const std::string& s) {
  std::vector<size_t> out;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) out.push_back(i);
  out.push_back(s.size());
  return out;
}

// A long text is first tried by its start: a save code shows at once that it is
// far too wide, without measuring thousands of characters.
bool fitsWithin(const std::string& text, const std::string& font, float size, float maxWidth) {
  constexpr size_t kProbeBytes = 256;
  TextRasterizer* r = textRasterizer();
  if (r && text.size() > kProbeBytes) {
    const std::string head = text.substr(0, kProbeBytes);
    // Four bytes spare: the head may end inside a character.
    if (r->fitBytes(font, ttfPixelSize(size), head, int(maxWidth * pixelScale())) + 4 < head.size()) return false;
  }
  return ttfTextWidth(text, font, size) <= maxWidth;
}

void wrapParagraph(const std::string& para, const std::string& font, float size, float maxWidth,
                   std::vector<std::string>& out) {
  if (maxWidth <= 0 || fitsWithin(para, font, size, maxWidth)) {
    out.push_back(para);
    return;
  }
  std::string line;
  size_t i = 0;
  while (i <= para.size()) {
    size_t sp = para.find(' ', i);
    std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
    std::string tryLine = line.empty() ? word : line + " " + word;
    if (fitsWithin(tryLine, font, size, maxWidth)) {
      line = tryLine;
    } else {
      if (!line.empty()) out.push_back(line);
      line.clear();
      // A word wider than the box is cut where it has to be, at least one character a line.
      TextRasterizer* r = textRasterizer();
      const int px = int(maxWidth * pixelScale());
      size_t from = 0;
      // Each cut measures a piece about twice the last line, not the whole rest: a save
      // code of thousands of characters is wrapped in a fraction of a millisecond.
      size_t look = 64;
      while (from < word.size()) {
        // No line holds more than this many bytes, so each cut looks at a short piece.
        const size_t take = std::min(look, kMaxLineBytes);
        std::string piece = word.substr(from, take);
        size_t fit = r ? r->fitBytes(font, ttfPixelSize(size), piece, px) : piece.size();
        if (fit >= word.size() - from) break;
        if (fit + 4 >= piece.size() && take < kMaxLineBytes) {
          look = take * 2;  // the line may hold more than the piece (or its last, cut character)
          continue;
        }
        if (fit == 0) fit = codePointStarts(piece).at(1);
        out.push_back(word.substr(from, fit));
        from += fit;
        look = std::max<size_t>(16, 2 * fit);
      }
      line = word.substr(from);
    }
    if (sp == std::string::npos) break;
    i = sp + 1;
  }
  out.push_back(line);
}

}  // namespace

int ttfPixelSize(float points) { return std::max(1, int(std::lround(points * pixelScale()))); }

float ttfTextWidth(const std::string& text, const std::string& font, float size) {
  TextRasterizer* r = textRasterizer();
  if (!r || text.empty()) return 0;
  return r->measure(font, ttfPixelSize(size), text) / pixelScale();
}

void prepareTtf(const std::string& font, float size) {
  TextRasterizer* r = textRasterizer();
  if (!r) return;
  std::string ascii;
  for (char c = ' '; c <= '~'; ++c) ascii += c;
  PixelImage scratch;
  r->renderLine(font, ttfPixelSize(size), ascii, Color{0, 0, 0, 1}, scratch);
  r->measure(font, ttfPixelSize(size), ascii);
}

float ttfLineHeight(const std::string& font, float size) {
  TextRasterizer* r = textRasterizer();
  if (!r) return size * 1.36f;
  return r->lineHeight(font, ttfPixelSize(size)) / pixelScale();
}

std::vector<std::string> wrapTtfText(const std::string& text, const std::string& font, float size, float maxWidth) {
  std::vector<std::string> out;
  size_t i = 0;
  while (true) {
    size_t nl = text.find('\n', i);
    std::string para = text.substr(i, nl == std::string::npos ? std::string::npos : nl - i);
    if (!para.empty() && para.back() == '\r') para.pop_back();
    wrapParagraph(para, font, size, maxWidth, out);
    if (nl == std::string::npos) break;
    i = nl + 1;
  }
  return out;
}

std::shared_ptr<TtfLine> TtfLine::create(Group* parent, const std::string& text, float x, float y,
                                         const std::string& font, float size, Color color) {
  auto t = std::make_shared<TtfLine>();
  t->x = x;
  t->y = y;
  t->text_ = text;
  t->font_ = font;
  t->size_ = size;
  t->color_ = color;
  t->pixelPath_ = registerPixelImage(t->pixels_);
  t->redraw();
  if (parent) parent->insert(t);
  return t;
}

void TtfLine::setText(const std::string& text) {
  if (text == text_) return;
  text_ = text;
  redraw();
}

void TtfLine::setColor(Color c) {
  color_ = c;
  redraw();
}

void TtfLine::setFont(const std::string& font, float size) {
  font_ = font;
  size_ = size;
  redraw();
}

void TtfLine::setStyle(const std::string& font, float size, Color c) {
  if (font == font_ && size == size_ && c.r == color_.r && c.g == color_.g && c.b == color_.b && c.a == color_.a)
    return;
  font_ = font;
  size_ = size;
  color_ = c;
  redraw();
}

void TtfLine::redraw() {
  TextRasterizer* r = textRasterizer();
  float s = pixelScale();
  if (!r || text_.empty() || !r->renderLine(font_, ttfPixelSize(size_), text_, color_, *pixels_)) {
    pixels_->resize(0, 0);
    // An empty line still has its height, so layouts that stack lines hold.
    setImage("", 0, ttfLineHeight(font_, size_));
    return;
  }
  pixels_->touch();
  setImage(pixelPath_, pixels_->width / s, pixels_->height / s);
}

std::shared_ptr<Group> newTtfParagraph(Group* parent, const std::string& text, float width, const std::string& font,
                                       float size, Color color, const std::string& align) {
  auto g = newGroup(parent);
  float lh = ttfLineHeight(font, size);
  float y = 0;
  for (const std::string& line : wrapTtfText(text, font, size, width)) {
    auto l = TtfLine::create(g.get(), line, 0, y, font, size, color);
    l->anchorY = 0;
    if (align == "center") {
      l->x = width / 2;
    } else if (align == "right") {
      l->anchorX = 1;
      l->x = width;
    } else {
      l->anchorX = 0;
    }
    y += lh;
  }
  return g;
}

}  // namespace engine
