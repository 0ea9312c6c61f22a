#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/clock.h"
#include "libs/quenlith.h"
#include "model/storeFixture.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/talentLayout.h"

namespace {

// Full health counts as healthy, which brings its own damage bonus.
constexpr MonsterStats kFull{.hp = 100, .hpMax = 100};
// Neither healthy nor injured, so damage can be checked without either bonus.
constexpr MonsterStats kHalf{.hp = 50, .hpMax = 100};
// Exactly on the 30 % limit, which still counts as injured.
constexpr MonsterStats kInjured{.hp = 30, .hpMax = 100};

// A new game with every manager at its start state.
class Player : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    engine::clock().setManual(true);
    engine::clock().setWallSeconds(1'700'000'000);
    mngAchievements.init();
    mngSkillTree.init();
    mngPlayerSpec.init();
    mngLevel.changeLevel(1);
    playerStats.init();
  }
  void TearDown() override {
    engine::clock().setManual(false);
    StoreFixture::TearDown();
  }
  PlayerStats& p = playerStats;
};

TEST_F(Player, NewGameStats) {
  const StatBlock& s = p.stats;
  EXPECT_EQ(s.gold_bonus, 1.5);
  EXPECT_EQ(s.rebirth_bonus, 2);
  EXPECT_EQ(s.crit_chance, 1);
  EXPECT_EQ(s.crit_dmg, 1.5);
  EXPECT_EQ(s.gold_monster_chance, 1);
  EXPECT_EQ(s.class_exp, 1);
  for (const char* zero : {"tap_dmg", "wep_slot_dmg", "wep_slot_speed", "gold_offline", "gold_hit",
                           "monster_hp", "boss_hp", "boss_time", "boss_dmg", "healthy_dmg", "injured_dmg",
                           "spec_bonus", "double_hit", "upgrade_price", "gem_chance_boss", "crit_to_healthy"})
    EXPECT_EQ(s.get(zero), 0) << zero;
  EXPECT_EQ(p.playerInventory, (std::vector<InventoryEntry>{{"noviceSword", 1}}));
  EXPECT_EQ(p.currentWeapon, "noviceSword");
  EXPECT_TRUE(p.weaponSlots.empty());
  // Upgrades start at level 1, not 0; the formulas therefore count level - 1 steps.
  for (auto id : PlayerStats::upgradeIds) EXPECT_EQ(p.getUpgradeLevel(id), 1) << id;
  EXPECT_EQ(p.statistic.lastLogin, 1'700'000'000);
  EXPECT_EQ(p.statistic.tutorial_step, 1);
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_EQ(resources.get("skill_points"), 3);
  // The getter gives ten times the stat: 1 becomes 10 here, and 1.9 becomes 19 in a later test.
  EXPECT_EQ(p.getGoldMonsterChance(), 10);
  EXPECT_EQ(p.getGoldBonus(), 1.5);
}

TEST_F(Player, WeaponStatsByLevel) {
  struct Case {
    const char* id;
    int level;
    double baseDmg, bonusDmg;
  };
  // Base damage is rounded to the nearest whole number: 17.45 gives 17, but 45 + 4.62 = 49.62
  // gives 50. Bonus damage grows by exactly 1 a level, so staff_16 goes from 15 to 19 in four
  // levels. Level 0 is accepted, and an unknown id gives zeros.
  const Case cases[] = {
      {"noviceSword", 1, 8, 1},   {"noviceSword", 10, 17, 10},  // 8 + 1.05 x 9 = 17.45
      {"axe_01", 1, 13, 3},       {"axe_01", 3, 15, 5},         // 13 + 2.116
      {"axe_07", 2, 21, 7},       {"scythe_01", 4, 29, 13},     // 26 + 3.288
      {"staff_16", 1, 45, 15},    {"staff_16", 5, 50, 19},      // 45 + 4.62
      {"sword_15", 0, 49, 14},    {"no_such_weapon", 3, 0, 0},
  };
  for (const auto& c : cases) {
    const WeaponStats w = p.getWeaponStats(c.id, c.level);
    EXPECT_EQ(w.baseDmg, c.baseDmg) << c.id << " " << c.level;
    EXPECT_EQ(w.bonusDmg, c.bonusDmg) << c.id << " " << c.level;
  }
}

TEST_F(Player, WeaponLevelAndCollection) {
  p.playerInventory = {{"noviceSword", 2}, {"axe_01", 3}, {"noviceSword", 4}};
  EXPECT_EQ(p.getWeaponLevel("noviceSword"), 4);  // the last entry counts
  EXPECT_EQ(p.getWeaponLevel("axe_01"), 3);
  EXPECT_EQ(p.getWeaponLevel("sword_09"), 0);
  // The collection bonus adds up the entries, so a duplicate counts twice: 2 and 4 for the two
  // swords and 5 for the axe, 11 in total.
  EXPECT_EQ(p.getTotalCollectionBonus(), 2 + 5 + 4);
}

TEST_F(Player, TapDamageByDamageUpgrade) {
  struct Case {
    int dmgBase;
    double dmg;
  };
  // 8 x 1.01 x 1.0125^(L-1) + min(L-1, 3)
  const Case cases[] = {{1, 8}, {2, 9}, {4, 11}, {5, 11}, {6, 12}, {40, 16}};
  // The 1.01 is the collection bonus of one point, worth 1 %. The flat part stops growing at 3, so
  // levels 5 and 6 differ by the power alone: 8.49 + 3 rounds to 11 and 8.60 + 3 to 12. The level
  // is changed without updateStats(), so calcDmg must read it directly.
  for (const auto& c : cases) {
    p.upgrades["dmgBase"] = c.dmgBase;
    EXPECT_EQ(p.calcDmg(kHalf), c.dmg) << "dmgBase " << c.dmgBase;
  }
}

TEST_F(Player, CriticalTapsFollowTheChance) {
  // A fixed seed makes the count the same on each run.
  seedRandom(12345);
  int crits = 0;
  const int taps = 20000;
  for (int i = 0; i < taps; ++i) {
    const double d = p.getDmg(kHalf);
    // A plain hit is 8 and a critical one 8 x 1.5 = 12, so the amount alone tells which it was,
    // and the flag must agree.
    ASSERT_TRUE(d == 8 || d == 12) << d;
    EXPECT_EQ(p.lastTapIsCritical, d == 12);
    crits += d == 12;
  }
  // 10 of 1000 roll values, the first of them half as likely: 9.5 / 999.
  EXPECT_NEAR(static_cast<double>(crits) / taps, 9.5 / 999, 0.004);

  // Without the cap this would be 1 + 999 x 0.12 = 120.88.
  p.upgrades["critChance"] = 1000;  // far above the cap
  // The chance is held in the stats block, so the new level has no effect until this call.
  p.updateStats();
  EXPECT_EQ(p.stats.crit_chance, 75);
  crits = 0;
  for (int i = 0; i < taps; ++i) crits += p.getDmg(kHalf) == 12;
  // At 75 the first 750 roll values are critical, and the first of them is again half as likely:
  // 749.5 / 999 is about 0.75.
  EXPECT_NEAR(static_cast<double>(crits) / taps, 749.5 / 999, 0.02);
}

// Unlocks every node of a one-row layout after its start cell.
void unlockRow(const std::string& layout) {
  // Replaces the grid in the global tree. The talents reach the stats only at the next recompute,
  // which is left to the caller.
  mngSkillTree.setLayout(parseTalentLayout(layout));
  const int width = mngSkillTree.layout().width();
  // Node positions count from 1, and x = 1 is the start cell, so unlocking begins at 2.
  for (int x = 2; x <= width; ++x) mngSkillTree.unlockNode(talentNodeId(x, 1));
}

TEST_F(Player, TalentsFeedTheStats) {
  unlockRow("{{2,32,32,34,6,17}}");  // two keen eyes, marksman, gold i, slot dmg i
  p.updateStats();
  // Two nodes of 8 on top of the starting 1.
  EXPECT_DOUBLE_EQ(p.stats.crit_chance, 17);
  EXPECT_DOUBLE_EQ(p.stats.crit_dmg, 2.5);
  EXPECT_DOUBLE_EQ(p.stats.healthy_dmg, 0.35);
  // Acts as a switch: when set, taps on a healthy monster are critical without depending on the
  // chance.
  EXPECT_EQ(p.stats.crit_to_healthy, 1);
  EXPECT_DOUBLE_EQ(p.stats.gold_bonus, 1.51);
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_dmg, 1);
}

