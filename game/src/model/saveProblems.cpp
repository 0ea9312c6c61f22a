#include "src/model/saveProblems.h"

#include <cerrno>
#include <filesystem>
#include <set>

#include "engine/services/console.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"

namespace saveProblems {
namespace {

enum class Kind { SaveWrite, BackupWrite, Unreadable };

AlertHook& alertHook() {
  static AlertHook hook;
  return hook;
}

std::set<Kind>& shown() {
  static std::set<Kind> s;
  return s;
}

// The search resumes behind the inserted value, so a value that contains the mark itself cannot
// make the loop run forever. A text without the mark comes back unchanged.
std::string fill(std::string text, const std::string& field, const std::string& value) {
  const std::string mark = "{" + field + "}";
  for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

void alertOnce(Kind kind, const std::string& titleKey, const std::string& message) {
  if (!shown().insert(kind).second) return;
  if (alertHook()) alertHook()(lang.getString(titleKey), message, lang.getString("ok"));
  else engine::consoleLine(message);
}

std::string folderOf(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

}  // namespace

void setAlert(AlertHook hook) { alertHook() = std::move(hook); }

void forgetShown() { shown().clear(); }

std::string reasonText(int error) {
  switch (error) {
    case ENOSPC:
    case EDQUOT:
      return lang.getString("save_reason_full");
    case EROFS:
      return lang.getString("save_reason_read_only");
    case EACCES:
    case EPERM:
      return lang.getString("save_reason_permission");
    case ENOTDIR:
    case EEXIST:
      return lang.getString("save_reason_not_folder");
    case EISDIR:
      return lang.getString("save_reason_is_folder");
    case ELOOP:
    case EMLINK:
    case ENXIO:
      return lang.getString("save_reason_not_file");  // a link, a second name, a pipe or a device
    case EFBIG:
      return lang.getString("save_reason_too_large");
    case ENOENT:
      return lang.getString("save_reason_missing");  // removed while the game ran
    case EIO:
      return lang.getString("save_reason_io");
    default:
      return lang.getString("save_reason_other");
  }
}

void saveNotWritten(const std::string& folder, int error) {
  std::string m = fill(lang.getString("save_failed_info"), "reason", reasonText(error));
  alertOnce(Kind::SaveWrite, "save_failed_title", fill(m, "folder", folder));
}

void backupNotWritten(const std::string& folder, int error) {
  std::string m = fill(lang.getString("backup_failed_info"), "reason", reasonText(error));
  alertOnce(Kind::BackupWrite, "backup_failed_title", fill(m, "folder", folder));
}

void fileUnreadable(const std::string& file, const std::string& folder, int error, const std::string& keptAs) {
  std::string m = lang.getString(keptAs.empty() ? "save_unreadable_left" : "save_unreadable_kept");
  m = fill(fill(m, "file", file), "reason", reasonText(error));
  m = fill(fill(m, "kept", std::filesystem::path(keptAs).filename().string()), "folder", folder);
  alertOnce(Kind::Unreadable, "save_unreadable_title", m);
}

void backupNotRemoved(const std::string& name, int error) {
  // Asked for by the player, so told every time.
  std::string m = fill(lang.getString("backup_remove_failed_info"), "file", name);
  m = fill(m, "reason", reasonText(error));
  if (alertHook()) alertHook()(lang.getString("backup_remove_failed_title"), m, lang.getString("ok"));
  else engine::consoleLine(m);
}

void watchStore() {
  // A report with no file name whose path is the store's directory concerns the folder itself, so
  // the path is used whole; its parent would be the wrong folder to name.
  engine::store().setProblemHandler([](const engine::StoreProblem& p) {
    // p.path is the file, the journal or the folder itself.
    const std::string folder = p.file.empty() && p.path == engine::store().directory() ? p.path : folderOf(p.path);
    if (p.kind == engine::StoreProblem::Kind::CannotRead) fileUnreadable(p.file, folder, p.error, p.keptAs);
    else saveNotWritten(folder, p.error);
  });
}

}  // namespace saveProblems
