#include "src/model/valueRepair.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/rangeRules.h"
#include "src/model/saveDefaults.h"
#include "src/model/snapshotFields.h"

namespace valueRepair {
namespace {

using engine::Json;
// Every stored value, by file and key.
using Form = std::map<std::pair<std::string, std::string>, Json>;

using snapshotFields::Shaped;

bool isCopyFile(const std::string& file) {
  const auto rows = snapshotFields::all();
  return std::any_of(rows.begin(), rows.end(), [&](const auto& v) { return v.copy && *v.copy == file; });
}

bool isKey(const std::string& key, Shaped which) { return key == snapshotFields::row(which).key; }

// A broken value: the stored key, and the member of an object value ("dmg" of "buffs").
struct Target {
  storeRead::Broken reported;
  std::string key;
  std::string member;
};

Form storedNow(int64_t now) {
  Form f;
  for (const auto& k : saveDefaults::all(now)) {
    auto v = engine::store().get(k.file, k.key);
    f[{k.file, k.key}] = v ? *v : Json();
  }
  return f;
}

void put(const Form& f) {
  for (const auto& [at, v] : f) engine::store().set(at.first, at.second, v);
}

// The backup's values as the save files hold them: what loading it and saving would write.
std::optional<Form> formOf(const SaveSnapshot& backup, const Form& files, int64_t now) {
  if (!mngPlayerData.loadTableToGame(backup)) return std::nullopt;
  saveGame();
  Form f = storedNow(now);
  put(files);
  return f;
}

bool goodLevel(const Json& entry) {
  auto lvl = entry.find("lvl");
  return lvl != entry.end() && lvl->is_number() && rangeRules::weaponLevels().contains(lvl->get<double>());
}

// The broken part of `value` taken from `from`: a weapon's level from the same weapon,
// an object's member from the same member, anything else whole.
void patch(Json& value, const Json& from, const Target& t) {
  if (isKey(t.key, Shaped::inventory)) {
    if (!value.is_array() || !from.is_array()) return;
    for (auto& e : value) {
      if (!e.is_object() || goodLevel(e) || !e.contains("id")) continue;
      for (const auto& o : from)
        if (o.is_object() && o.value("id", Json()) == e["id"] && goodLevel(o)) e["lvl"] = o["lvl"];
    }
  } else if (!t.member.empty()) {
    if (value.is_object() && from.is_object() && from.contains(t.member)) value[t.member] = from[t.member];
  } else {
    value = from;
  }
}

std::string joined(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

void tell(const std::vector<std::string>& files, const std::string& backup) {
  engine::consoleLine("save: broken values of " + joined(files) + " taken from " + backup);
  std::string m = lang.getString("backup_values_info");
  for (const auto& [mark, value] : {std::pair<std::string, std::string>{"{file}", joined(files)}, {"{backup}", backup}})
    if (auto at = m.find(mark); at != std::string::npos) m.replace(at, mark.size(), value);
  if (mngPlayerData.showAlert) mngPlayerData.showAlert(lang.getString("backup_restored_title"), m, lang.getString("ok"));
}

}  // namespace

std::optional<std::string> repair(const std::vector<storeRead::Broken>& broken) {
  auto& store = engine::store();
  std::vector<Target> open;
  std::vector<std::string> files;
  for (const auto& b : broken) {
    // A copy file's value is written again from the player file's; a weapon worn or
    // slotted but not owned is no broken number.
    if (isCopyFile(b.file) || store.wasSetAside(b.file)) continue;
    if (isKey(b.key, Shaped::currentWeapon) || isKey(b.key, Shaped::slots)) continue;
    if (std::any_of(open.begin(), open.end(), [&](const Target& t) { return t.reported == b; })) continue;
    const size_t dot = b.key.find('.');
    open.push_back({b, b.key.substr(0, dot), dot == std::string::npos ? "" : b.key.substr(dot + 1)});
    if (std::find(files.begin(), files.end(), b.file) == files.end()) files.push_back(b.file);
  }
  if (open.empty()) return std::nullopt;
  for (const auto& f : files) store.keepCopy(f);  // before anything of them is written

  const int64_t now = engine::clock().wallSeconds();
  Form stored = storedNow(now);
  // Puts the source's parts of the open values in, reads everything again, and keeps
  // open what is still broken. True when any value came from it.
  auto takeFrom = [&](const Form& source) {
    for (const auto& t : open)
      if (auto it = source.find({t.reported.file, t.key}); it != source.end())
        patch(stored[{t.reported.file, t.key}], it->second, t);
    put(stored);
    storeRead::takeBroken();
    persist::initManagers();
    const auto still = storeRead::takeBroken();
    const size_t before = open.size();
    std::erase_if(open, [&](const Target& t) { return std::find(still.begin(), still.end(), t.reported) == still.end(); });
    return open.size() < before;
  };

  Form copies;
  for (const auto& v : snapshotFields::all()) {
    if (!v.copy) continue;
    const std::string key(v.key);
    if (std::any_of(open.begin(), open.end(), [&](const Target& t) { return t.reported.file == *v.file && t.key == key; }))
      copies[{*v.file, key}] = stored[{*v.copy, key}];
  }
  if (!copies.empty()) takeFrom(copies);

  std::optional<std::string> used;
  for (const auto& name : backupFiles::newestFirst(backupFiles::list())) {
    if (open.empty()) break;
    auto text = backupFiles::read(name);
    auto backup = text ? mngPlayerData.getDataQuietly(*text) : std::nullopt;
    if (!backup) continue;
    auto form = formOf(*backup, stored, now);
    if (!form) continue;
    if (takeFrom(*form) && !used) used = name;
  }
  // The managers read the files as repaired; what no source held reads as its default.
  put(stored);
  persist::initManagers();
  storeRead::takeBroken();
  if (used) tell(files, *used);
  return used;
}

}  // namespace valueRepair