TEST_F(Player, CritChanceCapHoldsForTalentsAndUpgradesTogether) {
  unlockRow("{{2,32,32,32,32,32,32,32,32,32,32,32}}");  // 11 x 8 = 88
  p.upgrades["critChance"] = 10;                           // + 1.08
  // Also does the recompute, which is why no updateStats() is needed. The uncapped chance would be
  // 1 + 88 + 1.08 = 90.08.
  p.setRageMode(true);                                      // rage leaves crit alone
  EXPECT_EQ(p.stats.crit_chance, 75);
  // The 100 comes from rage alone; this row has no slot damage talents.
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_dmg, 100);
}

TEST_F(Player, MarksmanCritsEveryTapOnAHealthyMonster) {
  unlockRow("{{2,34}}");
  seedRandom(99);
  for (int i = 0; i < 500; ++i) {
    // 8 x (1 + 0.35 + 0.01) = 10.88 -> 11, critical 16.5 -> 17
    ASSERT_EQ(p.getDmg(kFull), 17);
    ASSERT_TRUE(p.lastTapIsCritical);
  }
  // Once hurt, the same monster is rolled for normally.
  MonsterStats m = kFull;
  // One critical hit of 17 leaves 83 of 100. That is no longer full health, so both the healthy
  // bonus and the sure critical are gone.
  m.hp -= p.getDmg(m);
  int crits = 0;
  for (int i = 0; i < 2000; ++i) {
    const double d = p.getDmg(m);
    ASSERT_TRUE(d == 8 || d == 12) << d;
    crits += p.lastTapIsCritical;
  }
  // About 19 criticals are expected in 2000 taps, so 60 leaves wide room for chance while still
  // catching a talent that keeps working.
  EXPECT_LT(crits, 60);
}

