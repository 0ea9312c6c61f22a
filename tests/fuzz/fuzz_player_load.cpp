// Save files edited by hand or damaged: whatever the store holds, loading the
// player, the zone and the achievements must not crash, must keep only weapons the
// game knows and keep every achievement level within its range. The input is one
// JSON object of file name -> record.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/services/console.h"
#include "engine/store/kvStore.h"
#include "libs/quenlith.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"

namespace {

void check(bool ok) {
  if (!ok) __builtin_trap();
}

const std::string& folder() {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("fuzz_player_load_" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    engine::setConsoleSink([](const std::string&) {});
    return d.string();
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto files = engine::Json::parse(data, data + size, nullptr, false);
  if (!files.is_object()) return 0;

  auto& st = engine::store();
  st.clearCache();
  st.setDirectory(folder());
  for (auto f = files.begin(); f != files.end(); ++f) {
    if (!f.value().is_object()) continue;
    for (auto k = f.value().begin(); k != f.value().end(); ++k) st.set(f.key(), k.key(), k.value());
  }

  seedRandom(1);
  mngAchievements.init();
  playerStats.init();
  mngLevel.init();

  for (const auto& e : playerStats.playerInventory) check(getWeaponDef(e.id) != nullptr);
  for (const auto& [slot, id] : playerStats.weaponSlots) {
    check(slot >= 1 && slot <= MAX_WEAPON_SLOT);
    check(getWeaponDef(id) != nullptr);
  }
  check(getWeaponDef(playerStats.currentWeapon) != nullptr);

  const MonsterStats monster{.hp = 5, .hpMax = 10};
  playerStats.getDmg(monster);
  for (int n = 0; n <= MAX_WEAPON_SLOT + 1; ++n) playerStats.getSlotWeaponDmg(n, monster);
  playerStats.getOfflineRewards();
  playerStats.getRebirtRewards();
  playerStats.getBonusPerMonster(90);
  check(mngLevel.monsterList.size() == 3);

  for (auto id : MngAchievements::ids) mngAchievements.addProgress(id, 1e6);
  for (auto id : MngAchievements::ids) {
    const AchievementRecord* a = mngAchievements.getAchievementInfo(id);
    check(a && a->currentLevel >= 1 && a->currentLevel <= static_cast<int>(a->target.size()));
  }
  mngAchievements.getTotalPoints();
  st.clearCache();
  return 0;
}
