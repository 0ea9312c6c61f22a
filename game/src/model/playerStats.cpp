#include "src/model/playerStats.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/services/clock.h"
#include "engine/store/kvStore.h"
#include "libs/quenlith.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngSkillTree.h"
#include "src/model/resources.h"
#include "src/model/rangeRules.h"
#include "src/model/snapshotFields.h"
#include "src/model/storeRead.h"

namespace {

// Halves go towards positive infinity: 2.5 gives 3 and -2.5 gives -2, where std::round would give
// -3.
double roundHalfUp(double x) { return std::floor(x + 0.5); }

// Levels above the first, in double so a stored extreme level cannot overflow.
double above1(int level) { return static_cast<double>(level) - 1; }

// dmgPerLevel is added once per level above the first, so damage grows in a straight line.
// bonusAddend is a flat amount in the collection bonus, the same at every level.
struct RarityGrowth {
  std::string_view rarity;
  double dmgPerLevel;
  double bonusAddend;
};

constexpr RarityGrowth kGrowth[] = {
    {"common", 1.05, 0},  {"uncommon", 1.058, 2}, {"rare", 1.07, 5},
    {"epic", 1.096, 9},   {"legendary", 1.155, 14},
};

// What the formulas need of each weapon, resolved once from the names in the
// table: the growth of its rarity and the stat its bonus feeds (-1 for none).
struct WeaponRules {
  double dmgPerLevel = 0;
  double bonusAddend = 0;
  int bonusStat = -1;
};

// Built on the first call, in the order of weaponTable, so that one weaponIndex result serves both
// lists. Skipping a weapon in the loop would shift the rules of all weapons after it.
const std::vector<WeaponRules>& weaponRules() {
  static const std::vector<WeaponRules> rules = [] {
    std::vector<WeaponRules> out;
    for (const WeaponDef& w : weaponTable()) {
      WeaponRules r;
      // A rarity missing from kGrowth leaves both numbers at 0, and such a weapon keeps its base
      // damage at every level.
      for (const auto& g : kGrowth)
        if (g.rarity == w.rarity) {
          r.dmgPerLevel = g.dmgPerLevel;
          r.bonusAddend = g.bonusAddend;
        }
      if (w.bonus) r.bonusStat = bonusIndex(w.bonus->type);
      out.push_back(r);
    }
    return out;
  }();
  return rules;
}

// Entry 0 belongs to no slot; it lets slot numbers index the array directly.
constexpr std::string_view kSlotUpgrade[MAX_WEAPON_SLOT + 1] = {
    "", "weapSlot_1", "weapSlot_2", "weapSlot_3", "weapSlot_4", "weapSlot_5"};

constexpr const char* kNovice = "noviceSword";

using snapshotFields::Shaped;
const snapshotFields::SavedValue& rowOf(Shaped which) { return snapshotFields::row(which); }
std::string keyOf(Shaped which) { return std::string(rowOf(which).key); }

// A shaped value as its file, or its copy file, holds it.
engine::Json read(Shaped which, bool copy = false) {
  const auto& v = rowOf(which);
  auto stored = engine::store().get(copy ? *v.copy : *v.file, std::string(v.key));
  return stored ? *stored : engine::Json();
}

// Inventory entries with a weapon id the game does not know, a level out of range or
// a weapon already listed are left out; nothing left reads as no inventory.
std::optional<std::vector<InventoryEntry>> parseInventory(const engine::Json& j, const std::string& file) {
  if (!j.is_array()) return std::nullopt;
  std::vector<InventoryEntry> out;
  for (const auto& e : j) {
    if (!e.is_object()) continue;
    auto id = e.find("id");
    if (id == e.end() || !id->is_string()) continue;
    std::string wid = id->get<std::string>();
    if (!getWeaponDef(wid)) continue;
    const bool repeated = std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.id == wid; });
    auto lvl = e.find("lvl");
    const std::optional<engine::Json> stored =
        lvl == e.end() ? std::nullopt : std::optional<engine::Json>(*lvl);
    const int level = storeRead::rangedWhole(stored, rangeRules::weaponLevels(), 1,
                                             file, keyOf(Shaped::inventory));
    if (repeated) {
      storeRead::reportBroken(file, keyOf(Shaped::inventory), "one entry of " + wid);
      continue;
    }
    out.push_back({std::move(wid), level});
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// Slots come either as an object keyed by slot number or as an array whose
// index 0 is slot 1 (null for an empty slot). Unknown weapons and slot numbers
// outside 1..MAX_WEAPON_SLOT are left out.
std::optional<std::map<int, std::string>> parseSlots(const engine::Json& j) {
  std::map<int, std::string> out;
  auto put = [&](int slot, const engine::Json& v) {
    if (slot < 1 || slot > MAX_WEAPON_SLOT || !v.is_string()) return;
    std::string wid = v.get<std::string>();
    if (getWeaponDef(wid)) out[slot] = std::move(wid);
  };
  if (j.is_object()) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      // Only one or two digits reach std::stoi, so it can neither throw nor overflow. A key such
      // as "03" counts as slot 3, and put turns away numbers that are too high.
      if (key.empty() || key.size() > 2 ||
          !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        continue;
      put(std::stoi(key), it.value());
    }
  } else if (j.is_array()) {
    // Element i is slot i + 1, so an array of null and one weapon id fills slot 2 only. Elements
    // past the last slot are ignored.
    for (size_t i = 0; i < j.size() && i < static_cast<size_t>(MAX_WEAPON_SLOT); ++i)
      put(static_cast<int>(i) + 1, j[i]);
  } else {
    return std::nullopt;
  }
  return out;
}

