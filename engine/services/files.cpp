/*
 * Reads, replaces, lists and moves files through POSIX calls and std::filesystem. Operations that
 * have a FileOp ask faulted() before they touch the disk, so a test can make them fail with a
 * chosen errno. writeAtomic() and replaceUnsynced() share replace(), which fills a temporary
 * beside the target and renames it into place, while overwriteSynced() writes into the file
 * itself. The two configured folders only serve to build paths; the static operations take their
 * path as given.
 */
#include "engine/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {

// An empty side gives back the other one unchanged, so "a.txt" under an empty folder stays
// relative instead of becoming "/a.txt". "save" and "a.txt" give "save/a.txt".
std::string join(const std::string& dir, const std::string& relative) {
  if (dir.empty()) return relative;
  if (relative.empty()) return dir;
  if (dir.back() == '/') return dir + relative;
  return dir + "/" + relative;
}

Files::Fault& fault() {
  static auto* f = new Files::Fault;  // never destroyed: the store's thread may still write at exit
  return *f;
}

// True (errno set) when a test made this operation fail.
bool faulted(FileOp op, const std::string& path) {
  if (!fault()) return false;
  const int e = fault()(op, path);
  if (e == 0) return false;
  errno = e;
  return true;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    // write() may take fewer bytes than it was offered, so each round goes on from done; a call
    // interrupted by a signal is simply repeated.
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Keeps the first failure's errno through the clean-up calls after it.
class ErrnoKeeper {
 public:
  void fail() {
    // Zero means no failure here, so EIO stands in when errno holds nothing.
    if (!saved_) saved_ = errno ? errno : EIO;
  }
  bool failed() const { return saved_ != 0; }
  bool finish() const {
    if (saved_) errno = saved_;
    return !saved_;
  }

 private:
  int saved_ = 0;
};

// Every step after the temporary exists runs only if those before it succeeded, except close(),
// which must happen either way. On failure the temporary is removed and the target keeps its old
// content.
bool replace(const std::string& path, const std::string& data, bool syncData, bool syncDir) {
  if (faulted(FileOp::Write, path)) return false;
  const fs::path target(path);
  const std::string dir = target.parent_path().string();
  // The temporary sits in the same folder so the rename never crosses file systems.
  std::string tmpl = join(dir, "." + target.filename().string() + ".tmpXXXXXX");
  // mkstemp() writes the real name into tmpl, which the rename and the clean-up then use. It
  // creates the file readable by its owner only, hence the change of mode after it.
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  ErrnoKeeper err;
  if (!writeAll(fd, data)) err.fail();
  // With syncData the bytes are on disk before the rename makes them the file.
  if (!err.failed() && syncData && ::fdatasync(fd) != 0) err.fail();
  // close() can report a write error that came late, so it is checked before the rename.
  if (::close(fd) != 0) err.fail();
  if (!err.failed() && faulted(FileOp::Rename, path)) err.fail();
  if (!err.failed() && ::rename(tmpl.c_str(), path.c_str()) != 0) err.fail();
  if (err.failed()) {
    ::unlink(tmpl.c_str());
    return err.finish();
  }
  if (syncDir) Files::syncFolder(dir);
  return true;
}

}  // namespace

// After a rename the folder's entry itself must reach the disk too.
void Files::syncFolder(const std::string& dir) {
  // An empty dir comes from a path without a folder part and means the current folder.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void Files::setFault(Fault f) { fault() = std::move(f); }

void Files::setDocumentsDir(const std::string& dir) { documents_ = dir; }
void Files::setResourceDir(const std::string& dir) { resources_ = dir; }

std::string Files::documentsPath(const std::string& relative) const {
  return join(documents_, relative);
}

std::string Files::resourcePath(const std::string& relative) const {
  return join(resources_, relative);
}

ReadResult Files::read(const std::string& path) {
  ReadResult r;
  // Drops bytes already read, so a failed result never carries half a file.
  auto failed = [&r](int e) {
    r.status = ReadResult::Status::Failed;
    r.error = e;
    r.text.clear();
    return r;
  };
  if (faulted(FileOp::Read, path)) return failed(errno);
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // No such entry (or a path through something that is no folder): nothing is there.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    return failed(errno);
  }
  struct stat st {};
  // Opening a folder read-only succeeds, so it is here that a folder is turned away, with EISDIR.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const int e = S_ISDIR(st.st_mode) ? EISDIR : (errno ? errno : EINVAL);
    ::close(fd);
    return failed(e);
  }
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return failed(e);
    }
    // Zero bytes mark the end of the file; the size from fstat() is not relied on.
    if (n == 0) break;
    r.text.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  r.status = ReadResult::Status::Ok;
  return r;
}

