#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/pixelImage.h"

namespace engine {

// The two TrueType fonts shipped in the resource folder's root.
inline constexpr const char* kTtfBold = "OpenSans-ExtraBold.ttf";
inline constexpr const char* kTtfBoldItalic = "OpenSans-ExtraBoldItalic.ttf";

// Pixel size that keeps text sharp at the window's scale.
int ttfPixelSize(float points);

// Breaks UTF-8 text into lines no wider than maxWidth points (0: only at line
// breaks), at spaces where it can, inside a word when one word is too wide.
std::vector<std::string> wrapTtfText(const std::string& text, const std::string& font, float size, float maxWidth);
// Width in points of one line.
float ttfTextWidth(const std::string& text, const std::string& font, float size);
float ttfLineHeight(const std::string& font, float size);
// Opens the font at the size and draws the printable ASCII characters once, so the
// first text shown in it later (a save code of thousands of them) costs no more than
// the next. For the start, not for a frame.
void prepareTtf(const std::string& font, float size);

// One line of TrueType text as an image object, placed by its anchor like any image.
// Without a rasteriser (no backend) it keeps its text and draws nothing.
class TtfLine : public DisplayObject {
 public:
  TtfLine() : DisplayObject(Kind::Image) {}
  static std::shared_ptr<TtfLine> create(Group* parent, const std::string& text, float x, float y,
                                         const std::string& font, float size, Color color);
  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  void setColor(Color c);
  void setFont(const std::string& font, float size);
  // All three at once, drawn again only when something differs.
  void setStyle(const std::string& font, float size, Color color);

 private:
  void redraw();
  std::string text_, font_;
  float size_ = 16;
  Color color_;
  std::shared_ptr<PixelImage> pixels_ = std::make_shared<PixelImage>();
  std::string pixelPath_;
};

// Several lines, wrapped to a width and aligned "left", "center" or "right" inside it;
// the group's origin is the top-left corner of the block.
std::shared_ptr<Group> newTtfParagraph(Group* parent, const std::string& text, float width, const std::string& font,
                                       float size, Color color, const std::string& align = "left");

}  // namespace engine
