#include "src/model/shapedValues.h"

#include "engine/store/kvStore.h"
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

// A value only the store keeps until a code is loaded.
std::optional<json> stored(const V& v) { return engine::store().get(*v.file, std::string(v.key)); }

}  // namespace

const Shape currentWeapon = {
    .live = [](const V&) -> json { return playerStats.currentWeapon; },
    .build = build<&S::ps_currentWeapon, &PlayerStats::currentWeapon>,
    .put = put<&S::ps_currentWeapon, &PlayerStats::currentWeapon>,
    .code = [](const V&, const S& s) -> json { return s.ps_currentWeapon; },
    .check = [](const V&, const json& j, S& s) { return codeRead::weapon(j, s.ps_currentWeapon); },
    .take = take<&S::ps_currentWeapon>,
};

const Shape inventory = {
    .live = [](const V&) { return inventoryToJson(playerStats.playerInventory); },
    .build = build<&S::ps_playerInventory, &PlayerStats::playerInventory>,
    .put = put<&S::ps_playerInventory, &PlayerStats::playerInventory>,
    .code = [](const V&, const S& s) { return inventoryToJson(s.ps_playerInventory); },
    .check = [](const V&, const json& j, S& s) { return codeRead::inventory(j, s.ps_playerInventory); },
    .take = take<&S::ps_playerInventory>,
};

const Shape slots = {
    .live = [](const V&) { return weaponSlotsToJson(playerStats.weaponSlots); },
    .build = build<&S::ps_weaponSlots, &PlayerStats::weaponSlots>,
    .put = put<&S::ps_weaponSlots, &PlayerStats::weaponSlots>,
    .code = [](const V&, const S& s) { return weaponSlotsToJson(s.ps_weaponSlots); },
    .check = [](const V&, const json& j, S& s) { return codeRead::slots(j, s.ps_weaponSlots); },
    .take = take<&S::ps_weaponSlots>,
};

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
    .code = [](const V&, const S& s) { return buffsOf(s.ps_buffs_dmg, s.ps_buffs_gold, s.ps_buffs_exp); },
    .check = [](const V&, const json& j, S& s) { return codeRead::buffs(j, s); },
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
    .code = [](const V&, const S& s) { return s.dl_reward_list; },
    .check = [](const V&, const json& j, S& s) { return codeRead::dailyList(j, s.dl_reward_list); },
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
    .code = [](const V&, const S& s) -> json { return s.sp_saved_nodes; },
    .check = [](const V&, const json& j, S& s) { return codeRead::talents(j, s.sp_saved_nodes); },
    .take = take<&S::sp_saved_nodes>,
};

}  // namespace shapedValues
