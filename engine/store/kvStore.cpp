#include "engine/store/kvStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/jsonText.h"

namespace engine {
namespace {

constexpr const char* kDefaults = "defaults";
// Save records are a few levels deep; anything far deeper is not one of ours.
constexpr int kMaxDepth = 64;

Json emptyRecord() {
  Json r = Json::object();
  r[kDefaults] = Json::object();
  return r;
}

}  // namespace

// The store's own thread: each batch's journal, flushed, then its files, one batch at a
// time in the order handed over; results go back to the store's thread.
struct KeyValueStore::Behind {
  struct File {
    std::string file, path, bytes, digest;
  };
  struct Batch {
    std::string dir, journalPath, journalText;
    Journal journal;  // kept as the newest on disk once written
    std::vector<File> files;
  };
  struct Result {
    std::string file, path, digest;  // file empty: the journal of a batch
    int error = 0;                   // 0: written, digest is then on disk
  };
  std::mutex m;
  std::condition_variable cv;
  std::deque<Batch> queue;
  std::vector<Result> results;
  Journal lastGood;     // the newest journal on disk
  bool broken = false;  // a journal failed: what was built on it is dropped until the store rebuilds
  bool busy = false, stop = false;
  std::thread thread;

  explicit Behind(Journal onDisk) : lastGood(std::move(onDisk)), thread([this] { run(); }) {}
  ~Behind() {
    {
      std::lock_guard<std::mutex> l(m);
      stop = true;
    }
    cv.notify_all();
    thread.join();
  }
  bool idle() const { return queue.empty() && !busy; }
  void run() {
    std::unique_lock<std::mutex> l(m);
    for (;;) {
      cv.wait(l, [&] { return stop || !queue.empty(); });
      if (queue.empty()) return;  // stopping with nothing left
      Batch batch = std::move(queue.front());
      queue.pop_front();
      if (broken) continue;
      busy = true;
      l.unlock();
      // File operations only: nothing else is touched here, so the thread may still run
      // while the process ends and the libraries are torn down.
      std::vector<Result> done;
      bool created = false;
      if (!Files::overwriteSynced(batch.journalPath, batch.journalText, &created)) {
        done.push_back({{}, batch.journalPath, {}, errno});
      } else {
        if (created) Files::syncFolder(batch.dir);
        // Flushed once above; a replacement lost after this is completed from the journal.
        for (auto& f : batch.files) {
          const bool ok = Files::replaceUnsynced(f.path, f.bytes);
          done.push_back({std::move(f.file), std::move(f.path), std::move(f.digest), ok ? 0 : errno});
        }
      }
      l.lock();
      const bool journalFailed = done.size() == 1 && done.front().file.empty() && done.front().error != 0;
      if (journalFailed) broken = true;  // what is queued was built on the journal that is not there
      else lastGood = std::move(batch.journal);
      for (auto& r : done) results.push_back(std::move(r));
      busy = false;
      cv.notify_all();
    }
  }
};

KeyValueStore::KeyValueStore() = default;
KeyValueStore::KeyValueStore(KeyValueStore&&) noexcept = default;
KeyValueStore& KeyValueStore::operator=(KeyValueStore&&) noexcept = default;
KeyValueStore::~KeyValueStore() = default;  // the thread finishes the batches it has

void KeyValueStore::setWriteBehind(bool on) {
  if (on == bool(behind_)) return;
  if (on) {
    behind_ = std::make_unique<Behind>(journal_);
  } else {
    settle();
    behind_.reset();
  }
}

bool KeyValueStore::takeBehind(bool wait) {
  if (!behind_) return true;
  std::vector<Behind::Result> results;
  bool journalFailed = false;
  {
    std::unique_lock<std::mutex> l(behind_->m);
    if (wait) behind_->cv.wait(l, [&] { return behind_->idle(); });
    results.swap(behind_->results);
    if (behind_->broken) {
      // Nothing after the last journal on disk was written: the next batch starts from it.
      journalFailed = true;
      behind_->broken = false;
      behind_->queue.clear();
      journal_ = behind_->lastGood;
    }
  }
  if (journalFailed) inFlight_.clear();
  bool ok = true;
  for (const auto& r : results) {
    if (r.error != 0) {
      ok = false;
      report(StoreProblem::Kind::CannotWrite, r.file, r.path, r.error);
    } else {
      onDisk_[r.file] = r.digest;
    }
    if (r.file.empty()) continue;
    auto it = inFlight_.find(r.file);
    if (it != inFlight_.end() && it->second == r.digest) inFlight_.erase(it);
  }
  return ok;
}

void KeyValueStore::settle() { takeBehind(true); }

void KeyValueStore::waitForWrites() {
  if (!behind_) return;
  std::unique_lock<std::mutex> l(behind_->m);
  behind_->cv.wait(l, [&] { return behind_->idle(); });
}

void KeyValueStore::setDirectory(const std::string& dir) {
  dir_ = dir;
  open();
}

void KeyValueStore::open() {
  settle();  // what the last batch handed over lands first, as it would before a kill
  records_.clear();
  pending_.clear();
  journal_ = Journal{};
  onDisk_.clear();
  untouchable_.clear();
  setAside_.clear();
  inFlight_.clear();
  if (dir_.empty()) return;
  // Leftovers of a write that a crash cut short; the real files are whole.
  Files::removeStaleTemporaries(dir_);
  finishInterruptedBatch();
}

// Brings the files to the newest journal's state where a kill or a power loss stopped
// a batch half-way. A file that shows neither the journal's bytes nor any the store
// wrote there before was changed outside the game (edited, deleted, replaced): it
// stays as it is, and the journal forgets it. A missing file counts as undone only
// when the journal's batch was the one that created it.
void KeyValueStore::finishInterruptedBatch() {
  std::optional<Journal> newest;
  for (const char* name : kJournalNames) {
    auto r = Files::read(pathOf(name));
    if (!r.ok()) continue;
    auto j = decodeJournal(r.text);
    if (j && (!newest || j->sequence > newest->sequence)) newest = std::move(j);
  }
  if (!newest) return;
  for (auto it = newest->files.begin(); it != newest->files.end();) {
    const std::string& file = it->first;
    const JournalEntry& e = it->second;
    const auto disk = Files::read(pathOf(file));
    bool keep = true;
    auto wroteEarlier = [&e](const std::string& digest) {
      return std::find(e.earlier.begin(), e.earlier.end(), digest) != e.earlier.end();
    };
    // Empty or zeroed bytes are no file the store ever wrote: a replacement lost with the power.
    auto blank = [](const std::string& t) { return t.find_first_not_of('\0') == std::string::npos; };
    if (disk.ok() && disk.text == e.data) {
      onDisk_[file] = contentDigest(disk.text);
    } else if ((disk.missing() && !e.earlier.empty() && e.earlier.front() == kNoFile) ||
               (disk.ok() && (blank(disk.text) || wroteEarlier(contentDigest(disk.text))))) {
      if (Files::replaceUnsynced(pathOf(file), e.data)) {
        onDisk_[file] = contentDigest(e.data);
        consoleLine("store: " + pathOf(file) + " completed from the journal");
      } else {
        consoleLine("store: could not complete " + pathOf(file) + " from the journal: " + std::strerror(errno));
      }
    } else {
      keep = false;
    }
    it = keep ? std::next(it) : newest->files.erase(it);
  }
  journal_ = std::move(*newest);
  if (behind_) {
    std::lock_guard<std::mutex> l(behind_->m);
    behind_->lastGood = journal_;
  }
}

std::string KeyValueStore::pathOf(const std::string& file) const {
  if (dir_.empty()) return file;
  return dir_ + "/" + file;
}

void KeyValueStore::report(StoreProblem::Kind kind, const std::string& file, const std::string& path, int error,
                           const std::string& keptAs) {
  const std::string reason = std::strerror(error);
  // keepAside has already said what became of an unreadable file.
  if (kind == StoreProblem::Kind::CannotWrite) consoleLine("store: cannot write " + path + ": " + reason);
  if (onProblem_) onProblem_({kind, file, path, error, keptAs});
}

// Moves a file the store cannot use beside its name, never over an earlier one; gives
// the name it now has, or nothing when it could not be moved (it is then never written over).
namespace {
// The first free name for a broken file's bytes: NAME.bad, NAME.1.bad, ...
std::string badTarget(const std::string& path) {
  std::string target = path + ".bad";
  for (int n = 1; Files::exists(target) && n < 1000; ++n) target = path + "." + std::to_string(n) + ".bad";
  return target;
}
}  // namespace

std::string KeyValueStore::keepCopy(const std::string& file) {
  const std::string path = pathOf(file);
  const auto bytes = Files::readText(path);
  const std::string target = badTarget(path);
  if (!bytes || !Files::writeAtomic(target, *bytes)) {
    consoleLine("store: no copy of " + path + " could be kept (" + std::strerror(errno) + ")");
    return {};
  }
  consoleLine("store: " + path + " has broken values; kept as " + target);
  return target;
}

std::string KeyValueStore::keepAside(const std::string& file, const std::string& why) {
  const std::string path = pathOf(file);
  setAside_.insert(file);
  const std::string target = badTarget(path);
  if (!Files::moveFile(path, target)) {
    const int error = errno;
    consoleLine("store: " + path + " " + why + " and could not be kept aside (" + std::strerror(error) +
                "); it is not written over");
    untouchable_.insert(file);
    errno = error;
    return {};
  }
  consoleLine("store: " + path + " " + why + "; kept as " + target);
  onDisk_[file] = kNoFile;
  return target;
}

Json KeyValueStore::load(const std::string& file) {
  const std::string path = pathOf(file);
  auto r = Files::read(path);
  if (r.missing()) {
    onDisk_[file] = kNoFile;
    return emptyRecord();
  }
  if (r.failed()) {
    const std::string keptAs = keepAside(file, "cannot be read (" + std::string(std::strerror(r.error)) + ")");
    report(StoreProblem::Kind::CannotRead, file, path, r.error, keptAs);
    return emptyRecord();
  }
  onDisk_[file] = contentDigest(r.text);
  Json parsed = Json::parse(secure_ ? unsubstitute(r.text) : r.text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    keepAside(file, "is not a JSON object");
    return emptyRecord();
  }
  if (nestedDeeperThan(parsed, kMaxDepth)) {
    keepAside(file, "is nested too deep");
    return emptyRecord();
  }
  if (!parsed.contains(kDefaults) || !parsed[kDefaults].is_object()) parsed[kDefaults] = Json::object();
  return parsed;
}

Json& KeyValueStore::record(const std::string& file) {
  auto it = records_.find(file);
  if (it == records_.end()) it = records_.emplace(file, load(file)).first;
  return it->second;
}

std::optional<Json> KeyValueStore::get(const std::string& file, const std::string& key) {
  Json& rec = record(file);
  auto it = rec.find(key);
  if (it != rec.end()) return *it;
  const Json& defaults = rec[kDefaults];
  auto d = defaults.find(key);
  if (d == defaults.end()) return std::nullopt;
  Json value = *d;
  rec[key] = value;
  return value;
}

void KeyValueStore::set(const std::string& file, const std::string& key, Json value, bool write) {
  record(file)[key] = std::move(value);
  if (write) requestWrite(file);
}

void KeyValueStore::setDefault(const std::string& file, const std::string& key, Json value, bool write) {
  Json& rec = record(file);
  if (!rec[kDefaults].is_object()) rec[kDefaults] = Json::object();
  rec[kDefaults][key] = std::move(value);
  if (write) requestWrite(file);
}

void KeyValueStore::reset(const std::string& file) {
  // Loading first still keeps a broken file aside before it is replaced.
  record(file) = emptyRecord();
  requestWrite(file);
}

void KeyValueStore::requestWrite(const std::string& file) {
  // emplace leaves an existing due time alone: at most one pending write per file.
  pending_.emplace(file, clock().millis() + kWriteDelayMs);
}

bool KeyValueStore::update() {
  const bool replaced = takeBehind(false);
  if (pending_.empty()) return replaced;
  const int64_t now = clock().millis();
  for (const auto& [file, due] : pending_)
    if (due <= now) return writeNow() && replaced;
  return replaced;
}

bool KeyValueStore::writeNow() {
  if (pending_.empty()) return true;
  auto due = std::move(pending_);
  pending_.clear();
  // A failed write is dropped; the record stays and the next request tries again.
  return writeBatch(due);
}

bool KeyValueStore::flush() {
  const bool ok = writeNow();
  return takeBehind(true) && ok;
}

bool KeyValueStore::writeBatch(const std::map<std::string, int64_t>& files) {
  // Without write-behind the last batch's files land first: what is on disk decides
  // this journal's earlier bytes. With it, earlier batches may still be on their way.
  const bool replaced = takeBehind(false);
  std::map<std::string, std::string> texts;
  for (const auto& [file, when] : files) {
    auto it = records_.find(file);
    if (it == records_.end() || untouchable_.count(file)) continue;
    if (nestedDeeperThan(it->second, kMaxDepth)) {
      consoleLine("store: " + file + " holds a value nested too deep; not written");
      continue;
    }
    std::string text = encodeRecord(it->second);
    if (secure_) text = substitute(text);
    // The same bytes are already the file (or on their way to it): replacing them would only cost a rename.
    if (const std::string* newest = newestDigest(file); newest && *newest == contentDigest(text)) continue;
    texts[file] = std::move(text);
  }
  if (texts.empty()) return replaced;
  if (!dir_.empty() && !Files::makeDir(dir_)) {
    report(StoreProblem::Kind::CannotWrite, {}, dir_, errno);
    return false;
  }

  // The journal holds every file's state, so the newest one alone can finish any batch.
  Journal next = journal_;
  next.sequence = journal_.sequence + 1;
  for (const auto& [file, text] : texts) {
    auto it = next.files.find(file);
    const auto known = onDisk_.find(file);
    const std::string disk = known != onDisk_.end()   ? known->second
                             : it != next.files.end() ? contentDigest(it->second.data)
                                                      : std::string(kNoFile);
    std::vector<std::string> earlier{disk};
    // A batch still on its way may have replaced the file by the time this one's journal lands.
    if (auto f = inFlight_.find(file); f != inFlight_.end() && f->second != disk) earlier.push_back(f->second);
    if (it != next.files.end())
      for (const auto& d : it->second.earlier)
        if (earlier.size() < JournalEntry::kEarlierKept && std::find(earlier.begin(), earlier.end(), d) == earlier.end())
          earlier.push_back(d);
    next.files[file] = {text, std::move(earlier)};
  }
  const std::string journalPath = pathOf(journalName(next.sequence));

  if (behind_) {
    Behind::Batch batch{dir_, journalPath, encodeJournal(next), next, {}};
    for (auto& [file, text] : texts) {
      std::string digest = contentDigest(text);
      inFlight_[file] = digest;
      batch.files.push_back({file, pathOf(file), std::move(text), std::move(digest)});
    }
    journal_ = std::move(next);
    {
      std::lock_guard<std::mutex> l(behind_->m);
      behind_->queue.push_back(std::move(batch));
    }
    behind_->cv.notify_all();
    return replaced;
  }

  bool created = false;
  if (!Files::overwriteSynced(journalPath, encodeJournal(next), &created)) {
    // Nothing of the batch is replaced: the files keep the last batch whole.
    report(StoreProblem::Kind::CannotWrite, {}, journalPath, errno);
    return false;
  }
  if (created) Files::syncFolder(dir_);
  journal_ = std::move(next);

  // Flushed once above; a replacement lost after this is completed from the journal.
  bool ok = replaced;
  for (const auto& [file, text] : texts) {
    if (Files::replaceUnsynced(pathOf(file), text)) {
      onDisk_[file] = contentDigest(text);
    } else {
      report(StoreProblem::Kind::CannotWrite, file, pathOf(file), errno);
      ok = false;
    }
  }
  return ok;
}

const std::string* KeyValueStore::newestDigest(const std::string& file) const {
  if (auto f = inFlight_.find(file); f != inFlight_.end()) return &f->second;
  if (auto d = onDisk_.find(file); d != onDisk_.end()) return &d->second;
  return nullptr;
}

void KeyValueStore::clearCache() { open(); }

KeyValueStore& store() {
  // Never destroyed; what its thread still has lands before the process ends normally.
  static auto* instance = [] {
    auto* s = new KeyValueStore;
    std::atexit([] { store().waitForWrites(); });
    return s;
  }();
  return *instance;
}

}  // namespace engine
