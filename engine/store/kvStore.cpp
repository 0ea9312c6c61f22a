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

#include "engine/services/caught.h"
#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/jsonText.h"

namespace engine {
namespace {

constexpr const char* kDefaults = "defaults";
// Save records are a few levels deep; anything far deeper is not one of ours.
constexpr int kMaxDepth = 64;
// A journal holds every file once, each within the files' own limit.
constexpr size_t kMaxJournalBytes = 16 * Files::kMaxSaveBytes;
// Copies of one file set aside as broken: the newest ones are kept, the new one among them.
constexpr size_t kKeptCopies = 5;

Json emptyRecord() {
  Json r = Json::object();
  r[kDefaults] = Json::object();
  return r;
}

}  // namespace

// The store's own thread: each batch's journal, flushed, then its files, one batch at a
// time in the order handed over; results go back to the store's thread.
struct KeyValueStore::Behind {
  struct Batch {
    BatchWrite write;
    Journal journal;  // kept as the newest on disk once written
  };
  std::mutex m;
  std::condition_variable cv;
  std::deque<Batch> queue;
  std::vector<BatchResult> results;
  Journal lastGood;     // the newest journal on disk
  bool broken = false;  // a journal failed: what was built on it is dropped until the store rebuilds
  bool busy = false, stop = false;
  std::shared_ptr<JournalSlots> slots;
  std::thread thread;

  Behind(Journal onDisk, std::shared_ptr<JournalSlots> journalSlots)
      : lastGood(std::move(onDisk)), slots(std::move(journalSlots)), thread([this] { run(); }) {}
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
      // while the process ends and the libraries are torn down. Nothing it calls throws.
      std::vector<BatchResult> done = writeBatchToDisk(batch.write, *slots);
      l.lock();
      if (journalFailed(done)) broken = true;  // what is queued was built on the journal that is not there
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
    behind_ = std::make_unique<Behind>(journal_, slots_);
  } else {
    settle();
    behind_.reset();
  }
}

bool KeyValueStore::takeBehind(bool wait) {
  if (!behind_) return true;
  std::vector<BatchResult> results;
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
  return takeResults(std::move(results));
}

