#include "src/model/snapshotCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/services/clock.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngSkillTree.h"
#include "src/model/snapshotFields.h"
#include "src/model/tables.h"

namespace {

using nlohmann::json;
using rangeRules::Range;
using snapshotFields::Rule;

// A missing key and a value of another type give the same empty result, so text such as "5" and
// true do not count as numbers.
std::optional<double> numberOf(const json& j, std::string_view key) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return std::nullopt;
  return it->get<double>();
}

bool knownWeapon(const json& v) {
  return v.is_string() && getWeaponDef(v.get_ref<const std::string&>()) != nullptr;
}

bool owns(const std::vector<InventoryEntry>& inventory, std::string_view id) {
  for (const auto& e : inventory)
    if (e.id == id) return true;
  return false;
}

}  // namespace

namespace codeRead {

bool weapon(const json& v, std::string& out) {
  if (!knownWeapon(v)) return false;
  out = v.get<std::string>();
  return true;
}

// Not empty, every weapon once (a copy raises the level of the one entry).
bool inventory(const json& v, std::vector<InventoryEntry>& out) {
  if (!v.is_array() || v.empty()) return false;
  out.clear();
  out.reserve(v.size());
  for (const auto& e : v) {
    if (!e.is_object()) return false;
    auto id = e.find("id");
    if (id == e.end() || !knownWeapon(*id)) return false;
    auto lvl = numberOf(e, "lvl");
    if (!lvl || !rangeRules::weaponLevels().contains(*lvl)) return false;
    if (owns(out, id->get_ref<const std::string&>())) return false;
    out.push_back({id->get<std::string>(), static_cast<int>(*lvl)});
  }
  return true;
}

// Slot number text "1" to "5" -> weapon id; null stands for an empty slot.
bool slots(const json& v, std::map<int, std::string>& out) {
  if (!v.is_object()) return false;
  out.clear();
  for (const auto& [key, id] : v.items()) {
    if (key.size() != 1 || key[0] < '1' || key[0] > '5') return false;
    if (id.is_null()) continue;
    if (!knownWeapon(id)) return false;
    out[key[0] - '0'] = id.get<std::string>();
  }
  return true;
}

bool buffs(const json& v, SaveSnapshot& s) {
  if (!v.is_object()) return false;
  auto dmg = numberOf(v, "dmg"), gold = numberOf(v, "gold"), exp = numberOf(v, "exp");
  if (!dmg || !gold || !exp) return false;
  const Range buff = rangeRules::wholes(0, 1);
  if (!buff.contains(*dmg) || !buff.contains(*gold) || !buff.contains(*exp)) return false;
  s.ps_buffs_dmg = *dmg;
  s.ps_buffs_gold = *gold;
  s.ps_buffs_exp = *exp;
  return true;
}

// Seven days: {"type": "gems", "amount": n} or {"type": "weapon", "id": weapon id}.
// Only those members are kept, so nothing else of the outside text travels on.
bool dailyList(const json& v, json& out) {
  if (!v.is_array() || v.size() != 7) return false;
  out = json::array();
  for (const auto& day : v) {
    if (!day.is_object()) return false;
    auto type = day.find("type");
    if (type == day.end() || !type->is_string()) return false;
    const auto& t = type->get_ref<const std::string&>();
    if (t == "gems") {
      auto amount = numberOf(day, "amount");
      if (!amount || !Range{0, rangeRules::kMaxDailyGems}.contains(*amount)) return false;
      out.push_back({{"type", "gems"}, {"amount", day.at("amount")}});
    } else if (t == "weapon") {
      auto id = day.find("id");
      if (id == day.end() || !knownWeapon(*id)) return false;
      out.push_back({{"type", "weapon"}, {"id", *id}});
    } else {
      return false;
    }
  }
  return true;
}

// Ids of cells of the talent grid, each once, so never more than the grid holds.
bool talents(const json& v, std::vector<std::string>& out) {
  if (!v.is_array()) return false;
  const TalentLayout& grid = mngSkillTree.layout();
  if (v.size() > static_cast<size_t>(grid.width()) * static_cast<size_t>(grid.height())) return false;
  out.clear();
  out.reserve(v.size());
  std::set<std::string, std::less<>> seen;
  for (const auto& id : v) {
    if (!id.is_string() || !isGridNode(id.get_ref<const std::string&>(), grid)) return false;
    if (!seen.insert(id.get<std::string>()).second) return false;
    out.push_back(id.get<std::string>());
  }
  return true;
}

}  // namespace codeRead

namespace {

// Slot weapons are owned, and each stands in one place, the tap weapon's included.
bool slotsPlaced(const SaveSnapshot& s) {
  // The set starts with the tap weapon, so a slot that holds the same weapon fails at its insert,
  // just as a weapon in two slots does. The views point into `s`, which does not change meanwhile.
  std::set<std::string_view> placed = {s.ps_currentWeapon};
  for (const auto& [slot, id] : s.ps_weaponSlots)
    if (!owns(s.ps_playerInventory, id) || !placed.insert(id).second) return false;
  return true;
}

}  // namespace