TEST_F(Player, SlotDamage) {
  p.playerInventory = {{"noviceSword", 1}, {"sword_10", 1}};  // collection bonus 2
  p.weaponSlots[1] = "sword_10";
  struct Case {
    int slot;
    int upgradeLevel;
    double dmg;
  };
  // Level 1 isn't the formula with a power of zero: the growth term is left out altogether. With
  // it, the result would be 10.2 x 1.8 = 18.36 instead of 8.16, so the first upgrade more than
  // doubles the damage.
  const Case cases[] = {
      {1, 2, 19},  // 10.2 x (1.0176 + 0.3 + 0.5) = 18.54
      {1, 1, 8},   // 10.2 x (0.5 + 0.3) = 8.16
      {1, 10, 20}, // 10.2 x (1.0176^9 + 0.8) = 20.09
  };
  for (const auto& c : cases) {
    p.upgrades["weapSlot_1"] = c.upgradeLevel;
    EXPECT_EQ(p.getSlotWeaponDmg(c.slot, kHalf), c.dmg) << "level " << c.upgradeLevel;
  }
  EXPECT_EQ(p.getSlotWeaponDmg(2, kHalf), 0);  // empty
  // Slot numbers run from 1 to 5. Those outside the range give 0, just as an empty slot does.
  EXPECT_EQ(p.getSlotWeaponDmg(0, kHalf), 0);
  EXPECT_EQ(p.getSlotWeaponDmg(6, kHalf), 0);

  p.weaponSlots.clear();
  p.weaponSlots[3] = "sword_10";
  // The growth factor and the added term depend on the slot: 1.1 and 0.9 here, against 1.0176 and
  // 0.3 in slot 1.
  p.upgrades["weapSlot_3"] = 3;  // 10.2 x (1.1^2 + 0.9 + 0.5) = 26.62
  EXPECT_EQ(p.getSlotWeaponDmg(3, kHalf), 27);
}

TEST_F(Player, DamageModifierByMonsterState) {
  p.playerInventory = {{"noviceSword", 1}, {"axe_07", 1}, {"sword_14", 1}, {"polearm_11", 1}};
  // Slot 3 is left out on purpose of the check, so the weapon in slot 4 must be found past a gap.
  p.weaponSlots = {{1, "axe_07"}, {2, "sword_14"}, {4, "polearm_11"}};
  p.updateStats();
  struct Case {
    MonsterStats m;
    double mod;
  };
  // The parts add up. Against a boss 0.10 more applies: 0.12 + 0.10 = 0.22 when healthy, 0.03 +
  // 0.10 = 0.13 when injured.
  const Case cases[] = {
      {kFull, 0.12},                                    // healthy
      {kHalf, 0},                                       // neither
      {kInjured, 0.03},                                 // at 30 % exactly
      {{.hp = 100, .hpMax = 100, .boss = true}, 0.22},  // healthy boss
      {{.hp = 10, .hpMax = 100, .boss = true}, 0.13},   // injured boss
  };
  // Compared with a tolerance because sums of decimal fractions aren't exact in binary.
  for (const auto& c : cases) EXPECT_NEAR(p.getDmgMod(c.m), c.mod, 1e-12) << c.m.hp;
}

