#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Where the two journal files stand: which one holds the newest journal on disk (-1:
// neither), and which one could not be written (set aside for the run). Only the side
// that writes the batches touches it, one batch at a time.
struct JournalSlots {
  std::atomic<int> newest{-1};
  std::atomic<bool> bad[2] = {false, false};
  void reset(int newestSlot) {
    newest = newestSlot;
    bad[0] = bad[1] = false;
  }
};

// One batch as it goes to disk: the journal with every file's state, then the files
// whose bytes changed.
struct BatchWrite {
  struct File {
    std::string file, path, bytes, digest;
  };
  std::string dir;
  uint64_t sequence = 0;
  std::string journalText;
  std::vector<File> files;
};

// What became of one part of a batch: file empty for its journal.
struct BatchResult {
  std::string file, path, digest;
  int error = 0;  // 0: written, the digest is then on disk
};

// Writes the journal (flushed once), then the files without a flush each; a file is
// written in place when that cannot tear it into a mix of two versions (see the .cpp).
// When the journal cannot be written, the result is that one failure and no file is
// touched. Nothing throws.
std::vector<BatchResult> writeBatchToDisk(BatchWrite& batch, JournalSlots& slots);

// True when the results say the batch's journal failed (nothing of it is on disk).
bool journalFailed(const std::vector<BatchResult>& results);

}  // namespace engine
