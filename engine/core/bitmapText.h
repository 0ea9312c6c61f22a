#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/group.h"

namespace engine {

struct BitmapFont;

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

// A text drawn with a bitmap font. The text is itself the group of its glyphs (`raw`):
// one image per visible glyph, direct children in reading order, each recolourable
// through its fill. Position, scale, alpha and visibility are the group's own fields;
// everything that changes the layout goes through a setter (or the anchor fields),
// which lays the text out again at once. The box (width x height: the widest line by the number of lines
// times the line height) is placed by its anchor on the group's origin; lines are
// aligned inside it. UTF-8 input; code points the font lacks are left out. A font
// that does not load gives one console line and a text with no glyphs.
class BitmapText : public Group {
 public:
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

  Group* raw() { return this; }
  // Recolours every glyph and keeps the colour for glyphs of later layouts.
  void setColor(float r, float g, float b, float a = 1);
  // The code point each child shows, in child order.
  const std::vector<uint32_t>& glyphCodes() const { return codes_; }
  const BitmapFont* font() const { return font_; }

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
};

}  // namespace engine
