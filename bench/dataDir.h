#pragma once
#include <filesystem>
#include <system_error>

#include "engine/services/fileJobs.h"
#include "engine/store/kvStore.h"

// Removes a benchmark's data folder once the store's thread and the backup writes are
// done with it: removing it under them would fail half-way, or find new files there.
inline void removeDataDir(const std::filesystem::path& dir) {
  engine::store().waitForWrites();
  engine::fileJobs().waitForWork();
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
