#include "engine/services/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace engine {

namespace {

// An empty side gives back the other one unchanged, so "a.txt" under an empty folder stays
// relative instead of becoming "/a.txt". "save" and "a.txt" give "save/a.txt".
std::string join(const std::string& dir, const std::string& relative) {
  if (dir.empty()) return relative;
  if (relative.empty()) return dir;
  if (dir.back() == '/') return dir + relative;
  return dir + "/" + relative;
}

std::string parentOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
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

// The errno for what stands at an open descriptor when it is no plain regular file.
int notPlainFile(const struct stat& st, bool oneNameOnly) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  if (!S_ISREG(st.st_mode)) return ENXIO;
  if (oneNameOnly && st.st_nlink > 1) return EMLINK;
  return 0;
}

// Opens an existing file for writing without following a link and without waiting on a
// pipe, and checks it is a regular file of one name; -1 with errno otherwise.
int openPlainForWrite(const std::string& path) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  const int bad = ::fstat(fd, &st) != 0 ? errno : notPlainFile(st, true);
  if (bad != 0) {
    ::close(fd);
    errno = bad;
    return -1;
  }
  return fd;
}

ReadResult readFile(const std::string& path, bool followLinks, size_t maxBytes) {
  ReadResult r;
  auto failed = [&r](int e) {
    r.status = ReadResult::Status::Failed;
    r.error = e;
    r.text.clear();
    return r;
  };
  if (faulted(FileOp::Read, path)) return failed(errno);
  // Non-blocking: opening a pipe with no writer must not wait for one.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW));
  if (fd < 0) {
    // No such entry (or a path through something that is no folder): nothing is there.
    if (errno == ENOENT || errno == ENOTDIR) return r;
    return failed(errno);
  }
  struct stat st {};
  int bad = ::fstat(fd, &st) != 0 ? errno : notPlainFile(st, false);
  if (bad == 0 && static_cast<uint64_t>(st.st_size) > maxBytes) bad = EFBIG;
  if (bad != 0) {
    ::close(fd);
    return failed(bad);
  }
  r.text.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int e = errno;
      ::close(fd);
      return failed(e);
    }
    if (n == 0) break;
    r.text.append(buf, static_cast<size_t>(n));
    if (r.text.size() > maxBytes) {  // grew while being read
      ::close(fd);
      return failed(EFBIG);
    }
  }
  ::close(fd);
  r.status = ReadResult::Status::Ok;
  return r;
}

bool replace(const std::string& path, const std::string& data, bool syncData, bool syncDir) {
  if (faulted(FileOp::Write, path)) return false;
  const std::string dir = parentOf(path);
  // The temporary sits in the same folder so the rename never crosses file systems;
  // mkstemp creates it exclusively, so no link of that name is followed.
  std::string tmpl = join(dir, "." + nameOf(path) + ".tmpXXXXXX");
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  ErrnoKeeper err;
  if (!writeAll(fd, data)) err.fail();
  // With syncData the bytes are on disk before the rename makes them the file.
  if (!err.failed() && syncData && ::fdatasync(fd) != 0) err.fail();
  if (::close(fd) != 0) err.fail();
  if (!err.failed() && faulted(FileOp::Rename, path)) err.fail();
  // rename replaces whatever entry stands there (a link too) and follows nothing.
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

ReadResult Files::read(const std::string& path) { return readFile(path, true, SIZE_MAX); }

ReadResult Files::readOwn(const std::string& path, size_t maxBytes) { return readFile(path, false, maxBytes); }

std::optional<std::string> Files::readText(const std::string& path) {
  ReadResult r = read(path);
  if (!r.ok()) {
    errno = r.failed() ? r.error : ENOENT;
    return std::nullopt;
  }
  return std::move(r.text);
}

bool Files::writeAtomic(const std::string& path, const std::string& data, bool syncFolder) {
  return replace(path, data, true, syncFolder);
}

bool Files::replaceUnsynced(const std::string& path, const std::string& data) {
  return replace(path, data, false, false);
}

bool Files::overwriteSynced(const std::string& path, const std::string& data, bool* createdNew) {
  // The fault stands for this open's own answer (a read-only disk says EROFS here).
  int fd = faulted(FileOp::Write, path) ? -1 : openPlainForWrite(path);
  // Only a file that is not there is created: any other failure keeps its own reason.
  const bool fresh = fd < 0 && errno == ENOENT;
  if (fresh) fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  if (createdNew) *createdNew = fresh;
  ErrnoKeeper err;
  if (!writeAll(fd, data)) err.fail();
  if (!err.failed() && ::ftruncate(fd, static_cast<off_t>(data.size())) != 0) err.fail();
  if (!err.failed() && ::fdatasync(fd) != 0) err.fail();
  if (::close(fd) != 0) err.fail();
  return err.finish();
}

bool Files::overwriteUnsynced(const std::string& path, const std::string& data, bool* touched) {
  // A fault stands for the write itself failing, the file perhaps torn.
  *touched = true;
  if (faulted(FileOp::Write, path)) return false;
  *touched = false;
  const int fd = openPlainForWrite(path);
  if (fd < 0) return false;
  *touched = true;
  struct stat st {};
  ErrnoKeeper err;
  if (::fstat(fd, &st) != 0) err.fail();
  // Over the old bytes, then cut to length: emptying the file first would make the file
  // system wait on the blocks it frees.
  if (!err.failed() && !writeAll(fd, data)) err.fail();
  if (!err.failed() && static_cast<uint64_t>(st.st_size) > data.size() &&
      ::ftruncate(fd, static_cast<off_t>(data.size())) != 0)
    err.fail();
  if (::close(fd) != 0) err.fail();
  return err.finish();
}

bool Files::makeDir(const std::string& path) {
  if (faulted(FileOp::MakeDir, path)) return false;
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  if (errno != ENOENT) return false;
  const std::string parent = parentOf(path);
  if (!parent.empty() && parent != path && !makeDir(parent)) return false;
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  const int e = errno;
  // Made meanwhile by someone else is as good.
  if (e == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
  errno = e == EEXIST ? ENOTDIR : e;
  return false;
}

std::vector<std::string> Files::listDir(const std::string& path) {
  std::vector<std::string> names;
  DIR* d = ::opendir(path.c_str());
  if (!d) return names;
  const int dfd = ::dirfd(d);
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name == "." || name == "..") continue;
    bool folder = e->d_type == DT_DIR;
    if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
      struct stat st {};
      folder = ::fstatat(dfd, e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
    }
    if (!folder) names.push_back(name);
  }
  ::closedir(d);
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
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

bool Files::isPlainFolder(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

Files& files() {
  static Files instance;
  return instance;
}

}  // namespace engine
