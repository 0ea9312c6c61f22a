#include "engine/core/textRaster.h"

namespace engine {
namespace {
TextRasterizer* g_text = nullptr;
}  // namespace

void setTextRasterizer(TextRasterizer* r) { g_text = r; }
TextRasterizer* textRasterizer() { return g_text; }

}  // namespace engine
