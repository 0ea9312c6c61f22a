#pragma once
#include <functional>
#include <optional>
#include <string>

#include "src/model/saveSnapshot.h"

// Save files that start-up found broken or unreadable (and the store set aside) are
// rebuilt from the newest backup that passes its checks: only the members that live
// in those files; the intact files keep their newer state.
namespace saveRepair {

// Copies into `into` the members of `from` that the save file `file` holds. The main
// player file's five keys that have a copy file of their own are taken only when
// `lost` says that copy is gone too: otherwise the copy, newer than any backup, has
// given them already.
void takeFileMembers(SaveSnapshot& into, const SaveSnapshot& from, const std::string& file,
                     const std::function<bool(const std::string& file)>& lost);

// After the managers' init at start: when the store set any save file aside, the
// newest usable backup fills in those files' members, everything is saved at once and
// the player is told once which backup was used. Gives that backup's name; nothing
// when no file was lost or no backup could be used (the defaults then stay).
std::optional<std::string> repairFromBackup();

}  // namespace saveRepair