std::optional<std::string> Files::readText(const std::string& path) {
  ReadResult r = read(path);
  if (!r.ok()) return std::nullopt;
  // A member of a local is not moved on return by itself; without the move the text would be
  // copied.
  return std::move(r.text);
}

bool Files::writeAtomic(const std::string& path, const std::string& data, bool syncFolder) {
  return replace(path, data, true, syncFolder);
}

bool Files::replaceUnsynced(const std::string& path, const std::string& data) {
  return replace(path, data, false, false);
}

bool Files::overwriteSynced(const std::string& path, const std::string& data, bool* createdNew) {
  if (faulted(FileOp::Write, path)) return false;
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  // O_EXCL makes the second open fail if anything already stands at the path, so fresh is true
  // only for a file this call created. createdNew is left alone when neither open succeeds.
  const bool fresh = fd < 0;
  if (fresh) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (createdNew) *createdNew = fresh;
  ErrnoKeeper err;
  if (!writeAll(fd, data)) err.fail();
  // The file is not emptied on opening, so a longer old content leaves a tail: 60 bytes written
  // over 100 need the last 40 cut off. This comes before the flush so that the new length is
  // flushed too.
  if (!err.failed() && ::ftruncate(fd, static_cast<off_t>(data.size())) != 0) err.fail();
  if (!err.failed() && ::fdatasync(fd) != 0) err.fail();
  if (::close(fd) != 0) err.fail();
  return err.finish();
}

bool Files::makeDir(const std::string& path) {
  if (faulted(FileOp::MakeDir, path)) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  std::error_code ec2;
  // The folder's presence decides, since create_directories() also gives false when there was
  // nothing to create. The second error code keeps the first one's reason intact.
  if (fs::is_directory(path, ec2)) return true;
  // The reason the folder is not there, not whatever the last call left in errno.
  errno = ec ? ec.value() : (fs::exists(path, ec2) ? ENOTDIR : ENOENT);
  return false;
}

std::vector<std::string> Files::listDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  // A folder that cannot be opened gives the same empty list as an empty one.
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code e2;
    if (!it->is_directory(e2)) names.push_back(it->path().filename().string());
  }
  return names;
}

bool Files::removeFile(const std::string& path) {
  if (faulted(FileOp::Remove, path)) return false;
  if (::unlink(path.c_str()) == 0) return true;
  return false;
}

bool Files::moveFile(const std::string& from, const std::string& to) {
  if (faulted(FileOp::Rename, from)) return false;
  // An existing file at the destination is replaced. rename() does not work across file systems.
  return ::rename(from.c_str(), to.c_str()) == 0;
}

int Files::removeStaleTemporaries(const std::string& dir) {
  int removed = 0;
  for (const auto& name : listDir(dir)) {
    // Exactly the form writeAtomic makes: "." + target + ".tmp" + six characters.
    const auto at = name.rfind(".tmp");
    // ".a.sav.tmpAb12Cd" has its last ".tmp" at 6, and 6 + 4 + 6 is its length of 16, so it
    // matches. The temporary of a write still under way matches as well, so call this only when
    // nothing is writing in dir.
    if (name.size() < 2 || name[0] != '.' || at == std::string::npos || at + 4 + 6 != name.size()) continue;
    if (removeFile(join(dir, name))) ++removed;
  }
  return removed;
}

bool Files::exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

Files& files() {
  static Files instance;
  return instance;
}

}  // namespace engine
