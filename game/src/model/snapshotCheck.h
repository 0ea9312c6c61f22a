#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "src/model/saveSnapshot.h"
#include "src/model/talentLayout.h"

// Checks a decoded save code before anything of it reaches the game: every member
// present with its type and within what play can reach (rangeRules), weapon ids of
// the weapon table, the inventory not empty and each weapon in it once, the tap and
// slot weapons owned and each in one place, slot numbers 1 to 5, talent node ids on
// the grid and each once, quest counts at most their targets.
// The achievement members may be missing as a whole or per achievement; an
// achievement that is present must be complete and within its levels.
// A save whose last login lies ahead of now was made on a clock running ahead: every
// time it holds is moved back by that lead before its check (and so in the snapshot
// given), and loading it never reads as a clock set back.
// On refusal, why (when given) names the first member that failed.
std::optional<SaveSnapshot> checkSnapshot(const nlohmann::json& j, std::string* why = nullptr);

// The seven days of a daily-reward list, each a known weapon or at most the largest
// gem day, with nothing else in them.
bool isDailyList(const nlohmann::json& list);

// The save code's shaped members, each read into its snapshot member (the buffs into
// their three); false refuses the code.
namespace codeRead {
bool weapon(const nlohmann::json& v, std::string& out);
bool inventory(const nlohmann::json& v, std::vector<InventoryEntry>& out);
bool slots(const nlohmann::json& v, std::map<int, std::string>& out);
bool buffs(const nlohmann::json& v, SaveSnapshot& s);
bool dailyList(const nlohmann::json& v, nlohmann::json& out);
bool talents(const nlohmann::json& v, std::vector<std::string>& out);
// An achievement's three members of a whole code; all missing is no fault.
bool achievement(const nlohmann::json& code, std::string_view id, SaveSnapshot& s, std::string& bad);
}  // namespace codeRead

// A node id naming a cell of the grid.
bool isGridNode(std::string_view id, const TalentLayout& grid);

// "x" + column + "y" + row, both decimal from 1, without leading zeros.
bool isNodeId(std::string_view id);
