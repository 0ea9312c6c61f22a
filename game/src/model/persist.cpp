#include "src/model/persist.h"

#include <algorithm>
#include <set>

#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/store/kvStore.h"
#include "src/model/backupFiles.h"
#include "src/model/dailyKeys.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/saveRepair.h"
#include "src/model/saveProblems.h"
#include "src/model/saveSnapshot.h"
#include "src/model/snapshotFields.h"
#include "src/model/storeRead.h"
#include "src/model/valueRepair.h"

namespace {

using nlohmann::json;
// True while saveGame runs, so a save set off from inside it returns at once instead of starting
// over.
bool gSaving = false;
int gCommitDepth = 0;
// A multiset, since two holds may carry the same second and each needs its own release.
std::multiset<int64_t> gLoginHolds;

// Without the write flag the value is only handed to the store, which lets a group of keys share
// one request on its last key.
void set(const std::string& file, const std::string& key, json value, bool write = false) {
  engine::store().set(file, key, std::move(value), write);
}

// GAME_OPTIONS from the settings file as it stands.
void readOptions() {
  GAME_OPTIONS = GameOptions{};
  snapshotFields::loadRows(GAME_OPTIONS);
}

}  // namespace

namespace persist {

bool saving() { return gSaving; }

// The managers read from the store, so the start values must be in place before this runs: load
// registers them first, and resetGameData sets them back first.
void initManagers() {
  dailyKeys::check();
  mngAchievements.init();
  playerStats.init();
  mngLevel.init();
  mngSkillTree.init();
  mngPlayerSpec.init();
  mngQuests.init();
}

void openFolder(const std::string& dir) {
  engine::store().setFileNames(saveFile::all());
  engine::store().setDirectory(dir);
}

void load() {
  if (!engine::device().isSimulator()) engine::store().setSecureMode(true);
  backupFiles::removeLeftovers();
  saveProblems::watchStore();  // before the first file is read
  gLoginHolds.clear();         // a new run: no offline window is on screen yet
  saveDefaults::registerAll(engine::clock().wallSeconds());
  readOptions();
  playerStats.onWeaponsChanged = [] { saveGame(); };
  storeRead::takeBroken();  // only what this load reads
  initManagers();
  // Broken values first, while the damaged files are still on disk to be kept; the
  // files set aside whole follow, and their repair saves everything.
  const bool valuesTaken = valueRepair::repair(storeRead::takeBroken()).has_value();
  if (!saveRepair::repairFromBackup() && valuesTaken) saveAndFlush();
}

bool saveAndFlush() {
  saveGame();
  bool written = engine::store().flush();
  for (const auto& f : saveFile::all()) written = written && !engine::store().wasLeftAlone(f);
  return written;
}

void storeOptions() {
  for (const auto& v : snapshotFields::all())
    if (v.reader == snapshotFields::Reader::options) set(*v.file, std::string(v.key), snapshotFields::liveValue(v), true);
}

GameOptions storedOptions(const GameOptions& missing) {
  GameOptions out = missing;
  for (const auto& v : snapshotFields::all()) {
    if (v.reader != snapshotFields::Reader::options) continue;
    const bool fallback = v.live(v, &missing).get<bool>();
    v.put(v, storeRead::boolean(engine::store().get(*v.file, std::string(v.key)), fallback) ? 1 : 0, &out);
  }
  return out;
}

void holdLastLogin(int64_t since) { gLoginHolds.insert(since); }

void releaseLastLogin(int64_t since) {
  // Erasing by iterator removes a single entry; erasing by value would end every hold with the
  // same second. A time that is not held is ignored.
  if (auto it = gLoginHolds.find(since); it != gLoginHolds.end()) gLoginHolds.erase(it);
}

void commit(const std::function<void()>& change) {
  {
    // The destructor lowers the depth even when the change throws, in which case the exception
    // leaves commit without a save. The block has to close before the depth is tested below, or
    // even the outermost commit would still count itself.
    struct Depth {
      Depth() { ++gCommitDepth; }
      ~Depth() { --gCommitDepth; }
    } depth;
    if (change) change();
  }
  // Only the outermost commit saves. A commit inside another raises the depth to 2 and leaves it
  // at 1, so it returns here; the outer one reaches 0 and saves both changes together.
  if (gCommitDepth != 0) return;
  saveGame();
  engine::store().writeNow();  // one batch: its journal makes it whole on disk, or leaves it out whole
}

}  // namespace persist

void saveGame() {
  if (gSaving) return;
  gSaving = true;
  using namespace saveFile;

  for (const auto& v : snapshotFields::all()) {
    if (v.storeHeld) continue;
    json value = snapshotFields::liveValue(v);
    // The last login is kept no later than an absence whose gold is still on offer.
    if (v.rule == snapshotFields::Rule::lastLogin && !gLoginHolds.empty())
      value = std::min(value.get<int64_t>(), *gLoginHolds.begin());
    if (v.copy) set(*v.copy, std::string(v.key), value, true);
    set(*v.file, std::string(v.key), std::move(value), true);
  }

  gSaving = false;
}

void resetGameData() {
  using namespace saveFile;
  for (const auto& file : {settings, statistic, upgrades, player}) engine::store().reset(file);

  const auto defaults = saveDefaults::all(engine::clock().wallSeconds());
  auto setBack = [&](const std::string& file, auto&& keep, auto&& writes) {
    std::vector<const saveDefaults::Key*> keys;
    for (const auto& k : defaults)
      if (k.file == file && keep(k)) keys.push_back(&k);
    for (size_t i = 0; i < keys.size(); ++i)
      set(file, keys[i]->key, keys[i]->value, writes(i + 1 == keys.size()));
  };
  auto all = [](const saveDefaults::Key&) { return true; };
  auto lastOnly = [](bool last) { return last; };
  auto each = [](bool) { return true; };

  // The same write requests as saveGame: one per file, on its last key.
  for (const auto& file : {settings, player, currentWeaponCopy, inventoryCopy, slotsCopy, goldCopy,
                           gemsCopy, upgrades, statistic})
    setBack(file, all, lastOnly);
  // The daily keys stay: the store keeps them; so does the talent tree's version.
  setBack(quests, [](const saveDefaults::Key& k) { return !k.row->storeHeld; }, lastOnly);
  setBack(spec, [](const saveDefaults::Key& k) { return k.row->rule != snapshotFields::Rule::version; }, each);
  setBack(achievements, all, each);

  // The settings file is back to its start values: so are the options in play, or the
  // next save would write the old ones back.
  readOptions();
  persist::initManagers();
}