TEST_F(Player, BonusesFromSlotsAndTapWeapon) {
  p.playerInventory = {{"noviceSword", 1}, {"sword_05", 3}, {"staff_17", 2}};
  p.weaponSlots[3] = "sword_05";  // slots 1 and 2 empty
  p.currentWeapon = "staff_17";
  p.updateStats();
  // A weapon's own stat grows with each level after the first: 0.05 and two steps of 0.025 for
  // level 3.
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_speed, 0.05 + 0.025 * 2);
  // staff_17 sits in no slot, so its bonus arrives through being the tap weapon: 12 plus one step
  // of 1.
  EXPECT_DOUBLE_EQ(p.stats.tap_dmg, 12 + 1);
}

TEST_F(Player, CapsHoldAndRageComesAfter) {
  struct Case {
    const char* weapon;
    int level;
    const char* stat;
    double capped;
  };
  // Levels are high enough to run past the limits. Shares stop at 0.95 and chances at 75, while
  // slot damage has no limit. The sword_09 row must stay last, because the rage checks after the
  // loop use the state it leaves behind.
  const Case cases[] = {
      {"scythe_12", 400, "monster_hp", 0.95},  {"quest_w_3", 500, "boss_hp", 0.95},
      {"polearm_19", 400, "gold_hit", 75},     {"sword_eye_01", 600, "double_hit", 75},
      {"quest_w_2", 300, "gem_chance_boss", 75}, {"sword_09", 400, "wep_slot_dmg", 419},  // not capped
  };
  for (const auto& c : cases) {
    p.playerInventory = {{"noviceSword", 1}, {c.weapon, c.level}};
    p.weaponSlots = {{1, c.weapon}};
    // Called for its recompute, after both the inventory and the slot have been changed.
    p.setRageMode(false);
    EXPECT_DOUBLE_EQ(p.stats.get(c.stat), c.capped) << c.weapon;
  }
  // sword_09 at 400 gives wep_slot_dmg 419; rage adds 100 on top, speed +6.
  p.setRageMode(true);
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_dmg, 519);
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_speed, 6);
  // Without an argument the call flips the mode, here from on to off, and the rage share
  // disappears again.
  p.setRageMode();
  EXPECT_FALSE(p.rageMode);
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_dmg, 419);
}

TEST_F(Player, BuffsAchievementsAndClassLevels) {
  p.buffs = {.dmg = 1, .gold = 1, .exp = 1};
  // Feeds one achievement three times, enough to pass several of its levels.
  for (double n : {25, 500, 3000}) mngAchievements.addProgress("boss_hunter", n);  // 6 points
  mngPlayerSpec.specsProgress[0].level = 5;
  mngPlayerSpec.specsProgress[2].level = 3;  // all levels 5 + 1 + 3 = 9
  p.updateStats();
  // The damage buff gives 25, and each achievement point 1.5 for taps but 2 for slots: 34 and 37.
  EXPECT_DOUBLE_EQ(p.stats.tap_dmg, 25 + 1.5 * 6);
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_dmg, 25 + 2 * 6);
  EXPECT_DOUBLE_EQ(p.stats.gold_bonus, 1.5 + 0.25 + 0.03 * 6);
  EXPECT_DOUBLE_EQ(p.stats.class_exp, 1.25);
  // The three starting levels count for nothing, so a sum of 9 leaves 6 steps. This 6 is not the 6
  // achievement points used above.
  EXPECT_DOUBLE_EQ(p.stats.spec_bonus, 6 * 0.0025);
}

