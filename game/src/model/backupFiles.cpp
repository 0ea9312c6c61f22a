#include "src/model/backupFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/fileJobs.h"
#include "engine/services/files.h"

namespace backupFiles {
namespace {

constexpr std::string_view kPrefix = "BACKUP ";
constexpr std::string_view kSuffix = ").pdat";

void fileError(const std::string& reason) { engine::consoleLine("File error: " + reason); }

// A decimal number without leading zeros, of minDigits to maxDigits digits, within [lo, hi];
// advances i past it.
bool number(std::string_view s, size_t& i, size_t minDigits, size_t maxDigits, int lo, int hi, int& value) {
  // Reads greedily up to maxDigits, then judges what it read. On failure i may already have moved,
  // so the caller must give up on the whole string. The callers' limit of four digits keeps value
  // far from overflow.
  const size_t start = i;
  value = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < maxDigits)
    value = value * 10 + (s[i++] - '0');
  const size_t n = i - start;
  if (n < minDigits) return false;
  // "0" passes, "07" does not, so each moment has just one spelling.
  if (n > 1 && s[start] == '0') return false;
  // With maxDigits 2, "123" stops after 12 and is refused here because a digit still follows.
  if (i < s.size() && s[i] >= '0' && s[i] <= '9') return false;
  return value >= lo && value <= hi;
}

int daysIn(int month, int year) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // 2024 and 2000 are leap years, 1900 is not. The month must be 1 to 12, as it indexes the table.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool literal(std::string_view s, size_t& i, std::string_view what) {
  // substr throws when i is past the end; i stays within the string because it advances only over
  // text that matched.
  if (s.substr(i, what.size()) != what) return false;
  i += what.size();
  return true;
}

}  // namespace

std::string nameFor(const std::tm& t) {
  // tm counts months from 0 and years from 1900: tm_mon 11 and tm_year 125 give "12" and "2025".
  // Nothing is padded, since number refuses leading zeros.
  return std::string(kPrefix) + std::to_string(t.tm_mon + 1) + "." + std::to_string(t.tm_mday) +
         "." + std::to_string(t.tm_year + 1900) + " (" + std::to_string(t.tm_hour) + "-" +
         std::to_string(t.tm_min) + "-" + std::to_string(t.tm_sec) + std::string(kSuffix);
}

