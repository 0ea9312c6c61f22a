#include "engine/store/batchWrite.h"

#include <cerrno>

#include "engine/services/caught.h"
#include "engine/services/files.h"
#include "engine/store/journal.h"

namespace engine {
namespace {

// Up to one page a file is written over in place: a kill leaves the old bytes, the new
// ones, or the new ones with the old tail after them, and a power loss may also leave a
// prefix of the new ones or a block torn between both; the next start knows each of
// those as this batch's write cut short (a torn block no longer parses, and the
// journal's copy of a broken file wins). A larger file could show parts of two
// versions that still parse, so it is replaced by a rename.
constexpr size_t kInPlaceMax = 4096;

std::string slotPath(const std::string& dir, int slot) {
  return dir.empty() ? kJournalNames[slot] : dir + "/" + kJournalNames[slot];
}

// The first failure of a journal's write, kept through the tries after it.
struct FirstFailure {
  int error = 0;
  std::string path;
  void note(int e, const std::string& p) {
    if (error == 0) error = e != 0 ? e : EIO, path = p;
  }
};

// A whole replacement: the slot shows its old journal or the new one, never half.
int replaceSlot(const std::string& dir, int slot, const std::string& text) {
  return Files::writeAtomic(slotPath(dir, slot), text) ? 0 : errno;
}

// The journal goes into the slot that does not hold the newest one, written over in
// place (a torn write there leaves the newest in charge). When that slot cannot take it
// (a folder, a link, no permission), the journal replaces the other one whole, and the
// bad slot is left alone for the run: every later journal replaces the good one.
int writeJournal(const BatchWrite& b, JournalSlots& slots, std::string* failedPath) {
  FirstFailure first;
  auto done = [&](int slot) {
    slots.newest = slot;
    return 0;
  };
  if (!slots.bad[0] && !slots.bad[1]) {
    const int newest = slots.newest;
    const int target = newest >= 0 ? 1 - newest : static_cast<int>(b.sequence % 2);
    const std::string path = slotPath(b.dir, target);
    bool created = false;
    int e = errnoOrCaught([&] { return Files::overwriteSynced(path, b.journalText, &created) ? 0 : errno; });
    if (e == 0) {
      if (created) Files::syncFolder(b.dir);
      return done(target);
    }
    first.note(e, path);
    if (errnoOrCaught([&] { return replaceSlot(b.dir, target, b.journalText); }) == 0) return done(target);
    e = errnoOrCaught([&] { return replaceSlot(b.dir, 1 - target, b.journalText); });
    if (e == 0) {
      slots.bad[target] = true;
      return done(1 - target);
    }
    *failedPath = first.path;
    return first.error;
  }
  const int good = slots.bad[0] ? 1 : 0;
  const int e = errnoOrCaught([&] { return replaceSlot(b.dir, good, b.journalText); });
  if (e == 0) return done(good);
  *failedPath = slotPath(b.dir, good);
  return e;
}

int writeFile(const BatchWrite::File& f) {
  if (f.bytes.size() <= kInPlaceMax) {
    bool touched = false;
    if (Files::overwriteUnsynced(f.path, f.bytes, &touched)) return 0;
    if (touched) return errno;
  }
  // Missing, large, or no plain file of one name: a rename puts a new one in its place.
  return Files::replaceUnsynced(f.path, f.bytes) ? 0 : errno;
}

}  // namespace

std::vector<BatchResult> writeBatchToDisk(BatchWrite& b, JournalSlots& slots) {
  std::vector<BatchResult> results;
  std::string failedPath;
  if (const int e = writeJournal(b, slots, &failedPath); e != 0) {
    results.push_back({{}, failedPath, {}, e});
    return results;
  }
  // Flushed once above; a file written after this is completed from the journal when a
  // kill or a power loss cuts it short.
  results.reserve(b.files.size());
  for (auto& f : b.files) {
    const int e = errnoOrCaught([&] { return writeFile(f); });
    results.push_back({std::move(f.file), std::move(f.path), std::move(f.digest), e});
  }
  return results;
}

bool journalFailed(const std::vector<BatchResult>& results) {
  return results.size() == 1 && results.front().file.empty() && results.front().error != 0;
}

}  // namespace engine
