#pragma once
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/pixelImage.h"

namespace engine {

// TrueType text drawing, done by the backend (the core holds no font library).
// Font files are relative to the resource folder; sizes are in pixels.
class TextRasterizer {
 public:
  virtual ~TextRasterizer() = default;
  // One line of UTF-8 text in the colour into `out` (resized to fit, straight alpha).
  // False and an empty image for a missing font or an empty text.
  virtual bool renderLine(const std::string& font, int pixelSize, const std::string& text, Color color,
                          PixelImage& out) = 0;
  // The advance of the text in pixels, and the font's line height.
  virtual int measure(const std::string& font, int pixelSize, const std::string& text) = 0;
  virtual int lineHeight(const std::string& font, int pixelSize) = 0;
  // How many bytes from the start of the text fit in maxWidth pixels, whole characters
  // only. The plain form measures by halves; backends may know faster.
  virtual size_t fitBytes(const std::string& font, int pixelSize, const std::string& text, int maxWidth);
};

void setTextRasterizer(TextRasterizer* rasterizer);  // not owned; nullptr detaches
TextRasterizer* textRasterizer();

}  // namespace engine
