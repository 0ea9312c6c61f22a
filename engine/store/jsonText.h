#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

// JSON text of a record as the store writes it: a double with a whole value is
// written without a fraction (1, not 1.0), so numbers read back as the same numbers.
std::string encodeRecord(const nlohmann::json& record);

// True when arrays and objects nest deeper than maxDepth. Writing walks the record
// recursively, so a hand-made file nested thousands deep must not become a record.
bool nestedDeeperThan(const nlohmann::json& value, int maxDepth);

}  // namespace engine
