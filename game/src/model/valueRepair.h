#pragma once
#include <optional>
#include <string>
#include <vector>

#include "src/model/storeRead.h"

// Save files that parse but hold values of the wrong type or out of range, which the
// managers read as their defaults: each such value is taken from where it still stands
// in range, the player file's copy files first (as new as the file), then the backups
// newest first; the rest of the file keeps its newer values and the damaged file is
// kept as NAME.bad. A value no source holds stays at its default.
namespace valueRepair {

// `broken`: what the managers' init at start reported (storeRead::takeBroken). Leaves
// the repaired values in the store and the managers, unsaved. Gives the newest backup
// a value came from, if any (the player is told).
std::optional<std::string> repair(const std::vector<storeRead::Broken>& broken);

}  // namespace valueRepair