// Nothing is returned for a wrong type and for an unknown id alike. The choice of a default stays
// with init, which also uses the empty result to keep the value it has.
std::optional<std::string> parseWeaponId(const engine::Json& j) {
  if (!j.is_string()) return std::nullopt;
  std::string id = j.get<std::string>();
  if (!getWeaponDef(id)) return std::nullopt;
  return id;
}

// The tap weapon and the slot weapons must be owned, each in one place: a weapon
// that is not reads as the default, the novice sword in the hand and an empty slot.
void keepPlacesOwned(const std::vector<InventoryEntry>& inventory, std::string& current,
                     std::map<int, std::string>& slots) {
  auto owns = [&](std::string_view id) {
    return std::any_of(inventory.begin(), inventory.end(), [&](const auto& e) { return e.id == id; });
  };
  if (!owns(current)) {
    const std::string fallback = owns(kNovice) ? kNovice : inventory.front().id;
    storeRead::reportBroken(*rowOf(Shaped::currentWeapon).file, keyOf(Shaped::currentWeapon), fallback);
    current = fallback;
  }
  std::set<std::string, std::less<>> placed = {current};
  for (auto it = slots.begin(); it != slots.end();) {
    if (owns(it->second) && placed.insert(it->second).second) {
      ++it;
      continue;
    }
    storeRead::reportBroken(*rowOf(Shaped::slots).file, keyOf(Shaped::slots),
                            "slot " + std::to_string(it->first) + " empty");
    it = slots.erase(it);
  }
}

}  // namespace

// Gives a usable state before init has run: one level 1 sword and all upgrades at their start
// level. It leaves the store alone because the global playerStats is built during static
// initialisation.
PlayerStats::PlayerStats() {
  playerInventory = {{kNovice, 1}};
  resetUpgrades();
}

// Level 1 means nothing bought, since the formulas count levels above the first. These entries are
// also the ones upgradeStat can change, as it skips ids missing from the map.
void PlayerStats::resetUpgrades() {
  for (auto id : upgradeIds) upgrades[std::string(id)] = 1;
}

