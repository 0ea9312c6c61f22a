#include "src/model/saveSnapshot.h"

#include "src/model/snapshotFields.h"

SaveSnapshot::SaveSnapshot() {
  for (const auto& v : snapshotFields::all()) snapshotFields::setIn(*this, v, snapshotFields::snapshotStart(v));
}

nlohmann::json weaponSlotsToJson(const std::map<int, std::string>& slots) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [slot, id] : slots) j[std::to_string(slot)] = id;
  return j;
}

nlohmann::json inventoryToJson(const std::vector<InventoryEntry>& inventory) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& e : inventory) j.push_back({{"id", e.id}, {"lvl", e.lvl}});
  return j;
}

nlohmann::json snapshotToJson(const SaveSnapshot& s) {
  nlohmann::json j = nlohmann::json::object();
  j["ps_currentWeapon"] = s.ps_currentWeapon;
  j["ps_playerInventory"] = inventoryToJson(s.ps_playerInventory);
  j["ps_weaponSlots"] = weaponSlotsToJson(s.ps_weaponSlots);
  j["ps_buffs"] = {{"dmg", s.ps_buffs_dmg}, {"gold", s.ps_buffs_gold}, {"exp", s.ps_buffs_exp}};
  j["dl_reward_list"] = s.dl_reward_list;
  j["sp_saved_nodes"] = s.sp_saved_nodes;
  for (const auto& f : snapshotFields::numbers()) j[std::string(f.name)] = s.*f.member;
  for (const auto& f : snapshotFields::booleans()) j[std::string(f.name)] = s.*f.member;
  for (const auto& [id, a] : s.achievements) {
    j[id + "_porgress"] = a.porgress;
    j[id + "_level"] = a.level;
    j[id + "_completed"] = a.completed;
  }
  return j;
}
