#include "engine/core/textRaster.h"

#include <vector>

namespace engine {
namespace {
TextRasterizer* g_text = nullptr;
}  // namespace

size_t TextRasterizer::fitBytes(const std::string& font, int pixelSize, const std::string& text, int maxWidth) {
  std::vector<size_t> starts;  // where each character starts, then the end
  for (size_t i = 0; i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
  starts.push_back(text.size());
  size_t lo = 0, hi = starts.size() - 1;  // characters that surely fit, and at most
  while (lo < hi) {
    size_t mid = (lo + hi + 1) / 2;
    if (measure(font, pixelSize, text.substr(0, starts[mid])) <= maxWidth) lo = mid;
    else hi = mid - 1;
  }
  return starts[lo];
}

void setTextRasterizer(TextRasterizer* r) { g_text = r; }
TextRasterizer* textRasterizer() { return g_text; }

}  // namespace engine
