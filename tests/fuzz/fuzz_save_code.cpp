// Pasted save codes and backup files from outside: any text gives a snapshot or
// nothing, never a crash, and a snapshot that gets through passes the checks again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/services/console.h"
#include "src/model/mngPlayerData.h"
#include "src/model/snapshotCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    engine::setConsoleSink([](const std::string&) {});
    mngPlayerData.showAlert = [](const std::string&, const std::string&, const std::string&) {};
    return true;
  }();
  (void)ready;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto snapshot = mngPlayerData.getData(text);
  if (snapshot) {
    auto again = checkSnapshot(snapshotToJson(*snapshot));
    if (!again || !(*again == *snapshot)) __builtin_trap();
  }
  return 0;
}
