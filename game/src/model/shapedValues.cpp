#include "src/model/shapedValues.h"

#include "engine/store/kvStore.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/saveDefaults.h"
#include "src/model/snapshotCheck.h"

namespace shapedValues {
namespace {

using nlohmann::json;
using snapshotFields::SavedValue;
using snapshotFields::Shape;
using V = SavedValue;
using S = SaveSnapshot;

// A snapshot member that mirrors a member of the player's stats.
template <auto SM, auto PM>
void build(const V&, S& s) { s.*SM = playerStats.*PM; }
template <auto SM, auto PM>
void put(const V&, const S& s) { playerStats.*PM = s.*SM; }
template <auto SM>
void take(const V&, S& to, const S& from) { to.*SM = from.*SM; }

json buffsOf(double dmg, double gold, double exp) { return {{"dmg", dmg}, {"gold", gold}, {"exp", exp}}; }

// A save code's member of the row read by `reader`; a missing one refuses the code.
template <class T>
bool read(const V& v, const json& code, T& out, bool (*reader)(const json&, T&)) {
  auto it = code.find(v.code);
  return it != code.end() && reader(*it, out);
}

// A value only the store keeps until a code is loaded.
std::optional<json> stored(const V& v) { return engine::store().get(*v.file, std::string(v.key)); }

json asIs(const std::string& s) { return s; }

// A member of the player's stats mirrored by a snapshot member, kept in the file and the
// save code as `toJson` writes it and `reader` reads it back.
template <auto SM, auto PM, auto toJson, auto reader>
constexpr Shape mirrored() {
  return {
      .live = [](const V&) -> json { return toJson(playerStats.*PM); },
      .build = build<SM, PM>,
      .put = put<SM, PM>,
      .code = [](const V& v, const S& s, json& c) { c[std::string(v.code)] = toJson(s.*SM); },
      .check = [](const V& v, const json& c, S& s, std::string&) { return read(v, c, s.*SM, reader); },
      .take = take<SM>,
  };
}

}  // namespace

const Shape currentWeapon = mirrored<&S::ps_currentWeapon, &PlayerStats::currentWeapon, asIs, codeRead::weapon>();
const Shape inventory = mirrored<&S::ps_playerInventory, &PlayerStats::playerInventory, inventoryToJson, codeRead::inventory>();
const Shape slots = mirrored<&S::ps_weaponSlots, &PlayerStats::weaponSlots, weaponSlotsToJson, codeRead::slots>();

// The file's start keeps whole zeros: the defaults member has always held them so.
const Shape buffs = {
    .start = [](const V&) -> json { return {{"dmg", 0}, {"gold", 0}, {"exp", 0}}; },
    .live = [](const V&) { return buffsOf(playerStats.buffs.dmg, playerStats.buffs.gold, playerStats.buffs.exp); },
    .build =
        [](const V&, S& s) {
          s.ps_buffs_dmg = playerStats.buffs.dmg;
          s.ps_buffs_gold = playerStats.buffs.gold;
          s.ps_buffs_exp = playerStats.buffs.exp;
        },
    .put = [](const V&, const S& s) { playerStats.buffs = {s.ps_buffs_dmg, s.ps_buffs_gold, s.ps_buffs_exp}; },
    .code = [](const V& v, const S& s, json& c) { c[std::string(v.code)] = buffsOf(s.ps_buffs_dmg, s.ps_buffs_gold, s.ps_buffs_exp); },
    .check = [](const V& v, const json& c, S& s, std::string&) { return read(v, c, s, codeRead::buffs); },
    .take =
        [](const V&, S& to, const S& from) {
          to.ps_buffs_dmg = from.ps_buffs_dmg;
          to.ps_buffs_gold = from.ps_buffs_gold;
          to.ps_buffs_exp = from.ps_buffs_exp;
        },
};

// Kept by the store: the daily window draws and writes it.
const Shape dailyList = {
    .live = [](const V& v) { return stored(v).value_or(saveDefaults::dailyRewardList()); },
    .build = [](const V& v, S& s) { s.dl_reward_list = stored(v).value_or(saveDefaults::dailyRewardList()); },
    .put = [](const V& v, const S& s) { engine::store().set(*v.file, std::string(v.key), s.dl_reward_list, true); },
    .code = [](const V& v, const S& s, json& c) { c[std::string(v.code)] = s.dl_reward_list; },
    .check = [](const V& v, const json& c, S& s, std::string&) { return read(v, c, s.dl_reward_list, codeRead::dailyList); },
    .take = take<&S::dl_reward_list>,
};

// The tree reads its nodes from the store.
const Shape talents = {
    .live = [](const V&) -> json { return mngSkillTree.getNodesToSave(); },
    .build = [](const V&, S& s) { s.sp_saved_nodes = mngSkillTree.getNodesToSave(); },
    .put =
        [](const V& v, const S& s) {
          engine::store().set(*v.file, std::string(v.key), s.sp_saved_nodes, true);
          mngSkillTree.init();
        },
    .code = [](const V& v, const S& s, json& c) { c[std::string(v.code)] = s.sp_saved_nodes; },
    .check = [](const V& v, const json& c, S& s, std::string&) { return read(v, c, s.sp_saved_nodes, codeRead::talents); },
    .take = take<&S::sp_saved_nodes>,
};

// Progress, level and completion; a code may leave an achievement out, and loading it
// then starts that achievement afresh.
const Shape achievement = {
    .start = [](const V&) { return json::array({0, 1, false}); },
    .live =
        [](const V& v) {
          const AchievementRecord* a = mngAchievements.getAchievementInfo(v.key);
          return a ? json::array({a->currentProgress, a->currentLevel, a->isCompleted}) : json::array({0, 1, false});
        },
    .build =
        [](const V& v, S& s) {
          if (const AchievementRecord* a = mngAchievements.getAchievementInfo(v.key))
            s.achievements[std::string(v.key)] = {a->currentProgress, double(a->currentLevel), a->isCompleted};
        },
    .put =
        [](const V& v, const S& s) {
          auto it = mngAchievements.achievements.find(v.key);
          if (it == mngAchievements.achievements.end()) return;
          auto& a = it->second;
          auto saved = s.achievements.find(v.key);
          const SnapshotAchievement kept = saved != s.achievements.end() ? saved->second : SnapshotAchievement{};
          a.currentProgress = kept.porgress;
          a.currentLevel = static_cast<int>(kept.level);
          a.isCompleted = kept.completed;
        },
    .code =
        [](const V& v, const S& s, json& c) {
          auto it = s.achievements.find(v.key);
          if (it == s.achievements.end()) return;
          const std::string id(v.key);
          c[id + "_porgress"] = it->second.porgress;
          c[id + "_level"] = it->second.level;
          c[id + "_completed"] = it->second.completed;
        },
    .check = [](const V& v, const json& c, S& s, std::string& bad) { return codeRead::achievement(c, v.key, s, bad); },
    .take =
        [](const V& v, S& to, const S& from) {
          auto it = from.achievements.find(v.key);
          if (it == from.achievements.end())
            to.achievements.erase(std::string(v.key));
          else
            to.achievements[std::string(v.key)] = it->second;
        },
    .checkedLast = true,
};

}  // namespace shapedValues