std::string nameForNow() {
  const std::time_t now = static_cast<std::time_t>(engine::clock().wallSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  return nameFor(local);
}

std::optional<Stamp> stampOf(std::string_view s) {
  size_t i = 0;
  Stamp t;
  // Each part starts where the one before it stopped, and the first mismatch ends the chain. The
  // closing size check refuses trailing text.
  const bool form = literal(s, i, kPrefix) && number(s, i, 1, 2, 1, 12, t.month) && literal(s, i, ".") &&
                    number(s, i, 1, 2, 1, 31, t.day) && literal(s, i, ".") &&
                    number(s, i, 4, 4, 1000, 9999, t.year) && literal(s, i, " (") &&
                    number(s, i, 1, 2, 0, 23, t.hour) && literal(s, i, "-") &&
                    number(s, i, 1, 2, 0, 59, t.minute) && literal(s, i, "-") &&
                    number(s, i, 1, 2, 0, 59, t.second) && literal(s, i, kSuffix) && i == s.size();
  // The form is tested first, because daysIn needs a month already known to be in range. April 31
  // passes the form and fails here.
  if (!form || t.day > daysIn(t.month, t.year)) return std::nullopt;
  return t;
}

bool isBackupName(std::string_view s) { return stampOf(s).has_value(); }

std::vector<std::string> newestFirst(std::vector<std::string> names) {
  std::vector<std::pair<Stamp, std::string>> dated;
  for (auto& n : names)
    if (auto t = stampOf(n)) dated.emplace_back(*t, std::move(n));
  // Sorted by stamp, not by text: as text, "BACKUP 9.1.2025" would rank as newer than "BACKUP
  // 12.1.2025".
  std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  std::vector<std::string> out;
  out.reserve(dated.size());
  for (auto& d : dated) out.push_back(std::move(d.second));
  return out;
}

void prune() {
  // Through a link the folder could be anyone's, its files named like backups by chance.
  if (!engine::Files::isPlainFolder(folder())) {
    if (engine::Files::exists(folder())) fileError(folder() + " is no folder of its own; old backups are not removed");
    return;
  }
  const auto names = newestFirst(list());
  for (size_t i = kKept; i < names.size(); ++i) remove(names[i]);
}

void removeLeftovers() {
  if (engine::Files::isPlainFolder(folder())) engine::Files::removeStaleTemporaries(folder());
}

std::string folder() { return engine::files().documentsPath("backups"); }

namespace {

// What a backup's write came to: 0 or the errno, and the path it concerns (empty: the
// name is no backup name).
struct Written {
  int error = 0;
  std::string path;
};

// Files only, so it may run off the game's thread.
Written writeIn(const std::string& dir, const std::string& name, const std::string& text) {
  if (!isBackupName(name)) return {EINVAL, {}};
  if (!engine::Files::makeDir(dir)) return {errno ? errno : EIO, dir};
  errno = 0;
  const std::string path = dir + "/" + name;
  // EIO stands in when no errno was set, since an error of 0 would read as success.
  if (!engine::Files::writeAtomic(path, text)) return {errno ? errno : EIO, path};
  return {};
}

void tell(const Written& w, const std::string& name) {
  fileError(w.path.empty() ? "not a backup name: " + name : w.path + ": " + std::strerror(w.error));
}

}  // namespace

bool write(const std::string& name, const std::string& text) {
  const Written w = writeIn(folder(), name, text);
  if (w.error == 0) return true;
  tell(w, name);  // the console line keeps the reason for the caller too
  // Set again after the console line, which may itself have changed errno.
  errno = w.error;
  return false;
}

void writeBehind(const std::string& name, std::string text, std::function<void(int)> done) {
  // Shared by both callbacks: the job hands on only the error number, while the console line also
  // needs the path.
  auto written = std::make_shared<Written>();
  // Files only on the thread; the console line and the pruning come back to this one.
  engine::fileJobs().post(
      [written, dir = folder(), name, text = std::move(text)] { return (*written = writeIn(dir, name, text)).error; },
      [written, name, done = std::move(done)](int error) {
        // Old backups are pruned only once the new one is written. done may be empty, and
        // otherwise hears of both outcomes.
        if (error != 0) tell(*written, name);
        else prune();
        if (done) done(error);
      });
}

std::vector<std::string> list() {
  std::vector<std::string> names;
  for (auto& n : engine::Files::listDir(folder()))
    if (isBackupName(n)) names.push_back(std::move(n));
  return names;
}

std::optional<std::string> read(const std::string& name) {
  if (!isBackupName(name)) {
    fileError("not a backup name: " + name);
    return std::nullopt;
  }
  // Never through a link, only a regular file, and no more than a save may hold.
  auto r = engine::Files::readOwn(folder() + "/" + name);
  if (r.ok()) return std::move(r.text);
  const int error = r.failed() ? r.error : ENOENT;
  fileError(name + ": " + std::strerror(error));
  errno = error;
  return std::nullopt;
}

bool remove(const std::string& name) {
  if (!isBackupName(name)) {
    errno = EINVAL;
    return false;
  }
  const std::string path = folder() + "/" + name;
  if (engine::Files::removeFile(path)) return true;
  // Saved at once, because the exists call and the console line may overwrite errno.
  const int e = errno ? errno : EIO;
  // A file that was already gone counts as removed.
  if (!engine::Files::exists(path)) return true;
  fileError(path + ": " + std::strerror(e));
  errno = e;
  return false;
}

}  // namespace backupFiles
