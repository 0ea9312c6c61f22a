#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/model/gameGlobals.h"
#include "src/model/inventoryEntry.h"
#include "src/model/monsterStats.h"
#include "src/model/statBlock.h"
#include "src/model/tables.h"

// A weapon's damage and collection bonus (percent points) at a level.
struct WeaponStats {
  double baseDmg = 0;
  double bonusDmg = 0;
};

struct OfflineRewards {
  double time = 0;  // seconds away, at most 86400
  double gold = 0;
};

struct RebirthRewards {
  double gems = 0;
};

struct PlayerStatistic {
  int cur_zone = 1;  // as read at start-up; the live zone is mngLevel.currentLevel
  int max_zone = 0;
  int rebirths = 0;
  int tutorial_step = 1;
  int64_t lastLogin = 0;  // wall-clock seconds
  int totalLogins = 0;
  int64_t freeChsetTime = 0;  // wall-clock seconds
  int qRewCollected = 0;
};

struct PlayerBuffs {
  double dmg = 0;
  double gold = 0;
  double exp = 0;
};

class PlayerStats {
 public:
  PlayerStats();

  // The ten gold-upgrade ids, in save order.
  static constexpr std::array<std::string_view, 10> upgradeIds = {
      "dmgBase",  "critChance", "critDmg",    "goldBonus",  "goldMonsterChance",
      "weapSlot_1", "weapSlot_2", "weapSlot_3", "weapSlot_4", "weapSlot_5"};

  std::vector<InventoryEntry> playerInventory;
  std::string currentWeapon = "noviceSword";
  std::map<int, std::string> weaponSlots;  // slot 1..MAX_WEAPON_SLOT -> weapon id
  std::map<std::string, int, std::less<>> upgrades;
  PlayerStatistic statistic;
  PlayerBuffs buffs;
  double autoTap = 0;
  StatBlock stats;
  double DPS = 0;
  bool rageMode = false;
  bool lastTapIsCritical = false;
  bool lastTapIsWeakPoint = false;

  // Called after a weapon was gained or levelled; the save layer points it at saveGame.
  std::function<void()> onWeaponsChanged;

  void init();
  StatBlock calacStats();
  void updateStats();

  int getWeaponLevel(std::string_view id) const;
  // {0, 0} for an id that is not in the weapon table.
  WeaponStats getWeaponStats(std::string_view id, int level) const;
  double getTotalCollectionBonus() const;
  // Falls back to the novice sword when currentWeapon names no weapon.
  const WeaponDef& getCurrentWeapon() const;

  double getDmgMod(const MonsterStats& monster);
  double calcDmg(const MonsterStats& monster);
  double getDmg(const MonsterStats& monster);
  double getSlotWeaponDmg(int slot, const MonsterStats& monster);

  double getGoldMonsterChance() const;
  double getGoldBonus() const;
  RebirthRewards getRebirtRewards();
  OfflineRewards getOfflineRewards();
  double getBonusPerMonster(double k) const;

  void upgradeWeaponLevel(std::string_view id, std::optional<int> n = std::nullopt);
  void swapWeapon(std::string_view id);
  void upgradeStat(std::string_view upgradeId, int n);
  int getUpgradeLevel(std::string_view upgradeId) const;
  void addAutoTap(double seconds);
  void setDps(double value);
  void setRageMode(bool flag = false);
  void rebirthReset();

  // The weapon id in a slot, or nullptr when the slot is empty.
  const std::string* slotWeapon(int slot) const;

 private:
  void resetUpgrades();
};

inline PlayerStats playerStats;