TEST_F(Player, UpgradeLevelsFeedTheStats) {
  // The second argument is a number of levels to add, not the level to reach: 1 + 10 = 11. The
  // stats are recomputed by the call itself.
  p.upgradeStat("critChance", 10);
  p.upgradeStat("critDmg", 4);
  p.upgradeStat("goldMonsterChance", 2);
  p.upgradeStat("notAnUpgrade", 5);
  EXPECT_DOUBLE_EQ(p.stats.crit_chance, 1 + 10 * 0.12);
  EXPECT_DOUBLE_EQ(p.stats.crit_dmg, 1.5 + 4 * 0.025);
  EXPECT_DOUBLE_EQ(p.stats.gold_monster_chance, 1 + 2 * 0.45);
  EXPECT_DOUBLE_EQ(p.getGoldMonsterChance(), 19);
  EXPECT_EQ(p.getUpgradeLevel("critChance"), 11);
  // An unknown upgrade reads as 0, whereas a real one starts at 1. Neither upgradeStat() nor the
  // lookup may leave an entry for it in the map.
  EXPECT_EQ(p.getUpgradeLevel("notAnUpgrade"), 0);
  EXPECT_FALSE(p.upgrades.count("notAnUpgrade"));
}

TEST_F(Player, RebirthGemsByZone) {
  struct Case {
    int zone;
    double gems;
  };
  // Pairs of zones stand on both sides of two steps in the reward: 500 to 720 after zone 75, and
  // 900 to 1059 after zone 100. Up to 75 the cases follow 50 + 6 x zone, as 50 + 180 = 230 for
  // zone 30.
  const Case cases[] = {{1, 56}, {30, 230}, {50, 350}, {75, 500}, {76, 720}, {100, 900}, {101, 1059}};
  for (const auto& c : cases) {
    mngLevel.currentLevel = c.zone;
    EXPECT_EQ(p.getRebirtRewards().gems, c.gems) << "zone " << c.zone;
  }
}

TEST_F(Player, OfflineGold) {
  struct Case {
    int zone;
    int64_t away;
    double time, gold;
  };
  // Traced for one hour in zone 1: 101 / 6 rounds to 17, then 3600 / 6 / 17 = 35.3 gives 35 kills,
  // and 35 x 2 x 1.5 = 105 gold. The 1.5 is a new game's gold bonus. Two days away are paid as
  // one, 86400 seconds.
  const Case cases[] = {
      {1, 3600, 3600, 105},           // D 6, H 101, K 17, kills 35, G 2
      {1, 2 * 86400, 86400, 2541},    // kills round(14400 / 17) = 847, 2 x 847 x 1.5
      {1, 0, 0, 0},
      {20, 3600, 3600, 297},          // H 397, K 66, kills 9, G 22
  };
  for (const auto& c : cases) {
    mngLevel.currentLevel = c.zone;
    // Sets the last login back from the fixed clock, so the time away is exact.
    p.statistic.lastLogin = engine::clock().wallSeconds() - c.away;
    const OfflineRewards r = p.getOfflineRewards();
    EXPECT_EQ(r.time, c.time) << "zone " << c.zone << " away " << c.away;
    EXPECT_EQ(r.gold, c.gold) << "zone " << c.zone << " away " << c.away;
  }
}

TEST_F(Player, GoldPerMonsterOffer) {
  mngLevel.currentLevel = 1;
  EXPECT_EQ(p.getBonusPerMonster(60), 183);  // 2.035 x 60 x 1.5 = 183.15
  mngLevel.currentLevel = 10;
  // The zone counts twice, as a power and as a plain term: 1.4106 + 10 = 11.4106, times 180 is
  // 2053.9.
  EXPECT_EQ(p.getBonusPerMonster(120), 2054);  // (1.035^10 + 10) x 120 x 1.5
}

TEST_F(Player, DuelistWeakPointCountsForOneHit) {
  mngPlayerSpec.currentSpec = 2;
  p.updateStats();
  EXPECT_EQ(p.calcDmg(kHalf), 8);
  // The flag is set from outside before the hit, and calcDmg uses it up. That is why the next
  // call, with nothing else changed, is back at 8.
  p.lastTapIsWeakPoint = true;
  EXPECT_EQ(p.calcDmg(kHalf), 11);  // 8 x (1 + 0.38 + 0.01) = 11.12
  EXPECT_FALSE(p.lastTapIsWeakPoint);
  EXPECT_EQ(p.calcDmg(kHalf), 8);

  mngPlayerSpec.currentSpec = 3;  // the crusher leaves the flag alone
  p.lastTapIsWeakPoint = true;
  EXPECT_EQ(p.calcDmg(kHalf), 8);
  EXPECT_TRUE(p.lastTapIsWeakPoint);
}

