#pragma once
#include <string>
#include <vector>

#include "engine/services/bmfont.h"

namespace engine {

// A parsed BMFont file with the paths of its page images (resource-relative, beside
// the .fnt file), ready for laying out text.
struct BitmapFont {
  BmFont data;
  std::vector<std::string> pagePaths;

  // Points per font pixel at this font size.
  float scaleFor(float fontSize) const;
  const std::string& pagePath(int page) const;
};

// The font of a resource-relative .fnt path, loaded once per file. nullptr for a
// missing or unusable file, which says so once on the console.
const BitmapFont* bitmapFont(const std::string& file);

}  // namespace engine
