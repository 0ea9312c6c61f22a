#include "engine/services/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

namespace {

std::string join(const std::string& dir, const std::string& relative) {
  if (dir.empty()) return relative;
  if (relative.empty()) return dir;
  if (dir.back() == '/') return dir + relative;
  return dir + "/" + relative;
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

// After a rename the folder's entry itself must reach the disk too.
void Files::syncFolder(const std::string& dir) {
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

void Files::setDocumentsDir(const std::string& dir) { documents_ = dir; }
void Files::setResourceDir(const std::string& dir) { resources_ = dir; }

std::string Files::documentsPath(const std::string& relative) const {
  return join(documents_, relative);
}

std::string Files::resourcePath(const std::string& relative) const {
  return join(resources_, relative);
}

std::optional<std::string> Files::readText(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(buf).str();
}

bool Files::writeAtomic(const std::string& path, const std::string& data, bool syncFolder) {
  const fs::path target(path);
  const std::string dir = target.parent_path().string();
  // The temporary sits in the same folder so the rename never crosses file systems.
  std::string tmpl = join(dir, "." + target.filename().string() + ".tmpXXXXXX");
  int fd = ::mkstemp(tmpl.data());
  if (fd < 0) return false;
  ::fchmod(fd, 0644);
  // The data must be on disk before the rename makes it the file.
  bool ok = writeAll(fd, data) && ::fdatasync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmpl.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmpl.c_str());
    return false;
  }
  if (syncFolder) Files::syncFolder(dir);
  return true;
}

bool Files::makeDir(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  return fs::is_directory(path, ec);
}

std::vector<std::string> Files::listDir(const std::string& path) {
  std::vector<std::string> names;
  std::error_code ec;
  fs::directory_iterator it(path, ec);
  if (ec) return names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code e2;
    if (!it->is_directory(e2)) names.push_back(it->path().filename().string());
  }
  return names;
}

bool Files::removeFile(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return false;
  return fs::remove(path, ec);
}

int Files::removeStaleTemporaries(const std::string& dir) {
  int removed = 0;
  for (const auto& name : listDir(dir)) {
    // Exactly the form writeAtomic makes: "." + target + ".tmp" + six characters.
    const auto at = name.rfind(".tmp");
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