void PlayerStats::init() {
  // 1. Weapons from the main file.
  playerInventory = parseInventory(read(Shaped::inventory), *rowOf(Shaped::inventory).file)
                        .value_or(std::vector<InventoryEntry>{{kNovice, 1}});
  currentWeapon = parseWeaponId(read(Shaped::currentWeapon)).value_or(kNovice);
  weaponSlots = parseSlots(read(Shaped::slots)).value_or(std::map<int, std::string>{});

  // 2. A start value in the main file may mean it was lost: try the single-key copy.
  if (playerInventory.size() == 1) {
    if (auto inv = parseInventory(read(Shaped::inventory, true), *rowOf(Shaped::inventory).copy))
      playerInventory = std::move(*inv);
  }
  if (weaponSlots.empty()) {
    if (auto slots = parseSlots(read(Shaped::slots, true)))
      weaponSlots = std::move(*slots);
  }
  if (currentWeapon == kNovice) {
    if (auto w = parseWeaponId(read(Shaped::currentWeapon, true)))
      currentWeapon = std::move(*w);
  }

  keepPlacesOwned(playerInventory, currentWeapon, weaponSlots);

  // 3. Run-time state.
  DPS = 0;
  lastTapIsCritical = false;
  lastTapIsWeakPoint = false;
  rageMode = false;

  // 4. Buffs, then the plain values: upgrades, counters, currencies (a zero may be a
  // lost value, so their copies are asked).
  const engine::Json b = read(Shaped::buffs);
  buffs = PlayerBuffs{};
  if (b.is_object()) {
    auto buff = [&](const char* key) {
      auto it = b.find(key);
      const std::optional<engine::Json> v = it == b.end() ? std::nullopt : std::optional<engine::Json>(*it);
      return storeRead::ranged(v, rangeRules::wholes(0, 1), 0, *rowOf(Shaped::buffs).file,
                               keyOf(Shaped::buffs) + "." + key);
    };
    buffs.dmg = buff("dmg");
    buffs.gold = buff("gold");
    buffs.exp = buff("exp");
  }
  snapshotFields::loadRows(*this);
  statistic.cur_zone = static_cast<int>(
      snapshotFields::readStored(snapshotFields::row(&SaveSnapshot::gl_currentLevel), engine::clock().wallSeconds()));

  // 5.
  updateStats();
}

// Starts from a fresh block on each call, so bonuses do not pile up when it runs again. The order
// is additions, then caps, then rage. It returns the block without touching stats, but it does
// pass the new spec_bonus to mngPlayerSpec.
StatBlock PlayerStats::calacStats() {
  StatBlock s;

  auto addWeaponBonus = [&](const std::string& id) {
    const int i = weaponIndex(id);
    if (i < 0) return;
    const WeaponDef& w = weaponTable()[i];
    double* stat = s.at(weaponRules()[i].bonusStat);
    // A weapon without a bonus, or whose bonus names no stat, adds nothing. Otherwise level 1
    // gives the base alone: base 2 with 0.5 per level gives 3.5 at level 4.
    if (!w.bonus || !stat) return;
    *stat += w.bonus->base + w.bonus->level * above1(getWeaponLevel(id));
  };
  // Only weapons in a slot or in the hand feed these stats. The rest of the inventory counts
  // through getTotalCollectionBonus.
  for (int n = 1; n <= MAX_WEAPON_SLOT; ++n)
    if (const std::string* id = slotWeapon(n)) addWeaponBonus(*id);
  addWeaponBonus(currentWeapon);

  const auto talents = mngSkillTree.getBonuses();
  // The result of at is used unchecked here, so each index below GL_BONUS_COUNT must lead to a
  // stat.
  for (int i = 0; i < GL_BONUS_COUNT; ++i) *s.at(i) += talents[i];

  const double points = mngAchievements.getTotalPoints();
  // The damage stats are percent points, while gold_bonus is a direct factor. Ten achievement
  // points add 15 to tap damage, 20 to slot damage and 0.3 to the gold factor.
  s.tap_dmg += 1.5 * points;
  s.wep_slot_dmg += 2 * points;
  s.gold_bonus += 0.03 * points;

  if (buffs.dmg > 0) {
    s.tap_dmg += 25;
    s.wep_slot_dmg += 25;
  }
  if (buffs.gold > 0) s.gold_bonus += 0.25;
  if (buffs.exp > 0) s.class_exp += 0.25;

  // The three classes start at level 1, so a sum of 3 adds nothing. A sum of 9 adds 6 * 0.0025 =
  // 0.015.
  s.spec_bonus += (mngPlayerSpec.getAllLevels() - 3) * 0.0025;

  s.crit_chance += above1(getUpgradeLevel("critChance")) * GB_UPG_CRIT_CHN_MULT;
  s.crit_dmg += above1(getUpgradeLevel("critDmg")) * GB_UPG_CRIT_DMG_MULT;
  s.gold_monster_chance += above1(getUpgradeLevel("goldMonsterChance")) * GB_UPG_MIMIC_CHANCE_MULT;

  s.boss_hp = std::min(s.boss_hp, 0.95);
  s.monster_hp = std::min(s.monster_hp, 0.95);
  s.upgrade_price = std::min(s.upgrade_price, 0.95);
  // The chances are percentages: getDmg multiplies crit_chance by ten and compares it with a roll
  // up to 1000, so the cap lets at most 750 of 1000 rolls be critical. The cap has to follow the
  // talents and upgrades, or they could lift the chance past it.
  s.crit_chance = std::min(s.crit_chance, 75.0);
  s.gem_chance_boss = std::min(s.gem_chance_boss, 75.0);
  s.gold_hit = std::min(s.gold_hit, 75.0);
  s.double_hit = std::min(s.double_hit, 75.0);

  // Rage comes after the caps so it can push past them.
  if (rageMode) {
    s.wep_slot_dmg += 100;
    s.wep_slot_speed += 6;
  }

  mngPlayerSpec.updateSpecStats(s.spec_bonus);
  return s;
}

