#include "engine/core/bitmapText.h"

#include <algorithm>

#include "engine/core/bitmapFont.h"
#include "engine/core/group.h"
#include "engine/services/utf8.h"

namespace engine {
namespace {
constexpr uint32_t kNewline = '\n';

bool isSpace(uint32_t c) { return c == ' ' || c == 0xA0; }

// Width in font pixels of glyphs [from, to) of a line, kerning included.
int runWidth(const BmFont& f, const std::vector<const BmGlyph*>& g, size_t from, size_t to) {
  int w = 0;
  for (size_t i = from; i < to; ++i) {
    if (i > from) w += f.kerning(g[i - 1]->id, g[i]->id);
    w += g[i]->xadvance;
  }
  return w;
}

// Splits the glyphs into lines: explicit breaks always, and when wrap > 0 at the last
// space before the line would grow past it. A word wider than the wrap width keeps a
// line of its own. Spaces where a line wraps are dropped. The current line's width is
// kept as it grows, so a long text costs its length, not its length squared.
std::vector<std::vector<const BmGlyph*>> breakLines(const BmFont& f, const std::vector<uint32_t>& cps, int wrap) {
  std::vector<std::vector<const BmGlyph*>> lines(1);
  int lineW = 0;          // of lines.back()
  bool wrapped = false;  // the current line began at a wrap, not at a line break
  std::vector<const BmGlyph*> token;
  for (size_t i = 0; i < cps.size();) {
    if (cps[i] == kNewline) {
      lines.emplace_back();
      lineW = 0;
      wrapped = false;
      ++i;
      continue;
    }
    // One token: a run of spaces or a word, up to the next break.
    size_t j = i;
    bool spaces = isSpace(cps[i]);
    token.clear();
    while (j < cps.size() && cps[j] != kNewline && isSpace(cps[j]) == spaces) {
      if (const BmGlyph* g = f.glyph(cps[j])) token.push_back(g);
      ++j;
    }
    i = j;
    auto& line = lines.back();
    if (token.empty()) continue;
    const int tokenW = runWidth(f, token, 0, token.size());
    if (wrap > 0 && !spaces && !line.empty()) {
      if (lineW + f.kerning(line.back()->id, token.front()->id) + tokenW > wrap) {
        while (!line.empty() && isSpace(line.back()->id)) line.pop_back();
        if (!line.empty()) {
          lines.emplace_back(token);
          lineW = tokenW;
          wrapped = true;
          continue;
        }
        lineW = 0;
      }
    }
    if (spaces && line.empty() && wrapped) continue;  // no leading space after a wrap
    lineW += (line.empty() ? 0 : f.kerning(line.back()->id, token.front()->id)) + tokenW;
    line.insert(line.end(), token.begin(), token.end());
  }
  return lines;
}
}  // namespace

TextAlign textAlignByName(std::string_view name) {
  if (name == "left") return TextAlign::Left;
  if (name == "right") return TextAlign::Right;
  return TextAlign::Center;
}

BitmapText::BitmapText() : DisplayObject(Kind::Text) {}

std::shared_ptr<BitmapText> BitmapText::create(Group* parent, BitmapTextOptions o) {
  auto t = std::make_shared<BitmapText>();
  t->setUp(std::move(o));
  if (parent) parent->insert(t);
  return t;
}

void BitmapText::setUp(BitmapTextOptions o) {
  x = o.x;
  y = o.y;
  DisplayObject::anchorX = o.anchorX;
  DisplayObject::anchorY = o.anchorY;
  text_ = std::move(o.text);
  fontSize_ = o.fontSize;
  align_ = o.align;
  wrap_ = std::max(0.f, o.width);
  font_ = bitmapFont(o.font);
  layout();
}

void BitmapText::setText(std::string text) {
  if (text == text_) return;
  text_ = std::move(text);
  layout();
}

void BitmapText::setFontSize(float size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  layout();
}

void BitmapText::setAlign(TextAlign a) {
  if (a == align_) return;
  align_ = a;
  layout();
}

void BitmapText::setAnchorX(float a) {
  DisplayObject::anchorX = a;
  layout();
}

void BitmapText::setAnchorY(float a) {
  DisplayObject::anchorY = a;
  layout();
}

void BitmapText::setWidth(float w) {
  w = std::max(0.f, w);
  if (w == wrap_) return;
  wrap_ = w;
  layout();
}

const std::string& BitmapText::pagePath(const Glyph& g) const {
  static const std::string none;
  return font_ ? font_->pagePath(g.page) : none;
}

bool BitmapText::hitsGlyph(Point p) const {
  if (!ink_.contains(p.x, p.y)) return false;
  for (const auto& g : glyphs_)
    if (g.box().contains(p.x, p.y)) return true;
  return false;
}

void BitmapText::layout() {
  codes_.clear();
  glyphs_.clear();
  ink_ = {};
  boxW_ = boxH_ = 0;
  lines_ = 0;
  if (font_ && !gone_) {
    const BmFont& f = font_->data;
    float s = font_->scaleFor(fontSize_);
    int wrap = (wrap_ > 0 && s > 0) ? std::max(1, int(wrap_ / s)) : 0;
    auto lines = breakLines(f, decodeUtf8(text_), wrap);
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : lines) {
      widths.push_back(runWidth(f, l, 0, l.size()));
      widest = std::max(widest, widths.back());
    }
    lines_ = int(lines.size());
    boxW_ = widest * s;
    boxH_ = float(lines_) * float(f.lineHeight) * s;
    float left = -DisplayObject::anchorX * boxW_, top = -DisplayObject::anchorY * boxH_;
    for (size_t li = 0; li < lines.size(); ++li) {
      const auto& l = lines[li];
      float free = (widest - widths[li]) * s;
      float pen = left + (align_ == TextAlign::Left ? 0 : align_ == TextAlign::Center ? free / 2 : free);
      float lineTop = top + float(li) * float(f.lineHeight) * s;
      for (size_t i = 0; i < l.size(); ++i) {
        const BmGlyph& g = *l[i];
        if (i > 0) pen += f.kerning(l[i - 1]->id, g.id) * s;
        if (g.width > 0 && g.height > 0 && !font_->pagePath(g.page).empty()) {
          Glyph q{pen + g.xoffset * s, lineTop + g.yoffset * s, g.width * s, g.height * s,
                  Rect{float(g.x), float(g.y), float(g.x + g.width), float(g.y + g.height)}, g.page};
          ink_ = glyphs_.empty() ? q.box() : ink_.unite(q.box());
          glyphs_.push_back(q);
          codes_.push_back(g.id);
        }
        pen += g.xadvance * s;
      }
    }
  }
}

}  // namespace engine
