#include "src/model/saveSnapshot.h"

#include "src/model/snapshotFields.h"

SaveSnapshot::SaveSnapshot() {
  for (const auto& v : snapshotFields::all())
    if (!v.shape) snapshotFields::setIn(*this, v, snapshotFields::snapshotStart(v));
}

// Starting from an explicit object makes an empty table come out as {} and not as null, which
// readSlots would refuse. An empty slot simply has no key.
nlohmann::json weaponSlotsToJson(const std::map<int, std::string>& slots) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& [slot, id] : slots) j[std::to_string(slot)] = id;
  return j;
}

// The explicit array does the same for an empty inventory, giving [] in place of null. The order
// of the entries is kept.
nlohmann::json inventoryToJson(const std::vector<InventoryEntry>& inventory) {
  nlohmann::json j = nlohmann::json::array();
  for (const auto& e : inventory) j.push_back({{"id", e.id}, {"lvl", e.lvl}});
  return j;
}

nlohmann::json snapshotToJson(const SaveSnapshot& s) {
  nlohmann::json j = nlohmann::json::object();
  for (const auto& v : snapshotFields::all()) snapshotFields::codeInto(v, s, j);
  return j;
}
