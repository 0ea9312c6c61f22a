#include "engine/core/bitmapFont.h"

#include <cmath>
#include <map>
#include <memory>

#include "engine/core/images.h"

namespace engine {
namespace {
// Keyed by the full path, so another resource folder means another font; a failed
// load is kept as nullptr so it is reported only once.
std::map<std::string, std::unique_ptr<BitmapFont>>& cache() {
  static std::map<std::string, std::unique_ptr<BitmapFont>> c;
  return c;
}
}  // namespace

float BitmapFont::scaleFor(float fontSize) const {
  // A negative info size means "matched to the character height"; the magnitude is what counts.
  float base = float(std::abs(data.size));
  if (base <= 0) base = float(data.lineHeight);
  return base > 0 ? fontSize / base : 0.f;
}

const std::string& BitmapFont::pagePath(int page) const {
  static const std::string none;
  if (page < 0 || size_t(page) >= pagePaths.size()) return none;
  return pagePaths[size_t(page)];
}

const BitmapFont* bitmapFont(const std::string& file) {
  std::string full = resourcePath(file);
  auto& c = cache();
  auto it = c.find(full);
  if (it != c.end()) return it->second.get();
  std::unique_ptr<BitmapFont> font;
  if (auto parsed = loadBmFont(full)) {
    font = std::make_unique<BitmapFont>();
    font->data = std::move(*parsed);
    std::string dir;
    if (auto slash = file.find_last_of('/'); slash != std::string::npos) dir = file.substr(0, slash + 1);
    for (auto& page : font->data.pages) font->pagePaths.push_back(page.empty() ? std::string() : dir + page);
  }
  const BitmapFont* out = font.get();
  c[full] = std::move(font);
  return out;
}

}  // namespace engine
