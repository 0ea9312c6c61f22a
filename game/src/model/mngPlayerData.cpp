#include "src/model/mngPlayerData.h"

#include <cerrno>

#include "engine/services/console.h"
#include "engine/store/jsonText.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/exportCode.h"
#include "src/model/gameGlobals.h"
#include "src/model/gameSettings.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/saveProblems.h"
#include "src/model/snapshotCheck.h"
#include "src/model/snapshotFields.h"
#include "src/model/storeRead.h"

namespace {
using nlohmann::json;
}  // namespace

SaveSnapshot MngPlayerData::buildSnapshot() const {
  SaveSnapshot s;
  for (const auto& v : snapshotFields::all()) snapshotFields::toSnapshot(v, s);
  return s;
}

// The digest is taken over exactly the text encodeRecord returns. That text travels inside the
// code, so decode can check it as it stands and never has to encode the JSON again.
std::string MngPlayerData::getString() const {
  return exportCode::make(engine::encodeRecord(snapshotToJson(buildSnapshot())),
                          gameSettings().exportSalt);
}

void MngPlayerData::alert() const {
  if (showAlert)
    showAlert(lang.getString("alert_error"), lang.getString("alert_file_error"), lang.getString("ok"));
  else
    engine::consoleLine("Error: File error.");
}

// Alerts on a digest mismatch alone. Text that is no code, does not parse or fails the snapshot
// check gives an empty result without a message, so callers must still test the result.
std::optional<SaveSnapshot> MngPlayerData::getData(std::optional<std::string_view> text) const {
  bool mismatch = false;
  auto s = decode(text, mismatch);
  if (mismatch) alert();
  return s;
}

std::optional<SaveSnapshot> MngPlayerData::getDataQuietly(std::optional<std::string_view> text) const {
  bool mismatch = false;
  return decode(text, mismatch);
}

// Opens the code, parses the JSON, then checks the snapshot, and stops with an empty result at the
// first step that fails. The flag singles out the digest case, so getData and getDataQuietly can
// share this path and differ only in telling the player.
std::optional<SaveSnapshot> MngPlayerData::decode(std::optional<std::string_view> text,
                                                  bool& digestMismatch) const {
  digestMismatch = false;
  if (!text) return std::nullopt;
  auto opened = exportCode::open(*text, gameSettings().exportSalt);
  digestMismatch = opened.outcome == exportCode::Outcome::digestMismatch;
  if (opened.outcome != exportCode::Outcome::ok) return std::nullopt;
  // The last argument turns exceptions off: malformed JSON comes back as a discarded value, tested
  // on the next line, instead of a throw.
  json j = json::parse(opened.json, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return checkSnapshot(j);
}

bool MngPlayerData::loadTableToGame(const SaveSnapshot& given) {
  // Whatever built the snapshot, nothing reaches the game unchecked.
  auto checked = checkSnapshot(snapshotToJson(given));
  if (!checked) return false;
  const SaveSnapshot& s = *checked;
  for (const auto& v : snapshotFields::all()) snapshotFields::intoPlay(v, s);
  return true;
}

// Writes the current save code under a name made for this moment. Pruning waits for a successful
// write, so a failed one does not remove older backups.
bool MngPlayerData::saveToFile() const {
  if (backupFiles::write(backupFiles::nameForNow(), getString())) {
    // Every reward claim writes one: the folder never holds more than the kept ones.
    backupFiles::prune();
    return true;
  }
  // Passes errno on as the reason for the failure; a call added between the failed write and this
  // line could overwrite it.
  saveProblems::backupNotWritten(backupFiles::folder(), errno);
  return false;
}

// The code text is built before the write is handed over, so the backup shows the state at the
// time of this call. The outcome comes through the callback, where 0 means success. Unlike
// saveToFile, this does not prune here.
void MngPlayerData::saveToFileBehind() const {
  backupFiles::writeBehind(backupFiles::nameForNow(), getString(), [](int error) {
    if (error != 0) saveProblems::backupNotWritten(backupFiles::folder(), error);
  });
}

std::vector<std::string> MngPlayerData::getFilesList() const { return backupFiles::list(); }

// Gives the file's text, not a snapshot; it still has to pass through getData or getDataQuietly
// before loadTableToGame can take it.
std::optional<std::string> MngPlayerData::loadFromFile(const std::string& name) const {
  return backupFiles::read(name);
}

bool MngPlayerData::removeFile(const std::string& name) const { return backupFiles::remove(name); }
