#pragma once
#include <string>

// One owned weapon.
struct InventoryEntry {
  std::string id;  // a weapon table key
  int lvl = 1;

  bool operator==(const InventoryEntry&) const = default;
};
