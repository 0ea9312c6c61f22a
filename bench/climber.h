// A player climbing the zones, for the benchmarks that play an hour. Between the
// benchmark's own taps on the monster it does what a sensible player does, all of it
// by taps on what the screen shows: it takes what windows and tutorial steps offer,
// keeps its best weapon in the hand and the next best in the weapon slots, buys the
// upgrade that adds the most damage per gold, drinks the damage potion and buys
// chests with its gems, and calls the boss once its damage can beat it in time.
// The model is only read, to decide; what-if sums put every change back at once.
#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/contentArea.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "engine/headless/headless.h"
#include "scene/gameScene.h"
#include "scene/sceneTestAccess.h"
#include "src/windows/screenProtocol.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/tables.h"
#include "src/screens/upgradeRows.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"

class Climber {
 public:
  struct Hands {
    std::function<bool(const std::string&)> tap;  // by name; false when nothing of it is shown
    std::function<void(int)> play;                // lets ms of play time pass
    std::function<void(const char*)> doing{};     // told what the next taps are for
  };
  Climber(engine::Headless& h, Hands hands, double tapsPerSecond) : h_(h), hands_(std::move(hands)), taps_(tapsPerSecond) {}

  // Once a second of play, after the benchmark's taps.
  void step() {
    calledBoss = false;
    noteBossOutcome();
    if (tidy()) return;
    GScene* s = currentGameScene();
    if (!s || !sceneParts(s).isActive) return;
    if (!shownPanel(s, "upgrade")) {  // a tutorial step left another panel open
      doing("upgrade panel");
      tap("btn_upgrade");
      hands_.play(300);
      return;
    }
    callBoss();
    if (isBossFight) {
      buy(false);  // only what the collapsed panel shows: the battle stays in view
      return;
    }
    if (placeWeapons(s)) return;
    if (useGems()) return;
    buy(true);
  }

  bool calledBoss = false;  // the last step called the boss
  int bossCalls = 0;
  int purchases = 0;
  int bossesLost = 0;

 private:
  // --- what the screen shows

  static bool visibleChain(const engine::DisplayObject* o) {
    for (; o; o = o->parent())
      if (!o->isVisible) return false;
    return true;
  }
  engine::DisplayObject* shown(const std::string& name) const {
    std::vector<engine::DisplayObject*> all;
    h_.stage()->findAllByName(name, all);
    for (auto* o : all)
      if (visibleChain(o)) return o;
    return nullptr;
  }
  bool tap(const std::string& name) { return hands_.tap(name); }
  void doing(const char* what) {
    if (hands_.doing) hands_.doing(what);
  }

  static bool shownPanel(GScene* s, const std::string& name) {
    auto* p = s->panel(name);
    return p && visibleChain(p);
  }
  static bool expanded(GScene* s) {
    auto* p = s->upgradePanel();
    return p && p->y < 0.5f * float(engine::contentArea().height);
  }
  // Whether a part of a row lies wholly inside the upgrade list's frame and above
  // the main buttons, which cover the frame's lower end; inFrame the same for any list.
  bool inList(const std::string& name) const { return inFrame(name, "upg_list"); }
  bool inFrame(const std::string& name, const std::string& listName) const {
    auto* o = shown(name);
    auto* list = dynamic_cast<engine::ScrollView*>(shown(listName));
    if (!o || !list) return false;
    const auto b = o->contentBounds();
    const float top = list->localToContent(0, 0).y;
    float bottom = list->localToContent(0, list->viewHeight()).y;
    if (auto* bar = shown("btn_upgrade")) bottom = std::min(bottom, bar->contentBounds().yMin);
    return b.yMin >= top && b.yMax <= bottom;
  }

  // Windows and tutorial steps first, the topmost first: whatever they offer is
  // taken. True when one was dealt with (the rest waits for the next step).
  bool tidy() {
    for (const char* n : {"rewardClaim", "offlineCollect", "chestClose", "modalApply"})
      if (shown(n)) {
        doing(n);
        tap(n);
        hands_.play(300);
        return true;
      }
    if (auto* dim = shown("slotSelectDim")) {
      doing("weapon choice");
      auto* w = dynamic_cast<uiWindowWeaponSlotSelection*>(dim->parent());
      const std::string want = w ? wantedIn(w->slotId) : "";
      if (want.empty() || !tap("slotCard_" + want)) tap("slotSelectClose");
      hands_.play(200);
      return true;
    }
    if (shown("tutorialTapZone")) {
      doing("tutorial");
      tap("tutorialTapZone");
      hands_.play(200);
      return true;
    }
    return false;
  }

  // --- damage sums

