#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The write-ahead journal that makes a batch of file replacements all-or-nothing.
// Before the files of a batch are replaced, the whole state of every file the store
// keeps goes into one journal file, flushed once; then the files are written without
// flushing each. Two journal files take turns, so the newest complete one survives
// a write of the other cut short. At start the newest valid one finishes any batch
// a kill or a power loss interrupted.
struct JournalEntry {
  std::string data;  // the file's bytes as the store writes them
  // Digests of the bytes the file held before, newest first ("-": no file). A file
  // that still shows one of them is a replacement a kill or a power loss undid;
  // after a power loss the file system may have lost several recent renames.
  std::vector<std::string> earlier;
  static constexpr size_t kEarlierKept = 32;
};

struct Journal {
  uint64_t sequence = 0;
  std::map<std::string, JournalEntry> files;
};

constexpr const char* kNoFile = "-";
std::string contentDigest(std::string_view bytes);

// The journal file a sequence number goes to: the two names take turns.
std::string journalName(uint64_t sequence);
constexpr const char* kJournalNames[2] = {"store.journal.0", "store.journal.1"};

std::string encodeJournal(const Journal& j);
// Nothing for a journal that is torn, damaged or of another form.
std::optional<Journal> decodeJournal(std::string_view text);

}  // namespace engine
