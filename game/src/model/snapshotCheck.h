#pragma once
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "src/model/saveSnapshot.h"

// Checks a decoded save code before anything of it reaches the game: every member
// present with its type, weapon ids of the weapon table, numbers finite and in
// range, slot numbers 1 to 5, talent node ids of the form "x<column>y<row>".
// The achievement members may be missing as a whole or per achievement; an
// achievement that is present must be complete and within its levels.
// On refusal, why (when given) names the first member that failed.
std::optional<SaveSnapshot> checkSnapshot(const nlohmann::json& j, std::string* why = nullptr);

// "x" + column + "y" + row, both decimal from 1, without leading zeros.
bool isNodeId(std::string_view id);
