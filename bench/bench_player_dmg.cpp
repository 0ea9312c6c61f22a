// Tap damage with a well-developed player: 60 talents, five filled slots, the
// whole collection and every achievement part-way through a level. getDmg
// rebuilds the stats on every call, so this is the cost of one tap.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/store/kvStore.h"
#include "libs/quenlith.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/talentLayout.h"

namespace {

// Eight columns, the start at the top left, every other cell one of the kinds.
std::string talentGrid(int rows) {
  std::string text = "{";
  int kind = 3;
  for (int y = 1; y <= rows; ++y) {
    text += "{";
    for (int x = 1; x <= 8; ++x) {
      text += (x == 1 && y == 1) ? "2" : std::to_string(kind);
      if (!(x == 1 && y == 1)) kind = kind == 36 ? 3 : kind + 1;
      text += x < 8 ? "," : "";
    }
    text += y < rows ? "}," : "}";
  }
  return text + "}";
}

void setUpPlayer() {
  const auto dir = std::filesystem::temp_directory_path() / "tapsmith_bench_player_dmg";
  std::filesystem::remove_all(dir);
  engine::store().clearCache();
  engine::store().setDirectory(dir.string());

  mngAchievements.init();
  for (auto id : MngAchievements::ids) {
    const AchievementRecord* a = mngAchievements.getAchievementInfo(id);
    mngAchievements.addProgress(id, a->target[0]);      // to level 2
    mngAchievements.addProgress(id, a->target[1] / 2);  // half way through it
  }

  mngSkillTree.setLayout(parseTalentLayout(talentGrid(9)));
  mngSkillTree.reset();
  int unlocked = 0;
  for (int y = 1; y <= 9 && unlocked < 60; ++y)
    for (int x = 1; x <= 8 && unlocked < 60; ++x) {
      if (x == 1 && y == 1) continue;
      mngSkillTree.unlockNode(talentNodeId(x, y));
      ++unlocked;
    }

  mngPlayerSpec.init();
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  mngPlayerSpec.curPower = 10;
  mngLevel.changeLevel(120);

  playerStats = PlayerStats();
  playerStats.init();
  const char* slots[] = {"sword_09", "staff_16", "sword_15", "scythe_01", "axe_07"};
  for (int n = 1; n <= MAX_WEAPON_SLOT; ++n) {
    playerStats.playerInventory.push_back({slots[n - 1], 5 + n});
    playerStats.weaponSlots[n] = slots[n - 1];
  }
  for (const auto& w : weaponTable())
    if (playerStats.getWeaponLevel(w.id) == 0) playerStats.playerInventory.push_back({std::string(w.id), 3});
  playerStats.currentWeapon = "sword_eye_01";
  playerStats.upgrades["dmgBase"] = 250;
  playerStats.upgrades["critChance"] = 40;
  playerStats.buffs.dmg = 1;
  playerStats.updateStats();
}

void BM_getDmg(benchmark::State& state) {
  setUpPlayer();
  seedRandom(7);
  const MonsterStats monster{.hp = 400, .hpMax = 1000, .boss = false};
  for (auto _ : state) benchmark::DoNotOptimize(playerStats.getDmg(monster));
  state.counters["talents"] = static_cast<double>(mngSkillTree.getNodesToSave().size());
  state.counters["weapons"] = static_cast<double>(playerStats.playerInventory.size());
}
BENCHMARK(BM_getDmg)->Unit(benchmark::kMicrosecond);

}  // namespace