bool codeRead::achievement(const json& j, std::string_view id, SaveSnapshot& s, std::string& bad) {
  const std::string base(id);
  if (!j.contains(base + "_porgress")) return true;  // absent: reset on load
  auto progress = numberOf(j, base + "_porgress");
  auto level = numberOf(j, base + "_level");
  auto completed = j.find(base + "_completed");
  if (!progress || !Range{0, rangeRules::kMaxExactCount}.contains(*progress))
    return bad = base + "_porgress", false;
  const AchievementRecord* rec = mngAchievements.getAchievementInfo(id);
  const double levels = rec ? static_cast<double>(rec->target.size()) : 0;
  if (!level || !rangeRules::wholes(1, levels).contains(*level)) return bad = base + "_level", false;
  if (completed == j.end() || !completed->is_boolean()) return bad = base + "_completed", false;
  s.achievements[base] = {*progress, *level, completed->get<bool>()};
  return true;
}

namespace {

// How far the clock the save was made on ran ahead of ours, as its last login tells.
// Its times move back by that much: the next start would otherwise read them as a
// clock set back and take the progress away. Each wait keeps its length.
double clockLead(const json& j, int64_t now) {
  for (const auto& f : snapshotFields::numbers()) {
    if (f.rule != Rule::lastLogin) continue;
    auto login = numberOf(j, f.name);
    if (!login || !snapshotFields::rangeOf(f, now).contains(*login)) return 0;
    return std::max(0.0, *login - static_cast<double>(now));
  }
  return 0;
}

}  // namespace

bool isDailyList(const json& list) {
  json kept;
  return codeRead::dailyList(list, kept) && kept == list;
}

// Only the upper bounds are tested, because isNodeId has already ruled out zero by refusing a
// leading 0. On a grid 9 wide, "x10y1" has the right form but lies outside.
bool isGridNode(std::string_view id, const TalentLayout& grid) {
  if (!isNodeId(id)) return false;
  const auto cell = parseTalentNodeId(id);
  return cell && cell->first <= grid.width() && cell->second <= grid.height();
}

// `digits` moves `i` past a run of digits. For "x12y3" it goes from 1 to 3, the 'y' is taken, and
// the second run ends at 5, the length; text left over fails the last test. Refusing "x01y3"
// leaves one spelling per cell, so readNodes can find duplicates by comparing text.
bool isNodeId(std::string_view id) {
  // Six digits each are far beyond any grid, and keep the numbers small.
  auto digits = [&](size_t& i) {
    const size_t start = i;
    while (i < id.size() && id[i] >= '0' && id[i] <= '9') ++i;
    const size_t n = i - start;
    return n >= 1 && n <= 6 && id[start] != '0';
  };
  size_t i = 0;
  if (i >= id.size() || id[i++] != 'x' || !digits(i)) return false;
  if (i >= id.size() || id[i++] != 'y' || !digits(i)) return false;
  return i == id.size();
}

std::optional<SaveSnapshot> checkSnapshot(const json& j, std::string* why) {
  std::string bad;
  auto refuse = [&](std::string member) -> std::optional<SaveSnapshot> {
    if (why) *why = std::move(member);
    return std::nullopt;
  };
  if (!j.is_object()) return refuse("(not an object)");

  SaveSnapshot s;

  auto shaped = [&](bool last) {
    for (const auto& f : snapshotFields::all()) {
      if (!f.shape || f.shape->checkedLast != last) continue;
      bad = f.code;
      if (!f.shape->check(f, j, s, bad)) return false;
    }
    return true;
  };
  if (!shaped(false)) return refuse(bad);

  const int64_t now = engine::clock().wallSeconds();
  const double lead = clockLead(j, now);
  for (const auto& f : snapshotFields::numbers()) {
    auto d = numberOf(j, f.name);
    if (d && lead > 0 && snapshotFields::isWallTime(f.rule)) d = std::max(0.0, *d - lead);
    if (!d || !snapshotFields::rangeOf(f, now).contains(*d)) return refuse(std::string(f.name));
    if (f.rule == Rule::questId && !getQuestDef(static_cast<int>(*d))) return refuse(std::string(f.name));
    s.*f.member = *d;
  }
  if (!owns(s.ps_playerInventory, s.ps_currentWeapon))
    return refuse(std::string(snapshotFields::row(snapshotFields::Shaped::currentWeapon).code));
  if (!slotsPlaced(s)) return refuse(std::string(snapshotFields::row(snapshotFields::Shaped::slots).code));
  // A quest's count stops at its target.
  for (const auto& v : snapshotFields::all()) {
    if (v.rule != Rule::questProgress) continue;
    const double id = snapshotFields::valueIn(s, snapshotFields::questIdRow(v.index));
    if (snapshotFields::valueIn(s, v) > snapshotFields::questTarget(id)) return refuse(std::string(v.code));
  }
  for (const auto& f : snapshotFields::booleans()) {
    auto it = j.find(f.name);
    if (it == j.end() || !it->is_boolean()) return refuse(std::string(f.name));
    s.*f.member = it->get<bool>();
  }
  if (!shaped(true)) return refuse(bad);
  return s;
}