TEST_F(Player, WizardPowerRaisesDamage) {
  mngPlayerSpec.currentSpec = 1;
  p.updateStats();
  // Set after updateStats() and still counted, so the power is read at the time of the hit and not
  // from the stats block.
  mngPlayerSpec.curPower = 25;  // full power: +0.1125
  EXPECT_EQ(p.calcDmg(kHalf), 9);  // 8 x 1.1225 = 8.98
}

TEST_F(Player, WeaponsGainedAndLevelled) {
  int saves = 0;
  // Counts the notifications, one for each of the three upgradeWeaponLevel() calls.
  p.onWeaponsChanged = [&] { ++saves; };
  p.upgradeWeaponLevel("noviceSword", 3);
  EXPECT_EQ(p.getWeaponLevel("noviceSword"), 4);
  p.upgradeWeaponLevel("sword_09", 3);  // new: level 1 whatever the count
  EXPECT_EQ(p.getWeaponLevel("sword_09"), 1);
  p.upgradeWeaponLevel("sword_09");
  EXPECT_EQ(p.getWeaponLevel("sword_09"), 2);
  EXPECT_EQ(p.playerInventory.size(), 2u);
  // Checked before swapWeapon(), so the count covers the level changes alone.
  EXPECT_EQ(saves, 3);

  p.swapWeapon("sword_09");
  EXPECT_EQ(p.currentWeapon, "sword_09");
  // 20 plus one step for level 2. The new tap weapon's bonus shows without a call to
  // updateStats(), so the swap recomputes by itself.
  EXPECT_DOUBLE_EQ(p.stats.wep_slot_dmg, 21);
}

TEST_F(Player, RebirthResetKeepsCollectionAndCurrencies) {
  p.playerInventory.push_back({"axe_01", 2});
  p.currentWeapon = "axe_01";
  p.weaponSlots[1] = "noviceSword";
  // Raised above the start level, so the loop below can tell a reset from values that never moved.
  for (auto id : PlayerStats::upgradeIds) p.upgrades[std::string(id)] = 7;
  p.buffs = {1, 1, 1};
  p.autoTap = 30;
  resources.set("gems", 99);
  p.rebirthReset();
  EXPECT_TRUE(p.weaponSlots.empty());
  for (auto id : PlayerStats::upgradeIds) EXPECT_EQ(p.getUpgradeLevel(id), 1) << id;
  EXPECT_EQ(p.buffs.dmg + p.buffs.gold + p.buffs.exp, 0);
  EXPECT_EQ(p.statistic.rebirths, 1);
  EXPECT_EQ(p.playerInventory.size(), 2u);
  EXPECT_EQ(p.currentWeapon, "axe_01");
  // Tap time outlasts a rebirth although the buffs are cleared.
  EXPECT_EQ(p.autoTap, 30);
  EXPECT_EQ(resources.get("gems"), 99);
}

TEST_F(Player, SmallSetters) {
  p.addAutoTap(90);
  p.addAutoTap(30);
  // Added time piles up, 90 + 30, while setDps() replaces the value and holds it at 0 or above.
  EXPECT_EQ(p.autoTap, 120);
  p.setDps(250);
  EXPECT_EQ(p.DPS, 250);
  p.setDps(-3);
  EXPECT_EQ(p.DPS, 0);
}

TEST(Resources, AddSetGet) {
  Resources r;
  EXPECT_EQ(r.get("gems"), 0);
  r.add("gems", 60);  // never set: behaves as set
  EXPECT_EQ(r.get("gems"), 60);
  r.add("gems", -100);
  // No lower limit: spending more than there is leaves a debt, so a caller has to check the
  // balance first.
  EXPECT_EQ(r.get("gems"), -40);
  r.set("gold", 1.5e20);
  r.add("gold", 0.5e20);
  // Larger than a 64-bit integer can hold, so amounts have to be floating point.
  EXPECT_EQ(r.get("gold"), 2e20);
  // The 3 skill points of a new game come from loading the player, not from this class.
  EXPECT_EQ(r.get("skill_points"), 0);
}

// --- loading from the store

class PlayerLoad : public Player {
 protected:
  // Puts a value in the store. SetUp has already run init(), so a test must call it again for the
  // player to see the value.
  void set(const char* file, const char* key, engine::Json v) { engine::store().set(file, key, std::move(v)); }
};