  static MonsterStats target(bool boss) { return {.hp = 5, .hpMax = 10, .boss = boss}; }
  // Expected damage per second: the taps with their critical share, and the slots.
  double dps(bool boss = false) {
    const MonsterStats m = target(boss);
    const double tap = playerStats.calcDmg(m);  // refreshes stats
    const auto& st = playerStats.stats;
    const double crit = std::min(st.crit_chance, 75.0) / 100 * (st.crit_dmg - 1);
    double slots = 0;
    for (int s = 1; s <= MAX_WEAPON_SLOT; ++s) slots += playerStats.getSlotWeaponDmg(s, m);
    return std::min(taps_, double(MAX_TAP_PER_SECOND)) * tap * (1 + crit) + slots / 1.5 * (1 + st.wep_slot_speed);
  }
  double dpsWithLevels(const std::string& id, int more) {
    int& level = playerStats.upgrades[id];
    level += more;
    const double d = dps();
    level -= more;
    playerStats.updateStats();
    return d;
  }

  // --- the boss

  void callBoss() {
    if (isBossFight || !shown("boss_button")) return;
    const int z = mngLevel.currentLevel;
    const double hp = std::floor(GB_BOSS_HP_BASE * std::pow(GB_BOSS_HP_MULT, z) * (1 - playerStats.stats.boss_hp));
    const double seconds = GB_BOSS_FIGHT_TIME / 1000 * (1 + playerStats.stats.boss_time);
    const double d = dps(true);
    // A margin for the spawn animation and the slot strikes' phase; after a loss,
    // wait for clearly more damage than the losing fight had.
    if (d * (seconds - 2) < hp || (z == lostZone_ && d < 1.1 * lostDps_)) return;
    doing("boss call");
    if (tap("boss_button")) {
      calledBoss = true;
      ++bossCalls;
      fightZone_ = z;
      fightDps_ = d;
    }
  }

  // A fight that ended in the same zone was lost.
  void noteBossOutcome() {
    if (!fightZone_ || isBossFight) return;
    if (mngLevel.currentLevel == fightZone_) {
      lostZone_ = fightZone_;
      lostDps_ = fightDps_;
      ++bossesLost;
    }
    fightZone_ = 0;
  }

  // --- weapons: the best in the hand, the next best in the slots that hit hardest

  static double weaponDmg(const std::string& id) {
    return playerStats.getWeaponStats(id, playerStats.getWeaponLevel(id)).baseDmg;
  }
  // The upgrade panel's row of a weapon slot, counted from 1 as the rows' names are.
  static int slotRow(int slot) {
    for (size_t i = 0; i < UPGRADE_ROWS.size(); ++i)
      if (UPGRADE_ROWS[i].wepSlotNum == slot) return int(i) + 1;
    return 0;
  }
  static bool rowOpen(int row) { return row > 0 && mngLevel.currentLevel >= UPGRADE_ROWS[size_t(row - 1)].levelToUnlock; }
  static bool slotOpen(int slot) { return rowOpen(slotRow(slot)); }
  static double slotFactor(int slot) {
    const int l = playerStats.getUpgradeLevel("weapSlot_" + std::to_string(slot));
    return (l > 1 ? std::pow(GB_UPG_WS_DMG_MULT[size_t(slot)], l - 1) : 0) + GB_UPG_WS_DMG_BASE[size_t(slot)] +
           GB_UPG_WS_DMG_PARMANENT_BONUS;
  }
  // Hand first, then the open slots by how hard they hit.
  struct Plan {
    std::string hand;
    std::string slot[4];
  };
  Plan plan() const {
    std::vector<std::string> owned;
    for (const auto& e : playerStats.playerInventory)
      if (std::find(owned.begin(), owned.end(), e.id) == owned.end() && getWeaponDef(e.id)) owned.push_back(e.id);
    std::stable_sort(owned.begin(), owned.end(),
                     [](const std::string& a, const std::string& b) { return weaponDmg(a) > weaponDmg(b); });
    Plan p;
    if (owned.empty()) return p;
    p.hand = owned[0];
    std::vector<int> slots;
    for (int s = 1; s <= 3; ++s)
      if (slotOpen(s)) slots.push_back(s);
    std::stable_sort(slots.begin(), slots.end(), [](int a, int b) { return slotFactor(a) > slotFactor(b); });
    for (size_t i = 0; i < slots.size() && i + 1 < owned.size(); ++i) p.slot[slots[i]] = owned[i + 1];
    return p;
  }
  static std::string inSlot(int s) {
    auto it = playerStats.weaponSlots.find(s);
    return it == playerStats.weaponSlots.end() ? "" : it->second;
  }
  // The card to pick in the choice for slot s. A better weapon for the hand goes
  // into a slot first; picking the hand weapon there then brings it into the hand.
  std::string wantedIn(int s) const {
    const Plan p = plan();
    if (playerStats.currentWeapon != p.hand) {
      if (inSlot(s) == p.hand) return playerStats.currentWeapon;
      bool slotted = false;
      for (int k = 1; k <= MAX_WEAPON_SLOT; ++k) slotted |= inSlot(k) == p.hand;
      if (!slotted) return p.hand;
    }
    if (!p.slot[s].empty() && p.slot[s] != inSlot(s) && p.slot[s] != playerStats.currentWeapon) return p.slot[s];
    return "";
  }
  // Opens the choice of one slot that the plan wants changed; true when it did.
  bool placeWeapons(GScene* s) {
    const Plan p = plan();
    int slot = 0;
    if (playerStats.currentWeapon != p.hand) {
      // The hand's weapon comes through the slot it sits in, or first into a slot.
      for (int k = 1; k <= 3 && !slot; ++k)
        if (inSlot(k) == p.hand) slot = k;
      for (int k = 3; k >= 1 && !slot; --k)
        if (slotOpen(k)) slot = k;
    } else {
      for (int k = 3; k >= 1 && !slot; --k)
        if (!p.slot[k].empty() && p.slot[k] != inSlot(k)) slot = k;
    }
    if (!slot) return false;
    doing("weapon slot");
    const std::string icon = "upg_icon_" + std::to_string(slotRow(slot));
    if (!inList(icon) && !expand(s)) return false;
    if (!tap(icon)) return false;
    hands_.play(300);
    tidy();  // the choice, before the next taps on the monster land on its cards
    return true;
  }

