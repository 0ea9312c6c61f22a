// Bitmap-font files from outside: any bytes must give a font or nothing, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/bmfont.h"
#include "engine/services/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto font = engine::parseBmFont(text, &why);
  if (font) {
    // Walk the text as the layout will: every glyph lookup and kerning pair.
    uint32_t prev = 0;
    long long pen = 0;
    for (uint32_t cp : engine::decodeUtf8(text.substr(0, 256))) {
      if (const auto* g = font->glyph(cp)) pen += g->xadvance + font->kerning(prev, cp);
      prev = cp;
    }
    (void)pen;
  } else if (why.empty()) {
    __builtin_trap();  // a refusal always says why
  }
  return 0;
}
