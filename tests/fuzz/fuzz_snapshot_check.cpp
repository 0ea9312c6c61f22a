// Any JSON behind a valid digest: the checks either refuse it or let through only
// values the game can load, save and play with.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "src/model/exportCode.h"
#include "src/model/gameSettings.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"

namespace {

bool setUp() {
  engine::setConsoleSink([](const std::string&) {});
  mngPlayerData.showAlert = [](const std::string&, const std::string&, const std::string&) {
    __builtin_trap();  // the digest is always right here
  };
  // Files go nowhere real; nothing is flushed anyway.
  const std::string dir = (std::filesystem::temp_directory_path() / "tapsmith-fuzz-docs").string();
  engine::files().setDocumentsDir(dir);
  engine::store().setDirectory(dir);
  if (const char* res = std::getenv("TAPSMITH_RES")) engine::files().setResourceDir(res);
  persist::load();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = setUp();
  (void)ready;
  const std::string json(reinterpret_cast<const char*>(data), size);
  if (json.empty() || json[0] != '{') return 0;  // the code's JSON always starts there
  auto snapshot = mngPlayerData.getData(exportCode::make(json, gameSettings().exportSalt));
  if (!snapshot) return 0;
  if (!mngPlayerData.loadTableToGame(*snapshot)) __builtin_trap();
  saveGame();
  persist::initManagers();  // the start-up pass every import goes through
  if (!(mngPlayerData.buildSnapshot().ps_currentWeapon == snapshot->ps_currentWeapon)) __builtin_trap();

  // A little play on the loaded state.
  MonsterStats monster;
  monster.hp = 5;
  monster.hpMax = 10;
  playerStats.updateStats();
  (void)playerStats.getDmg(monster);
  for (int slot = 1; slot <= 5; ++slot) (void)playerStats.getSlotWeaponDmg(slot, monster);
  (void)playerStats.getOfflineRewards();
  (void)playerStats.getRebirtRewards();
  (void)mngSkillTree.getBonuses();
  mngQuests.update();
  mngQuests.addQuestProgress(1, 1);
  mngLevel.addProgress();
  engine::store().clearCache();  // keep memory flat across runs
  persist::load();
  return 0;
}
