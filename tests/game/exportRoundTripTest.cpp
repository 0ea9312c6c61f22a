#include <random>

#include "gameFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/snapshotCheck.h"
#include "src/model/tables.h"

namespace {

// Case 5 of step() picks an entry with draw(7), so a change in the length of this list must be
// made there too.
const char* const kUpgrades[] = {"dmgBase",    "critChance", "critDmg",   "goldMonsterChance",
                                 "weapSlot_1", "weapSlot_2", "weapSlot_3"};

// One seeded play of the real scene, the real chest window included: taps, kills,
// bosses, upgrades, chests, slots, talents, potions, adverts and rebirths in an
// order the seed draws, with three rebirths and a class on the way. After every
// step the game's own code must come back whole.
class ExportRoundTrip : public GameTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    resetScreenRegistry();  // the real windows, the chest's among them
    resetWindowRegistry();
  }

  // Gives 0 to n - 1, both ends included. n must be at least 1, which is why the callers test a
  // list for emptiness before drawing from it.
  int draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // Leaves out the weapon in hand and those in slots, so a weapon drawn from the result does not
  // end up in two places.
  std::vector<std::string> unplacedWeapons() const {
    std::vector<std::string> out;
    for (const auto& e : playerStats.playerInventory) {
      bool placed = e.id == playerStats.currentWeapon;
      for (const auto& [slot, id] : playerStats.weaponSlots) placed = placed || id == e.id;
      if (!placed) out.push_back(e.id);
    }
    return out;
  }

  // A locked talent beside the start cell or an unlocked one, as the panel offers them.
  std::optional<std::string> unlockableTalent() {
    const TalentLayout& grid = mngSkillTree.layout();
    const auto& unlocked = mngSkillTree.getUnlockedNodes();
    auto open = [&](int x, int y) {
      return grid.kindAt(x, y) == 2 || unlocked.contains(talentNodeId(x, y));
    };
    for (int y = 1; y <= grid.height(); ++y)
      for (int x = 1; x <= grid.width(); ++x) {
        // Kinds below 3 and cells without a kind are not offered; kind 2 is the start cell, which
        // opens its neighbours without being in the unlocked set.
        const auto kind = grid.kindAt(x, y);
        if (!kind || *kind < 3 || unlocked.contains(talentNodeId(x, y))) continue;
        if (open(x - 1, y) || open(x + 1, y) || open(x, y - 1) || open(x, y + 1)) return talentNodeId(x, y);
      }
    return std::nullopt;
  }

  void openChest() {
    resources.add("gems", -60);
    openWindow("openChest",
               {.parent = sceneParts(scene()).ui.get(), .chest = {.id = "chest_01", .chestImg = "ui_icon_chest_1", .price = 60}});
    h.advance(2500);
    h.tap("chestClose");
    h.advance(500);
    ++chests;
  }
  void rebirth() {
    scene()->makeRebirth();
    h.advance(4000);
    if (mngPlayerSpec.currentSpec == 0 && playerStats.statistic.rebirths > 2) mngPlayerSpec.currentSpec = 1 + draw(3);
  }

  // Every play opens chests and is reborn at least once, whatever else it draws.
  void step(int n) {
    auto* s = scene();
    if (!s) return;
    // These fixed steps, with 40, 80 and 100 below, secure the two chests and three rebirths that
    // the test asks for at the end, whatever the seed draws.
    if (n == 25 || n == 55) {
      if (resources.get("gems") < 60) resources.add("gems", 60);
      openChest();
      return;
    }
    if (n == 40 || n == 80 || n == 100) {
      rebirth();
      return;
    }
    // Values 0 to 13 are drawn, so only 13 reaches the default, and the kill and boss cases come
    // up twice as often as the single ones.
    switch (draw(14)) {
      case 0:
        waitForMonster();
        for (int i = draw(20); i >= 0; --i) {
          h.tap(207, 330);
          h.advance(40);
        }
        break;
      case 1:
      case 2:
        for (int i = draw(6); i >= 0; --i) killMonster();
        break;
      case 3:
      case 4:
        // On to the next zone: the kills it needs, then its boss.
        for (int i = 0; i < 12 && !mngLevel.readyForBoss(); ++i) killMonster();
        if (mngLevel.readyForBoss() && !isBossFight) {
          s->startBossFight();
          h.advance(200);
          killMonster();
        }
        break;
      case 5: {
        const char* id = kUpgrades[draw(7)];
        const double price =
            getUpgradePrice(id, playerStats.getUpgradeLevel(id), playerStats.stats.upgrade_price);
        if (resources.get("gold") >= price) {
          resources.add("gold", -price);
          playerStats.upgradeStat(id, 1);
        }
        break;
      }
      case 6:
        if (resources.get("gems") >= 60) openChest();
        break;
      case 7: {
        const auto free = unplacedWeapons();
        if (free.empty()) break;
        const std::string id = free[draw(static_cast<int>(free.size()))];
        const int slot = 1 + draw(3);
        playerStats.weaponSlots[slot] = id;
        s->updateWeaponSlot(slot, id);
        playerStats.updateStats();
        break;
      }
      case 8: {
        const auto free = unplacedWeapons();
        if (free.empty()) break;
        playerStats.swapWeapon(free[draw(static_cast<int>(free.size()))]);
        s->swapWeapon(playerStats.currentWeapon);
        break;
      }
      case 9:
        if (resources.get("skill_points") >= 1)
          if (auto id = unlockableTalent()) {
            resources.add("skill_points", -1);
            mngSkillTree.unlockNode(*id);
            playerStats.updateStats();
          }
        break;
      case 10:
        if (draw(2)) playerStats.addAutoTap(213);
        else if (resources.get("gems") >= 40) {
          resources.add("gems", -40);
          playerStats.buffs.dmg = 1;
          playerStats.updateStats();
        }
        break;
      case 11:
        s->dropGems(20 + draw(200));
        // Grows with the zone: at level 1 this is floor(1.035 * 500) = 517.
        s->dropGold(std::floor(std::pow(1.035, mngLevel.currentLevel) * 500));
        h.advance(3000);
        break;
      case 12:
        if (mngLevel.currentLevel >= 3 && draw(3) == 0) rebirth();
        break;
      default:
        h.advance(500 + draw(4000));
        break;
    }
  }

  void expectRoundTrip(int n) {
    // No frame runs between this snapshot and the comparisons below, so a difference comes from
    // the conversion and not from play moving on.
    const SaveSnapshot live = mngPlayerData.buildSnapshot();
    std::string why;
    ASSERT_TRUE(checkSnapshot(snapshotToJson(live), &why)) << "step " << n << ": " << why;
    auto back = mngPlayerData.getData(mngPlayerData.getString());
    ASSERT_TRUE(back) << "step " << n;
    EXPECT_TRUE(*back == live) << "step " << n;
    // Holds at steps 9, 19 and so on up to 119. Loading overwrites the live state, so the fresh
    // snapshot shows whether the load put back what the code carried.
    if (n % 10 == 9) {
      ASSERT_TRUE(mngPlayerData.loadTableToGame(*back)) << "step " << n;
      EXPECT_TRUE(mngPlayerData.buildSnapshot() == live) << "step " << n;
    }
  }

  std::mt19937 rng;
  int chests = 0;
};

TEST_P(ExportRoundTrip, EveryStateOfAPlayComesBackFromItsOwnCode) {
  rng.seed(static_cast<unsigned>(GetParam()));
  startToGame(static_cast<uint64_t>(GetParam()));
  resources.add("gems", 300);  // enough for a few chests from the start
  auto levels = [] {
    double sum = 0;
    for (const auto& e : playerStats.playerInventory) sum += e.lvl;
    return sum;
  };
  const double levelsAtStart = levels();
  for (int n = 0; n < 120; ++n) {
    step(n);
    if (engine::composer().currentName() != "scene.game") h.advance(3000);
    expectRoundTrip(n);
    // An ASSERT in a helper leaves just that helper, so the loop has to stop itself after a fatal
    // failure.
    if (HasFatalFailure()) return;
  }
  EXPECT_GE(playerStats.statistic.rebirths, 3);
  EXPECT_GE(chests, 2);
  EXPECT_GE(levels(), levelsAtStart + chests) << "each chest gave a weapon or a level";
}

// The end of Range is exclusive, so the seeds are 1 to 50.
INSTANTIATE_TEST_SUITE_P(Seeds, ExportRoundTrip, ::testing::Range(1, 51));

}  // namespace