// Needed after a change to weapons, slots, buffs, upgrades or rage, and after talents,
// achievements or class levels change in their managers.
void PlayerStats::updateStats() { stats = calacStats(); }

// Searches from the back, as upgradeWeaponLevel does, so both would meet the same entry if an id
// were listed twice. A weapon that is not owned has level 0.
int PlayerStats::getWeaponLevel(std::string_view id) const {
  for (auto it = playerInventory.rbegin(); it != playerInventory.rend(); ++it)
    if (it->id == id) return it->lvl;
  return 0;
}

// Damage counts the levels above the first, the collection bonus counts the level itself. A rare
// weapon with base damage 10 and bonus 2 has 10 + 1.07 * 4 = 14.28, so 14 damage, at level 5, and
// a bonus of 2 * 5 + 5 = 15.
WeaponStats PlayerStats::getWeaponStats(std::string_view id, int level) const {
  const int i = weaponIndex(id);
  if (i < 0) return {};
  const WeaponDef& w = weaponTable()[i];
  const WeaponRules& r = weaponRules()[i];
  return {roundHalfUp(w.baseDmg + r.dmgPerLevel * above1(level)), roundHalfUp(w.bonusDmg * static_cast<double>(level) + r.bonusAddend)};
}

// Covers all owned weapons, in use or not. Each bonus is rounded before it is added, so the total
// can differ from a rounded sum.
double PlayerStats::getTotalCollectionBonus() const {
  double total = 0;
  for (const auto& e : playerInventory) total += getWeaponStats(e.id, e.lvl).bonusDmg;
  return total;
}

// The reference points into the weapon table, not into this object. The novice sword has to stay
// in that table, since the fallback is used without a check.
const WeaponDef& PlayerStats::getCurrentWeapon() const {
  if (const WeaponDef* w = getWeaponDef(currentWeapon)) return *w;
  return *getWeaponDef(kNovice);
}

// Returns a fraction that the damage formulas add to 1. A target at 25 of 100 hit points adds
// injured_dmg, one at 100 of 100 adds healthy_dmg, and a boss adds boss_dmg on top of either.
double PlayerStats::getDmgMod(const MonsterStats& monster) {
  double mod = 0;
  if (monster.hp == monster.hpMax) mod += stats.healthy_dmg;
  if (monster.hp <= 0.3 * monster.hpMax) mod += stats.injured_dmg;
  if (monster.boss) mod += stats.boss_dmg;
  const int spec = mngPlayerSpec.currentSpec;
  if (spec == 1) {
    mod += mngPlayerSpec.getDmgBonus();
  } else if (spec == 2 && lastTapIsWeakPoint) {
    // The first damage call after the tap takes this bonus, whether for a tap, a slot weapon or
    // the offline estimate, because they all come through here.
    mod += mngPlayerSpec.getDmgBonus();
    lastTapIsWeakPoint = false;  // the weak point counts for one hit
  }
  return mod;
}

