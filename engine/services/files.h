#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

// The two folders the game reads and writes: the user's documents folder (save
// files, backups) and the read-only resource folder (img/, sound/, data/, fonts).
class Files {
 public:
  void setDocumentsDir(const std::string& dir);
  void setResourceDir(const std::string& dir);
  const std::string& documentsDir() const { return documents_; }
  const std::string& resourceDir() const { return resources_; }

  std::string documentsPath(const std::string& relative) const;
  std::string resourcePath(const std::string& relative) const;

  static std::optional<std::string> readText(const std::string& path);
  // Replaces the file atomically: temporary file in the same folder, flushed, renamed.
  // With syncFolder=false the caller flushes the folder itself (syncFolder below) once
  // after a batch of writes; the replacement is atomic either way.
  static bool writeAtomic(const std::string& path, const std::string& data, bool syncFolder = true);
  static void syncFolder(const std::string& dir);  // the folder's entries reach the disk
  static bool makeDir(const std::string& path);  // with parents; true if it exists afterwards
  static std::vector<std::string> listDir(const std::string& path);  // file names, unsorted
  static bool removeFile(const std::string& path);
  static bool exists(const std::string& path);
  // Deletes the temporaries that a write cut short by a crash left in dir
  // (".NAME.tmpXXXXXX"); returns how many went.
  static int removeStaleTemporaries(const std::string& dir);

 private:
  std::string documents_;
  std::string resources_;
};

Files& files();

}  // namespace engine