  // --- gold: the upgrade with the most damage per gold, a few levels ahead (one
  // level of tap damage may round to nothing); the mimic chance adds no damage and
  // is left alone

  static double price(const std::string& id, int level) {
    return getUpgradePrice(id, level, playerStats.stats.upgrade_price);
  }
  void buy(bool mayExpand) {
    GScene* s = currentGameScene();
    doing("upgrades");
    for (int n = 0; n < 12; ++n) {
      const double gold = resources.get("gold");
      const double now = dps();
      int best = 0;
      double bestRatio = 0;
      for (int row = 1; row <= int(UPGRADE_ROWS.size()); ++row) {
        const std::string id(UPGRADE_ROWS[size_t(row - 1)].id);
        if (UPGRADE_ROWS[size_t(row - 1)].type == "bonus" || !rowOpen(row)) continue;
        const int level = playerStats.getUpgradeLevel(id);
        if (price(id, level) > gold) continue;
        double cost = 0;
        for (int k = 1; k <= 5; ++k) {
          cost += price(id, level + k - 1);
          const double ratio = (dpsWithLevels(id, k) - now) / cost;
          if (ratio > bestRatio) bestRatio = ratio, best = row;
        }
      }
      if (!best) break;
      const std::string id(UPGRADE_ROWS[size_t(best - 1)].id), button = "upg_buy_" + std::to_string(best);
      if (!inList(button) && !(mayExpand && expand(s))) break;
      const int before = playerStats.getUpgradeLevel(id);
      tap(button);
      hands_.play(50);
      if (playerStats.getUpgradeLevel(id) == before) break;  // the tap did not buy
      ++purchases;
    }
    collapse(s);
  }
  bool expand(GScene* s) {
    if (!s || expanded(s)) return s != nullptr;
    tap("btn_upgrade");
    hands_.play(400);
    return expanded(s);
  }
  void collapse(GScene* s) {
    if (!s || !expanded(s)) return;
    tap("btn_upgrade");
    hands_.play(400);
  }

  // --- gems: the damage potion first, then chests: the dear one's rare and epic
  // weapons, or the cheap one's while a slot has only a common weapon

  // An open slot that is empty or holds a common weapon.
  static bool weakSlot() {
    for (int k = 1; k <= 3; ++k) {
      if (!slotOpen(k)) continue;
      const WeaponDef* w = getWeaponDef(inSlot(k));
      if (!w || w->rarity == "common") return true;
    }
    return false;
  }
  bool useGems() {
    const double gems = resources.get("gems");
    if (gems == gemsRefused_) return false;
    std::string item;
    if (playerStats.buffs.dmg <= 0 && gems >= 75) item = "buff_dmg";
    else if (gems >= 200) item = "chest_02";
    else if (gems >= 60 && weakSlot()) item = "chest_01";  // a new weapon or a level, and collection bonus
    if (item.empty()) return false;
    const std::string button = "shopBuy_" + item;
    doing("shop");
    tap("btn_shop");
    hands_.play(300);
    if (!inFrame(button, "shop_list")) {
      tap("btn_shop");  // expanded, every row in view
      hands_.play(400);
    }
    tap(button);
    hands_.play(300);
    tidy();  // the chest window
    tap("btn_upgrade");
    hands_.play(300);
    if (resources.get("gems") == gems) gemsRefused_ = gems;  // not again until the gems change
    return true;
  }

  engine::Headless& h_;
  Hands hands_;
  double taps_;
  int fightZone_ = 0, lostZone_ = 0;
  double fightDps_ = 0, lostDps_ = 0;
  double gemsRefused_ = -1;
};
