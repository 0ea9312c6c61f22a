#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/displayObject.h"

namespace engine {

struct BitmapFont;
class Group;

enum class TextAlign { Left, Center, Right };
// "left", "center", "right"; anything else is centre.
TextAlign textAlignByName(std::string_view name);

struct BitmapTextOptions {
  std::string text;
  std::string font = "gameFontSimple.fnt";  // resource-relative .fnt file
  float fontSize = 20;
  float x = 0, y = 0;
  TextAlign align = TextAlign::Center;
  float width = 0;  // 0: one line per explicit line break; else wraps at word boundaries
  float anchorX = 0.5f, anchorY = 0.5f;
};

// A text drawn with a bitmap font: one object that draws a quad per visible glyph, each
// a part of a font page, from a compact list (a battle shows hundreds of damage numbers,
// and an object per glyph made drawing them walk thousands of objects). Position,
// scale, alpha, colour, effect and visibility are the object's own fields; everything
// that changes the layout goes through a setter (or the anchor fields), which lays the
// text out again at once. The box (width x height: the widest line by the number of
// lines times the line height) is placed by its anchor on the object's origin; lines
// are aligned inside it. Bounds and touches go by the glyphs' own boxes. UTF-8 input;
// code points the font lacks are left out. A font that does not load gives one
// console line and a text with no glyphs.
class BitmapText : public DisplayObject {
 public:
  BitmapText();
  static std::shared_ptr<BitmapText> create(Group* parent, BitmapTextOptions options);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  float fontSize() const { return fontSize_; }
  void setFontSize(float size);
  TextAlign align() const { return align_; }
  void setAlign(TextAlign align);
  void setAnchorX(float a);
  void setAnchorY(float a);
  // The anchors read and write like every object's, and writing one lays the text out
  // again (they stand in for the base fields, which hold the values).
  class Anchor {
   public:
    Anchor(BitmapText* owner, float DisplayObject::*field) : owner_(owner), field_(field) {}
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor& o) { return *this = float(o); }
    Anchor& operator=(float v) {
      owner_->*field_ = v;
      owner_->layout();
      return *this;
    }
    operator float() const { return owner_->*field_; }  // NOLINT: reads like the plain field

   private:
    BitmapText* owner_;
    float DisplayObject::*field_;
  };
  Anchor anchorX{this, &DisplayObject::anchorX};
  Anchor anchorY{this, &DisplayObject::anchorY};
  // The wrap width (0: no wrapping). setWidth sets it, so a transition of "width" rewraps.
  float wrapWidth() const { return wrap_; }
  void setWidth(float w) override;
  // The laid-out box in local points (before the group's scale).
  float width() const override { return boxW_; }
  float height() const override { return boxH_; }
  int numLines() const { return lines_; }

  BitmapText* raw() { return this; }
  // Recolours every glyph, the glyphs of later layouts too (it is the object's fill).
  void setColor(float r, float g, float b, float a = 1) { setFillColor(r, g, b, a); }

  // One glyph as drawn: its box in local points (top-left, size) and its part of the page.
  struct Glyph {
    float x, y, w, h;
    Rect region;  // page pixels
    int page;
    Rect box() const { return {x, y, x + w, y + h}; }
  };
  const std::vector<Glyph>& glyphs() const { return glyphs_; }
  const std::string& pagePath(const Glyph& g) const;
  // The code point each glyph shows, in glyph order.
  const std::vector<uint32_t>& glyphCodes() const { return codes_; }
  const BitmapFont* font() const { return font_; }
  // The union of the glyphs' boxes in local points; false when there is no glyph.
  bool inkBox(Rect& out) const {
    out = ink_;
    return !glyphs_.empty();
  }
  // Whether a local point lies on one of the glyphs' boxes.
  bool hitsGlyph(Point p) const;

 protected:
  // What create does before inserting, for kinds of text made by their own create.
  void setUp(BitmapTextOptions options);

 private:
  void layout();
  std::string text_;
  const BitmapFont* font_ = nullptr;
  float fontSize_ = 20;
  TextAlign align_ = TextAlign::Center;
  float wrap_ = 0;
  float boxW_ = 0, boxH_ = 0;
  int lines_ = 0;
  std::vector<uint32_t> codes_;
  std::vector<Glyph> glyphs_;
  Rect ink_;
};

}  // namespace engine