TEST_F(PlayerLoad, ReadsEveryFile) {
  set("pldat_a.json", "playerInventory",
      engine::Json::array({{{"id", "noviceSword"}, {"lvl", 3}}, {{"id", "axe_07"}, {"lvl", 2}}}));
  set("pldat_a.json", "currentWeapon", "axe_07");
  set("pldat_a.json", "weaponSlots", {{"2", "noviceSword"}});
  set("pldat_a.json", "gold", 1234.5);
  set("pldat_a.json", "gems", 77);
  set("pldat_a.json", "buffs", {{"dmg", 1}, {"gold", 0}, {"exp", 1}});
  set("pldat_a.json", "autoTap", 45);
  set("pldat_u.json", "dmgBase", 12);
  set("pldat_u.json", "weapSlot_2", 4);
  set("pldat_s.json", "cur_zone", 33);
  set("pldat_s.json", "rebirths", 2);
  set("pldat_s.json", "lastLogin", 1'690'000'000);
  set("pldat_s.json", "qRewCollected", 5);
  set("pldat_sp.json", "skill_points", 9);
  p.init();

  EXPECT_EQ(p.playerInventory, (std::vector<InventoryEntry>{{"noviceSword", 3}, {"axe_07", 2}}));
  EXPECT_EQ(p.currentWeapon, "axe_07");
  EXPECT_EQ(p.weaponSlots, (std::map<int, std::string>{{2, "noviceSword"}}));
  EXPECT_EQ(resources.get("gold"), 1234.5);
  EXPECT_EQ(resources.get("gems"), 77);
  EXPECT_EQ(resources.get("skill_points"), 9);
  EXPECT_EQ(p.buffs.dmg, 1);
  EXPECT_EQ(p.buffs.exp, 1);
  EXPECT_EQ(p.autoTap, 45);
  EXPECT_EQ(p.getUpgradeLevel("dmgBase"), 12);
  EXPECT_EQ(p.getUpgradeLevel("weapSlot_2"), 4);
  // No level was stored for this one, so it gets the start level.
  EXPECT_EQ(p.getUpgradeLevel("critDmg"), 1);
  EXPECT_EQ(p.statistic.cur_zone, 33);
  EXPECT_EQ(p.statistic.rebirths, 2);
  EXPECT_EQ(p.statistic.lastLogin, 1'690'000'000);
  EXPECT_EQ(p.statistic.qRewCollected, 5);
  // axe_07 at level 2: 0.12 and one step of 0.015. init() has thus computed the stats from the
  // loaded weapons.
  EXPECT_DOUBLE_EQ(p.stats.healthy_dmg, 0.12 + 0.015);
  // The loaded damage buff.
  EXPECT_DOUBLE_EQ(p.stats.tap_dmg, 25);
}

TEST_F(PlayerLoad, StartValuesFallBackOnTheCopies) {
  set("pldat_a_inv.json", "playerInventory",
      engine::Json::array({{{"id", "noviceSword"}, {"lvl", 5}}, {{"id", "sword_13"}, {"lvl", 1}}}));
  set("pldat_a_w_slots.json", "weaponSlots", {{"1", "noviceSword"}});
  set("pldat_a_curr_weapon.json", "currentWeapon", "sword_13");
  set("pldat_a_gold.json", "gold", 500);
  set("pldat_a_gems.json", "gems", 40);
  // The main file holds none of these values, so each is taken from its own copy.
  p.init();
  EXPECT_EQ(p.playerInventory.size(), 2u);
  EXPECT_EQ(p.getWeaponLevel("noviceSword"), 5);
  EXPECT_EQ(p.weaponSlots.at(1), "noviceSword");
  EXPECT_EQ(p.currentWeapon, "sword_13");
  EXPECT_EQ(resources.get("gold"), 500);
  EXPECT_EQ(resources.get("gems"), 40);
}

TEST_F(PlayerLoad, CopiesAreNotAskedWhenTheMainFileHasValues) {
  set("pldat_a.json", "playerInventory",
      engine::Json::array({{{"id", "noviceSword"}, {"lvl", 1}}, {{"id", "mace_01"}, {"lvl", 1}}}));
  set("pldat_a.json", "gold", 10);
  set("pldat_a_inv.json", "playerInventory", engine::Json::array({{{"id", "sword_15"}, {"lvl", 9}}}));
  set("pldat_a_gold.json", "gold", 999);
  p.init();
  EXPECT_EQ(p.getWeaponLevel("mace_01"), 1);
  EXPECT_EQ(p.getWeaponLevel("sword_15"), 0);
  // A copy's larger amount doesn't win: 10 from the main file stands against 999.
  EXPECT_EQ(resources.get("gold"), 10);
}

TEST_F(PlayerLoad, UnknownWeaponsAreLeftOut) {
  set("pldat_a.json", "playerInventory",
      engine::Json::array({{{"id", "noviceSword"}, {"lvl", 2}},
                           {{"id", "laser_sword"}, {"lvl", 9}},
                           {{"id", 42}, {"lvl", 1}},
                           "junk",
                           {{"id", "axe_01"}, {"lvl", "high"}}}));
  set("pldat_a.json", "weaponSlots", {{"1", "laser_sword"}, {"2", "axe_01"}, {"9", "axe_01"}, {"x", "axe_01"}});
  set("pldat_a.json", "currentWeapon", "laser_sword");
  p.init();
  // Entries with an unknown id, a number as id or no object at all are dropped. The axe has a good
  // id and a bad level, so it is kept at level 1 and not lost.
  EXPECT_EQ(p.playerInventory, (std::vector<InventoryEntry>{{"noviceSword", 2}, {"axe_01", 1}}));
  // Slot 1 names an unknown weapon, 9 is out of range and "x" is no number, which leaves slot 2.
  EXPECT_EQ(p.weaponSlots, (std::map<int, std::string>{{2, "axe_01"}}));
  EXPECT_EQ(p.currentWeapon, "noviceSword");
  EXPECT_EQ(p.getCurrentWeapon().id, "noviceSword");
  // The fallback weapon has to be usable, not just named.
  EXPECT_GT(p.calcDmg(kHalf), 0);
}

TEST_F(PlayerLoad, SlotsAsAnArrayWithGaps) {
  set("pldat_a.json", "playerInventory",
      engine::Json::array({{{"id", "noviceSword"}, {"lvl", 1}}, {{"id", "mace_01"}, {"lvl", 1}},
                           {{"id", "sword_10"}, {"lvl", 1}}}));
  set("pldat_a.json", "weaponSlots", engine::Json::array({nullptr, "mace_01", nullptr, "sword_10"}));
  p.init();
  // The array counts from 0 and the slots from 1, so index 1 becomes slot 2 and index 3 slot 4. A
  // null leaves its slot empty.
  EXPECT_EQ(p.weaponSlots, (std::map<int, std::string>{{2, "mace_01"}, {4, "sword_10"}}));
}

TEST_F(PlayerLoad, NumbersThatAreNotFiniteReadAsDefaults) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  set("pldat_a.json", "gold", inf);
  set("pldat_a.json", "gems", nan);
  set("pldat_a.json", "autoTap", -inf);
  set("pldat_a.json", "buffs", {{"dmg", nan}, {"gold", 1}, {"exp", "on"}});
  set("pldat_u.json", "dmgBase", nan);
  set("pldat_u.json", "critChance", "7");
  set("pldat_s.json", "lastLogin", inf);
  set("pldat_s.json", "tutorial_step", nan);
  set("pldat_sp.json", "skill_points", nan);
  set("pldat_a.json", "playerInventory", engine::Json::array({{{"id", "noviceSword"}, {"lvl", inf}}}));
  p.init();
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_EQ(resources.get("gems"), 0);
  // The fallback is the value of a new game, here 3, and not simply 0.
  EXPECT_EQ(resources.get("skill_points"), 3);
  EXPECT_EQ(p.autoTap, 0);
  EXPECT_EQ(p.buffs.dmg, 0);
  // Buffs are checked one by one: the good value stays while its two neighbours fall back to 0.
  EXPECT_EQ(p.buffs.gold, 1);
  EXPECT_EQ(p.buffs.exp, 0);
  EXPECT_EQ(p.getUpgradeLevel("dmgBase"), 1);
  // "7" is a string and isn't converted, so the upgrade keeps its start level.
  EXPECT_EQ(p.getUpgradeLevel("critChance"), 1);
  EXPECT_EQ(p.statistic.lastLogin, engine::clock().wallSeconds());
  EXPECT_EQ(p.statistic.tutorial_step, 1);
  EXPECT_EQ(p.getWeaponLevel("noviceSword"), 1);
  // One NaN or infinity among the inputs would spread through the multiplications, so a finite hit
  // shows that none got through.
  EXPECT_TRUE(std::isfinite(p.calcDmg(kHalf)));
}

}  // namespace
