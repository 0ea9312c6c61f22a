#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/textRaster.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// TrueType text through SDL_ttf, fonts opened once per file and size.
class TtfRasterizer : public TextRasterizer {
 public:
  ~TtfRasterizer() override;
  bool renderLine(const std::string& font, int pixelSize, const std::string& text, Color color,
                  PixelImage& out) override;
  int measure(const std::string& font, int pixelSize, const std::string& text) override;
  int lineHeight(const std::string& font, int pixelSize) override;
  size_t fitBytes(const std::string& font, int pixelSize, const std::string& text, int maxWidth) override;

 private:
  TTF_Font* font(const std::string& file, int size);
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // nullptr remembers a failure
  // The files' bytes, which the fonts read from for as long as they are open.
  std::map<std::string, std::optional<std::string>> files_;
  bool started_ = false;
};

}  // namespace engine