// Refreshes stats before anything else, so getDmg and getOfflineRewards can read it right after
// this call.
double PlayerStats::calcDmg(const MonsterStats& monster) {
  updateStats();
  const WeaponDef& w = getCurrentWeapon();
  const double b = getWeaponStats(w.id, getWeaponLevel(w.id)).baseDmg;
  const double m = getDmgMod(monster);
  const double c = getTotalCollectionBonus();
  // The modifier is a fraction, the collection and tap bonuses are percent points. With b = 10, m
  // = 0.5, c = 20 and tap_dmg = 30 the result is 10 * (1 + 0.5 + 0.5) = 20.
  double d = b * (1 + m + (c + stats.tap_dmg) * 0.01);
  const int level = getUpgradeLevel("dmgBase");
  const double factor = std::pow(GB_UPG_TAP_DMG_MULT, above1(level));
  // The flat part grows 1, 2, 3 and stays at 3.
  d = level < 5 ? d * factor + above1(level) : d * factor + 3;
  return roundHalfUp(d);
}

double PlayerStats::getDmg(const MonsterStats& monster) {
  double d = calcDmg(monster);
  double r = mRandom(1, 1000);
  lastTapIsCritical = false;
  // A roll of 1 is critical at any chance from 0.1 percent up; at a chance of 0 even this hit
  // stays normal.
  if (stats.crit_to_healthy == 1 && monster.hp == monster.hpMax) r = 1;
  if (r <= 10 * stats.crit_chance) {
    lastTapIsCritical = true;
    d *= stats.crit_dmg;
  }
  return roundHalfUp(d);
}

double PlayerStats::getSlotWeaponDmg(int slot, const MonsterStats& monster) {
  // Also guards the per-slot arrays below, which are indexed with the slot number.
  if (slot < 1 || slot > MAX_WEAPON_SLOT) return 0;
  const std::string* id = slotWeapon(slot);
  if (!id) return 0;
  const double b = getWeaponStats(*id, getWeaponLevel(*id)).baseDmg;
  const double m = getDmgMod(monster);
  const double c = getTotalCollectionBonus();
  double d = b * (1 + m + (c + stats.wep_slot_dmg) * 0.01);
  const int level = getUpgradeLevel(kSlotUpgrade[slot]);
  // At level 1 the power would be 1, not 0, so it is left out and the two constants alone scale
  // the damage. Level 3 adds the slot's multiplier squared to them.
  if (level > 1)
    d *= std::pow(GB_UPG_WS_DMG_MULT[slot], above1(level)) + GB_UPG_WS_DMG_BASE[slot] +
         GB_UPG_WS_DMG_PARMANENT_BONUS;
  else
    d *= GB_UPG_WS_DMG_PARMANENT_BONUS + GB_UPG_WS_DMG_BASE[slot];
  return roundHalfUp(d);
}

// Percent times ten, the scale getDmg uses for its critical roll: 2.5 percent gives 25.
double PlayerStats::getGoldMonsterChance() const { return 10 * stats.gold_monster_chance; }

double PlayerStats::getGoldBonus() const { return stats.gold_bonus; }

RebirthRewards PlayerStats::getRebirtRewards() {
  updateStats();
  const double z = mngLevel.currentLevel;
  // The formula jumps at its borders. Zone 75 gives 250 and zone 76 gives 360, zone 100 gives 450
  // and zone 101 gives 529.35, before the bonus and the rounding.
  double gems = 25 + 3 * z;
  if (z > 100)
    gems = 90 + 4.35 * z;
  else if (z > 75)
    gems = 75 + 3.75 * z;
  return {roundHalfUp(gems * stats.rebirth_bonus)};
}

