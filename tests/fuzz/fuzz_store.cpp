// Save files from outside (edited by hand, cut short, from another device): the store
// must load any bytes as a record or as empty, keep broken files aside, and write back
// what it loaded. The first byte picks plain or device form.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

const std::string& folder() {
  static const std::string dir = [] {
    std::string d = (std::filesystem::temp_directory_path() / ("fuzz_store_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(d);
    engine::setConsoleSink([](const std::string&) {});
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool secure = data[0] & 1;
  const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::string dir = folder();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(e.path(), ec);
  check(engine::Files::writeAtomic(dir + "/pldat_a.json", text));

  engine::KeyValueStore store;
  store.setDirectory(dir);
  store.setSecureMode(secure);
  store.setDefault("pldat_a.json", "gold", 0);
  auto gold = store.get("pldat_a.json", "gold");
  check(gold.has_value());
  auto inventory = store.get("pldat_a.json", "playerInventory");
  store.set("pldat_a.json", "gems", 5, true);
  store.flush();

  // What was written reads back as the same record.
  engine::KeyValueStore again;
  again.setDirectory(dir);
  again.setSecureMode(secure);
  const bool keptAside = engine::Files::exists(dir + "/pldat_a.json.bad");
  auto gold2 = again.get("pldat_a.json", "gold");
  check(gold2.has_value() && *gold2 == *gold);
  auto inventory2 = again.get("pldat_a.json", "playerInventory");
  check(inventory.has_value() == inventory2.has_value());
  if (inventory) check(*inventory == *inventory2);
  check(again.get("pldat_a.json", "gems") == engine::Json(5));
  // Our own write is never broken: loading it kept nothing new aside.
  check(engine::Files::exists(dir + "/pldat_a.json.bad") == keptAside);
  check(!engine::Files::exists(dir + "/pldat_a.json.1.bad"));
  return 0;
}