// What the disk took of the batches written: what failed is told, what landed is known on disk.
bool KeyValueStore::takeResults(std::vector<BatchResult> results) {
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

void KeyValueStore::setFileNames(std::vector<std::string> names) { names_ = {names.begin(), names.end()}; }

void KeyValueStore::open() {
  settle();  // what the last batch handed over lands first, as it would before a kill
  records_.clear();
  pending_.clear();
  journal_ = Journal{};
  onDisk_.clear();
  untouchable_.clear();
  setAside_.clear();
  inFlight_.clear();
  journalCopies_.clear();
  slots_->reset(-1);
  if (dir_.empty()) return;
  // Leftovers of a write that a crash cut short; the real files are whole.
  Files::removeStaleTemporaries(dir_);
  finishInterruptedBatch();
}

// Brings the files to the newest journal's state where a kill or a power loss stopped
// a batch half-way. A file that shows neither the journal's bytes nor any the store
// wrote there before was changed outside the game (edited, deleted, replaced): it
// stays as it is, and the journal forgets it (its bytes stay at hand in case the file
// turns out broken). A missing file counts as undone only when the journal's batch was
// the one that created it; an empty, zeroed or cut-off file, or one with an old tail
// after the journal's bytes, is a write the kill or the power loss cut short.
void KeyValueStore::finishInterruptedBatch() {
  std::optional<Journal> newest;
  int newestSlot = -1;
  for (int slot = 0; slot < 2; ++slot) {
    auto r = Files::readOwn(pathOf(kJournalNames[slot]), kMaxJournalBytes);
    if (!r.ok()) continue;
    auto j = decodeJournal(r.text);
    if (j && (!newest || j->sequence > newest->sequence)) newest = std::move(j), newestSlot = slot;
  }
  slots_->reset(newestSlot);
  if (!newest) return;
  for (auto it = newest->files.begin(); it != newest->files.end();) {
    const std::string& file = it->first;
    const JournalEntry& e = it->second;
    if ((!names_.empty() && !names_.count(file)) || e.data.size() > Files::kMaxSaveBytes) {
      // The store never wrote such an entry: it is followed for nothing.
      consoleLine("store: the journal's entry " + file + " is none of the store's files; ignored");
      it = newest->files.erase(it);
      continue;
    }
    const auto disk = Files::readOwn(pathOf(file));
    bool keep = true;
    auto wroteEarlier = [&e](const std::string& digest) {
      return std::find(e.earlier.begin(), e.earlier.end(), digest) != e.earlier.end();
    };
    // Empty or zeroed bytes are no file the store ever wrote: a write lost with the power.
    auto blank = [](const std::string& t) { return t.find_first_not_of('\0') == std::string::npos; };
    // A write in place stopped part-way: the start of the journal's bytes, or all of them
    // with the old file's tail still after them.
    auto cutOff = [&e](const std::string& t) {
      const size_t n = std::min(t.size(), e.data.size());
      return t.size() != e.data.size() && t.compare(0, n, e.data, 0, n) == 0;
    };
    if (disk.ok() && disk.text == e.data) {
      onDisk_[file] = contentDigest(disk.text);
    } else if ((disk.missing() && !e.earlier.empty() && e.earlier.front() == kNoFile) ||
               (disk.ok() && (blank(disk.text) || cutOff(disk.text) || wroteEarlier(contentDigest(disk.text))))) {
      if (Files::replaceUnsynced(pathOf(file), e.data)) {
        onDisk_[file] = contentDigest(e.data);
        consoleLine("store: " + pathOf(file) + " completed from the journal");
      } else {
        consoleLine("store: could not complete " + pathOf(file) + " from the journal: " + std::strerror(errno));
      }
    } else {
      keep = false;
      journalCopies_[file] = e.data;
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

// Where the next copy of a broken file goes. The copies kept before (NAME.bad, then
// NAME.1.bad, NAME.2.bad, ... in the order they were made): all but the newest few go,
// and the new one takes a number above every one there is, so none is written over.
std::string KeyValueStore::nextCopyPath(const std::string& file) {
  std::vector<std::pair<uint64_t, std::string>> copies;  // number (NAME.bad: 0), name
  for (const auto& name : Files::listDir(dir_.empty() ? "." : dir_)) {
    if (name.size() < file.size() + 4 || name.compare(0, file.size(), file) != 0 ||
        name.compare(name.size() - 4, 4, ".bad") != 0)
      continue;
    const std::string middle = name.substr(file.size(), name.size() - file.size() - 4);  // "" or ".N"
    if (middle.empty()) {
      copies.emplace_back(0, name);
      continue;
    }
    // Up to nine digits, none leading zero: a number the store itself could have given.
    if (middle[0] != '.' || middle.size() < 2 || middle.size() > 10 || middle[1] == '0' ||
        middle.find_first_not_of("0123456789", 1) != std::string::npos)
      continue;
    copies.emplace_back(std::stoull(middle.substr(1)), name);
  }
  std::sort(copies.begin(), copies.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kKeptCopies - 1; i < copies.size(); ++i) Files::removeFile(pathOf(copies[i].second));
  const std::string path = pathOf(file);
  auto copyName = [&path](uint64_t k) { return k == 0 ? path + ".bad" : path + "." + std::to_string(k) + ".bad"; };
  uint64_t n = copies.empty() ? 0 : copies.front().first + 1;
  while (Files::exists(copyName(n))) ++n;  // an entry of that name that is no copy of ours
  return copyName(n);
}

std::string KeyValueStore::keepCopy(const std::string& file) {
  const std::string path = pathOf(file);
  auto read = Files::readOwn(path);
  std::optional<std::string> bytes;
  if (read.ok()) bytes = std::move(read.text);
  else errno = read.failed() ? read.error : ENOENT;
  const std::string target = bytes ? nextCopyPath(file) : std::string();
  if (!bytes || !Files::writeAtomic(target, *bytes)) {
    consoleLine("store: no copy of " + path + " could be kept (" + std::strerror(errno) + ")");
    return {};
  }
  consoleLine("store: " + path + " has broken values; kept as " + target);
  return target;
}

// Moves a file the store cannot use beside its name, never over an earlier one; gives
// the name it now has, or nothing when it could not be moved (it is then never written over).
std::string KeyValueStore::keepAside(const std::string& file, const std::string& why) {
  const std::string path = pathOf(file);
  setAside_.insert(file);
  const std::string target = nextCopyPath(file);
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

namespace {

// A record as read: a JSON object nested sanely, with its "defaults" member.
std::optional<Json> asRecord(const std::string& text, const char** why) {
  Json parsed = Json::parse(text, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    *why = "is not a JSON object";
    return std::nullopt;
  }
  if (nestedDeeperThan(parsed, kMaxDepth)) {
    *why = "is nested too deep";
    return std::nullopt;
  }
  if (!parsed.contains(kDefaults) || !parsed[kDefaults].is_object()) parsed[kDefaults] = Json::object();
  return parsed;
}

}  // namespace

// A file found broken whose latest bytes the newest journal holds: the broken one is
// kept aside and the journal's bytes take its place, newer than any backup.
std::optional<Json> KeyValueStore::restoreFromJournal(const std::string& file, const std::string& why, int error) {
  auto copy = journalCopies_.find(file);
  if (copy == journalCopies_.end()) return std::nullopt;
  const std::string bytes = std::move(copy->second);
  journalCopies_.erase(copy);
  const char* bad = nullptr;
  auto record = asRecord(secure_ ? unsubstitute(bytes) : bytes, &bad);
  if (!record) return std::nullopt;
  const std::string path = pathOf(file);
  const std::string keptAs = keepAside(file, why);
  setAside_.erase(file);  // nothing of it is lost
  if (keptAs.empty()) {
    // It stays and is never written over; the journal's state still plays this run.
    if (error != 0) report(StoreProblem::Kind::CannotRead, file, path, error);
    return record;
  }
  if (Files::writeAtomic(path, bytes)) {
    onDisk_[file] = contentDigest(bytes);
    journal_.files[file] = {bytes, {}};
    consoleLine("store: " + path + " rebuilt from the journal");
  } else {
    report(StoreProblem::Kind::CannotWrite, file, path, errno);
    requestWrite(file);
  }
  return record;
}

Json KeyValueStore::load(const std::string& file) {
  const std::string path = pathOf(file);
  auto r = Files::readOwn(path);
  if (r.missing()) {
    onDisk_[file] = kNoFile;
    return emptyRecord();
  }
  if (r.failed()) {
    const std::string why = "cannot be read (" + std::string(std::strerror(r.error)) + ")";
    if (auto restored = restoreFromJournal(file, why, r.error)) return std::move(*restored);
    const std::string keptAs = keepAside(file, why);
    report(StoreProblem::Kind::CannotRead, file, path, r.error, keptAs);
    return emptyRecord();
  }
  onDisk_[file] = contentDigest(r.text);
  const char* why = nullptr;
  auto record = asRecord(secure_ ? unsubstitute(r.text) : r.text, &why);
  if (record) return std::move(*record);
  if (auto restored = restoreFromJournal(file, why, 0)) return std::move(*restored);
  keepAside(file, why);
  return emptyRecord();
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
  bool tooLarge = false;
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
    if (text.size() > Files::kMaxSaveBytes) {
      // It would not be read back: the file keeps its last state.
      consoleLine("store: " + file + " would be larger than a save file may be; not written");
      report(StoreProblem::Kind::CannotWrite, file, pathOf(file), EFBIG);
      tooLarge = true;
      continue;
    }
    // The same bytes are already the file (or on their way to it): replacing them would only cost a rename.
    if (const std::string* newest = newestDigest(file); newest && *newest == contentDigest(text)) continue;
    texts[file] = std::move(text);
  }
  if (texts.empty()) return replaced && !tooLarge;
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
  BatchWrite write{dir_, next.sequence, encodeJournal(next), {}};
  for (auto& [file, text] : texts) {
    std::string digest = contentDigest(text);
    write.files.push_back({file, pathOf(file), std::move(text), std::move(digest)});
  }

  if (behind_) {
    for (const auto& f : write.files) inFlight_[f.file] = f.digest;
    journal_ = next;
    {
      std::lock_guard<std::mutex> l(behind_->m);
      behind_->queue.push_back({std::move(write), std::move(next)});
    }
    behind_->cv.notify_all();
    return replaced && !tooLarge;
  }

  auto results = writeBatchToDisk(write, *slots_);
  // A journal that failed replaced nothing: the files keep the last batch whole.
  if (!journalFailed(results)) journal_ = std::move(next);
  return takeResults(std::move(results)) && replaced && !tooLarge;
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