OfflineRewards PlayerStats::getOfflineRewards() {
  const double away = static_cast<double>(engine::clock().wallSeconds() - statistic.lastLogin);
  const double time = std::min(away, 86400.0);

  // A reference target at half health and no boss: neither healthy nor injured.
  const MonsterStats ref{.hp = 5, .hpMax = 10, .boss = false};
  // Has to come before the slot weapons, which rely on the stats calcDmg has just refreshed.
  double dmg = 0.75 * calcDmg(ref);
  for (int n = 1; n <= MAX_WEAPON_SLOT; ++n) dmg += getSlotWeaponDmg(n, ref);

  const double z = mngLevel.currentLevel;
  const double hp = roundHalfUp(GB_MONSTER_HP_BASE * std::pow(GB_MONSTER_HP_MULT, z));
  const double gold = roundHalfUp(GB_MONSTER_GOLD_BASE * std::pow(GB_MONSTER_GOLD_MULT, z) + z);
  // Strong damage can round the quotient to 0, and the lower bound of one hit keeps the next line
  // from dividing by it. With 100 hit points and 30 damage a kill takes 3 hits, and one hit every
  // 6 seconds makes 200 kills in an hour.
  const double hitsPerKill = std::max(1.0, roundHalfUp(hp / dmg));
  const double kills = roundHalfUp((time / 6) / hitsPerKill);
  return {time, roundHalfUp(gold * kills * (stats.gold_bonus + stats.gold_offline))};
}

// The same gold curve as in getOfflineRewards, but rounded once at the end, after k and the bonus
// are applied.
double PlayerStats::getBonusPerMonster(double k) const {
  const double z = mngLevel.currentLevel;
  return roundHalfUp((GB_MONSTER_GOLD_BASE * std::pow(GB_MONSTER_GOLD_MULT, z) + z) * k * stats.gold_bonus);
}

// A weapon not owned yet joins at level 1 whatever n says; an owned one gains n levels, or one
// when n is left out, up to the largest int.
void PlayerStats::upgradeWeaponLevel(std::string_view id, std::optional<int> n) {
  auto owned = std::find_if(playerInventory.rbegin(), playerInventory.rend(),
                            [&](const InventoryEntry& e) { return e.id == id; });
  if (owned != playerInventory.rend())
    owned->lvl = rangeRules::addWhole(owned->lvl, n.value_or(1));
  else
    playerInventory.push_back({std::string(id), 1});
  // Runs after the change, so a save made by the callback contains it.
  if (onWeaponsChanged) onWeaponsChanged();
}

// Neither ownership nor the slots are checked. keepPlacesOwned restores the rule of one place per
// weapon only at load, so callers have to keep it in play.
void PlayerStats::swapWeapon(std::string_view id) {
  currentWeapon = id;
  updateStats();
}

// A negative n can lower a level but not below 1: level 3 with -5 ends at 1. The upper limit
// depends on the upgrade.
void PlayerStats::upgradeStat(std::string_view upgradeId, int n) {
  auto it = upgrades.find(upgradeId);
  if (it != upgrades.end())
    it->second = std::max(1, rangeRules::addWhole(it->second, n, rangeRules::maxUpgradeLevel(upgradeId)));
  updateStats();
}

int PlayerStats::getUpgradeLevel(std::string_view upgradeId) const {
  auto it = upgrades.find(upgradeId);
  return it == upgrades.end() ? 0 : it->second;
}

void PlayerStats::addAutoTap(double seconds) {
  autoTap = rangeRules::addAmount(autoTap, seconds, rangeRules::kMaxAutoTap);
}

// The comparison is false for NaN too, so NaN and negative values are stored as 0.
void PlayerStats::setDps(double value) { DPS = value > 0 ? value : 0; }

void PlayerStats::setRageMode(bool flag) {
  rageMode = flag;
  updateStats();
}

// Owned weapons, the tap weapon, auto-tap time and currencies are kept. stats holds its old
// bonuses until the next updateStats.
void PlayerStats::rebirthReset() {
  weaponSlots.clear();
  resetUpgrades();
  buffs = PlayerBuffs{};
  statistic.rebirths = rangeRules::plusOne(statistic.rebirths);
}

// The pointer leads into weaponSlots and is valid until that slot is erased, as rebirthReset does
// with all of them.
const std::string* PlayerStats::slotWeapon(int slot) const {
  auto it = weaponSlots.find(slot);
  if (it == weaponSlots.end() || it->second.empty()) return nullptr;
  return &it->second;
}
