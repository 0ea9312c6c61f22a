// Any bytes typed, pasted and edited in a text field: never a crash, never broken UTF-8
// in the field, the caret always inside the text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/textField.h"
#include "engine/core/textInput.h"
#include "engine/headless/headless.h"
#include "engine/services/clipboard.h"
#include "engine/services/utf8.h"

namespace {
// Whole UTF-8: decoding and encoding again gives the same bytes.
bool validUtf8(const std::string& s) {
  std::string again;
  for (uint32_t c : engine::decodeUtf8(s)) again += engine::encodeUtf8(c);
  return again == s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::setLogSink([](const std::string&) {}), true);
  (void)quiet;
  // The system's fonts stand in for the resource folder, so the wrapping measures real text.
  static engine::Headless* h = new engine::Headless({.resourceDir = "/usr/share/fonts/truetype/open-sans"});
  engine::resetEngine();
  engine::clipboard().setText("");  // every input starts alike, so a finding replays
  if (size < 2) return 0;
  auto f = engine::TextField::create(h->stage(), {.x = 207, .y = 300, .width = 120, .height = 80,
                                                  .multiline = (data[0] & 1) != 0, .editable = (data[0] & 2) != 0,
                                                  .returnKey = (data[0] & 4) ? "default" : "done"});
  f->focus();
  size_t i = 1;
  while (i < size) {
    uint8_t op = data[i++];
    size_t n = std::min<size_t>(op >> 4, size - i);
    std::string chunk(reinterpret_cast<const char*>(data + i), n);
    switch (op & 15) {
      case 0: engine::textInput().type(chunk); i += n; break;
      case 1: engine::clipboard().setText(chunk); i += n; break;
      case 2: f->setText(chunk); i += n; break;
      case 3: h->advance(16); break;
      default: engine::textInput().key(static_cast<engine::EditKey>((op & 15) - 4)); break;  // the 12 keys
    }
    if (!validUtf8(f->text())) std::abort();
    int len = int(engine::decodeUtf8(f->text()).size());
    if (f->cursor() < 0 || f->cursor() > len) std::abort();
    if (!f->hasFocus()) f->focus();
  }
  return 0;
}
