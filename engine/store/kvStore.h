#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/store/batchWrite.h"
#include "engine/store/journal.h"

namespace engine {

using Json = nlohmann::json;

// A save file the store could not read or write, for the layer above to tell the player.
struct StoreProblem {
  enum class Kind { CannotRead, CannotWrite };
  Kind kind = Kind::CannotWrite;
  std::string file;    // the store file concerned; empty when the folder or the journal failed
  std::string path;    // what failed, with its folder
  int error = 0;       // errno
  std::string keptAs;  // CannotRead: where the file was moved; empty when it stays and is never written
};

// The persistent key-value store: named JSON files in the documents folder.
// Each file is one JSON object of its keys plus a member "defaults" that holds the
// defaults registered for it. The first access loads a file whole and caches it;
// afterwards it is only written. A missing or unreadable file loads as an empty record;
// so does a file that is no JSON object (or is nested absurdly deep), which is first
// renamed NAME.bad (NAME.1.bad, ...; the newest few are kept) so nothing is lost. A file
// that is there but cannot be read (no permission, an I/O error, a folder, link, pipe or
// device in its place, more than a megabyte) is moved aside the same way, or, when even
// that fails, left alone and never written in this run. When the newest journal holds
// the latest bytes of a file found broken, those bytes take its place.
// The writes that are due together form one batch, and a batch lands whole: after a
// kill or a power loss at any moment the files hold one batch's state (see journal.h),
// and a batch whose write returned (with write-behind: once settled) is the one they hold. A file whose bytes would not
// change is left alone.
class KeyValueStore {
 public:
  // Folder the files live in (created on the first write).
  void setDirectory(const std::string& dir);
  const std::string& directory() const { return dir_; }
  // The names of the files the store keeps, before setDirectory: a journal naming any
  // other file is not followed for it. Empty (the default): any plain name.
  void setFileNames(std::vector<std::string> names);

  // Read a key: its value, else its registered default (which then also becomes a
  // key of the record, so the next write stores it), else nothing.
  std::optional<Json> get(const std::string& file, const std::string& key);
  // Put a value into the record; with write=true ask for a write of the file.
  void set(const std::string& file, const std::string& key, Json value, bool write = false);
  // Put a default under "defaults"; same rule for the write request.
  void setDefault(const std::string& file, const std::string& key, Json value, bool write = false);
  // Replace the record by an empty one (defaults gone too) and ask for a write.
  void reset(const std::string& file);

  // A write request schedules one write of the whole file kWriteDelayMs later unless
  // one is already pending. Once the first pending write is due by the clock, update()
  // writes every pending file in one batch (a file written ahead of the others would
  // mix two moments on disk); flush() writes every pending file at once. Both give
  // false when part of the batch could not be written (the problem handler hears why).
  static constexpr int64_t kWriteDelayMs = 16;
  bool update();
  bool flush();
  bool hasPendingWrites() const { return !pending_.empty(); }

  // Write-behind (off unless asked for): update() and writeNow() build the batch and
  // hand it to the store's own thread, which writes and flushes its journal and then
  // replaces the files, one batch after the other in order; the frame never waits for
  // the disk. A kill before a batch's journal is on disk loses that batch whole, never
  // part of it. A failed write is reported by a later update(), flush() or settle();
  // batches handed over after a failed journal are dropped with it, as a failed write is
  // without write-behind. flush() still returns with every batch on disk.
  void setWriteBehind(bool on);
  // Writes every pending file as one batch now (without write-behind it is on disk when
  // this returns); false when part of it could not be written.
  bool writeNow();
  // Waits for every batch handed to the thread and reports their failures.
  void settle();
  // Waits for the thread's batches and reports nothing: at the process's end the
  // console and the player's alert may already be gone.
  void waitForWrites();
  KeyValueStore();
  KeyValueStore(KeyValueStore&&) noexcept;
  KeyValueStore& operator=(KeyValueStore&&) noexcept;
  ~KeyValueStore();

  // Secure mode: from now on every load and write passes through the device
  // substitution (a fixed permutation of the 92 printable ASCII characters other
  // than '"', '\'' and '\\'; everything else unchanged).
  void setSecureMode(bool on) { secure_ = on; }
  bool secureMode() const { return secure_; }

  // Forget every cached record and pending write, as a killed run would, and open the
  // folder afresh (tests, a new data folder).
  void clearCache();

  // True when this run's load found the file broken or unreadable and set it aside
  // (moved it, or left it alone never to be written), so the layer above can rebuild it.
  bool wasSetAside(const std::string& file) const { return setAside_.count(file) > 0; }
  // True when such a file could not even be moved aside: it stays as it is and this
  // run never writes it.
  bool wasLeftAlone(const std::string& file) const { return untouchable_.count(file) > 0; }

  // A copy of the file's bytes as they stand on disk, under the name a file set aside
  // gets (NAME.bad, ...); the file stays. For a file that parsed but whose values the
  // layer above found broken and takes from elsewhere. Gives the copy's path, or
  // empty (with a console line) when there is no file or the copy failed.
  std::string keepCopy(const std::string& file);

  // Told of every file that cannot be read or written; the store also writes a console line.
  void setProblemHandler(std::function<void(const StoreProblem&)> handler) { onProblem_ = std::move(handler); }

  static std::string substitute(const std::string& text);    // plain -> device form
  static std::string unsubstitute(const std::string& text);  // device form -> plain

 private:
  Json& record(const std::string& file);
  Json load(const std::string& file);
  std::optional<Json> restoreFromJournal(const std::string& file, const std::string& why, int error);
  std::string keepAside(const std::string& file, const std::string& why);
  std::string nextCopyPath(const std::string& file);
  std::string pathOf(const std::string& file) const;
  void requestWrite(const std::string& file);
  void open();
  void finishInterruptedBatch();
  bool writeBatch(const std::map<std::string, int64_t>& files);
  bool takeResults(std::vector<BatchResult> results);
  void report(StoreProblem::Kind kind, const std::string& file, const std::string& path, int error,
              const std::string& keptAs = {});

  std::string dir_;
  std::set<std::string> names_;  // empty: any
  bool secure_ = false;
  std::map<std::string, Json> records_;
  std::map<std::string, int64_t> pending_;  // file -> due time (engine::clock().millis())
  Journal journal_;                         // the last batch's state of every file kept
  std::map<std::string, std::string> onDisk_;  // file -> digest of its bytes on disk, or kNoFile
  std::map<std::string, std::string> inFlight_;  // file -> digest of the newest bytes handed to the thread
  std::set<std::string> untouchable_;          // there but unreadable and not moved aside
  std::set<std::string> setAside_;             // found broken or unreadable in this run
  std::map<std::string, std::string> journalCopies_;  // the newest journal's bytes of files it no longer follows
  std::shared_ptr<JournalSlots> slots_ = std::make_shared<JournalSlots>();
  std::function<void(const StoreProblem&)> onProblem_;
  struct Behind;
  std::unique_ptr<Behind> behind_;
  bool takeBehind(bool wait);  // false when a write of the thread's failed
  const std::string* newestDigest(const std::string& file) const;  // handed over or on disk
};

KeyValueStore& store();

}  // namespace engine
