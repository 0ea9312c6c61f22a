#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// What a read found: the bytes, no file at all, or a file that is there but could not
// be read (no permission, an I/O error, a folder in its place). The last is not the
// same as missing: whatever stands there must not be replaced as if it were absent.
struct ReadResult {
  enum class Status { Ok, Missing, Failed };
  Status status = Status::Missing;
  std::string text;
  int error = 0;  // errno of a failed read
  bool ok() const { return status == Status::Ok; }
  bool missing() const { return status == Status::Missing; }
  bool failed() const { return status == Status::Failed; }
};

// The operations a test can make fail (see Files::setFault).
enum class FileOp { Read, Write, Rename, MakeDir, Remove };

// The two folders the game reads and writes: the user's documents folder (save
// files, backups) and the read-only resource folder (img/, sound/, data/, fonts).
// Every failing operation leaves errno set to its reason. Nothing here throws, and
// nothing waits on a pipe or a device: only regular files are read or written.
class Files {
 public:
  void setDocumentsDir(const std::string& dir);
  void setResourceDir(const std::string& dir);
  const std::string& documentsDir() const { return documents_; }
  const std::string& resourceDir() const { return resources_; }

  std::string documentsPath(const std::string& relative) const;
  std::string resourcePath(const std::string& relative) const;

  // A regular file's bytes, through links (resources). Anything else that stands there
  // fails: a folder with EISDIR, a pipe, socket or device with ENXIO.
  static ReadResult read(const std::string& path);
  // The bytes, or nothing when the file is missing or cannot be read.
  static std::optional<std::string> readText(const std::string& path);
  // The game's own files (save files, journals, backups): a link is never followed
  // (ELOOP) and a file above maxBytes is not read (EFBIG).
  static constexpr size_t kMaxSaveBytes = size_t(1) << 20;
  static ReadResult readOwn(const std::string& path, size_t maxBytes = kMaxSaveBytes);

  // Replaces the file atomically: temporary file in the same folder, flushed, renamed.
  // With syncFolder=false the caller flushes the folder itself (syncFolder below) once
  // after a batch of writes; the replacement is atomic either way. A link in the file's
  // place is replaced, never written through.
  static bool writeAtomic(const std::string& path, const std::string& data, bool syncFolder = true);
  // The same replacement without flushing anything: a killed process leaves the old
  // file or the new one, but after a power loss only a journal makes it last.
  static bool replaceUnsynced(const std::string& path, const std::string& data);
  // Writes the file in place and flushes its data; a cut-short write leaves it torn,
  // so only content that carries its own checksum belongs here. createdNew tells
  // whether the file did not exist before (its folder entry then still needs syncFolder).
  // Only a regular file of one name is written: a link fails with ELOOP, a second
  // hard link with EMLINK, a pipe or device with ENXIO, a folder with EISDIR.
  static bool overwriteSynced(const std::string& path, const std::string& data, bool* createdNew = nullptr);
  // Writes over an existing regular file in place, nothing flushed, then cuts it to
  // length: a kill leaves the old bytes, the new ones, or the new ones followed by the
  // old tail (within one page; beyond, parts of both). touched tells whether the file
  // may have changed; it has not when no regular file of one name stands there
  // (ENOENT, ELOOP, EMLINK, ENXIO, EISDIR). A fault counts as a failed write.
  static bool overwriteUnsynced(const std::string& path, const std::string& data, bool* touched);
  static void syncFolder(const std::string& dir);  // the folder's entries reach the disk
  static bool makeDir(const std::string& path);  // with parents; true if it exists afterwards
  static std::vector<std::string> listDir(const std::string& path);  // file names, unsorted
  static bool removeFile(const std::string& path);
  static bool moveFile(const std::string& from, const std::string& to);  // files or folders
  static bool exists(const std::string& path);  // an entry of that name, even a broken link
  // A folder itself, not a link to one.
  static bool isPlainFolder(const std::string& path);
  // Deletes the temporaries that a write cut short by a crash left in dir
  // (".NAME.tmpXXXXXX"); returns how many went.
  static int removeStaleTemporaries(const std::string& dir);

  // Tests: while set, each operation asks the fault first; a non-zero answer is the
  // errno the operation fails with, untouched. Empty removes the fault.
  using Fault = std::function<int(FileOp op, const std::string& path)>;
  static void setFault(Fault fault);

 private:
  std::string documents_;
  std::string resources_;
};

Files& files();

}  // namespace engine
