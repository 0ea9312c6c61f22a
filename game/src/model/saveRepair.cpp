#include "src/model/saveRepair.h"

#include <vector>

#include "engine/services/console.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"
#include "src/model/snapshotFields.h"

namespace saveRepair {
namespace {

std::string fill(std::string text, const std::string& field, const std::string& value) {
  const std::string mark = "{" + field + "}";
  if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// Files rebuilt on disk are "restored"; the ones this run cannot write (left alone
// unreadable, or the write failed) only play from the backup, and the player hears so.
void tell(const std::string& backup, const std::vector<std::string>& rebuilt, const std::vector<std::string>& unsaved) {
  std::string message;
  if (!rebuilt.empty()) {
    message = fill(lang.getString("backup_restored_info"), "file", backup);
    engine::consoleLine("save: " + joined(rebuilt) + " rebuilt from " + backup);
  }
  if (!unsaved.empty()) {
    std::string m = fill(fill(lang.getString("backup_in_play_info"), "file", joined(unsaved)), "backup", backup);
    message += (message.empty() ? "" : "\n") + m;
    engine::consoleLine("save: " + joined(unsaved) + " taken from " + backup + " for this run, not written");
  }
  const std::string title = lang.getString(unsaved.empty() ? "backup_restored_title" : "backup_in_play_title");
  if (mngPlayerData.showAlert) mngPlayerData.showAlert(title, message, lang.getString("ok"));
}

}  // namespace

void takeFileMembers(SaveSnapshot& s, const SaveSnapshot& b, const std::string& file,
                     const std::function<bool(const std::string&)>& lost) {
  using namespace saveFile;
  // A value with a copy that is still there keeps the one in play; the copy files hold
  // nothing of their own.
  for (const auto& v : snapshotFields::all())
    if (*v.file == file && (!v.copy || lost(*v.copy))) snapshotFields::take(v, s, b);
}

std::optional<std::string> repairFromBackup() {
  auto& store = engine::store();
  std::vector<std::string> lostFiles;
  for (const auto& f : saveFile::all())
    if (store.wasSetAside(f)) lostFiles.push_back(f);
  if (lostFiles.empty()) return std::nullopt;
  auto lost = [&store](const std::string& f) { return store.wasSetAside(f); };

  for (const auto& name : backupFiles::newestFirst(backupFiles::list())) {
    auto text = backupFiles::read(name);
    if (!text) continue;
    auto backup = mngPlayerData.getDataQuietly(*text);
    if (!backup) {
      engine::consoleLine("save: backup " + name + " does not pass its checks; trying an older one");
      continue;
    }
    SaveSnapshot s = mngPlayerData.buildSnapshot();
    for (const auto& f : lostFiles) takeFileMembers(s, *backup, f, lost);
    if (!mngPlayerData.loadTableToGame(s)) continue;
    // On disk before anything else happens: a kill now must not find the files missing.
    saveGame();
    const bool written = store.flush();
    std::vector<std::string> rebuilt, unsaved;
    for (const auto& f : lostFiles) (written && !store.wasLeftAlone(f) ? rebuilt : unsaved).push_back(f);
    tell(name, rebuilt, unsaved);
    return name;
  }
  engine::consoleLine("save: no usable backup for the damaged save files; they start from their defaults");
  return std::nullopt;
}

}  // namespace saveRepair
