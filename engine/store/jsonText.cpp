#include "engine/store/jsonText.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {
namespace {

bool fitsInt64(double d) {
  // 2^63 is exactly representable; anything below it with a whole value converts exactly.
  return std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 &&
         d < 9223372036854775808.0;
}

void normalise(nlohmann::json& j) {
  if (j.is_number_float()) {
    const double d = j.get<double>();
    if (fitsInt64(d)) j = static_cast<int64_t>(d);
  } else if (j.is_structured()) {
    for (auto& child : j) normalise(child);
  }
}

bool needsNormalising(const nlohmann::json& j) {
  if (j.is_number_float()) return true;
  if (j.is_structured())
    for (const auto& child : j)
      if (needsNormalising(child)) return true;
  return false;
}

}  // namespace

bool nestedDeeperThan(const nlohmann::json& value, int maxDepth) {
  // Iterative on purpose: this is the guard against deep recursion.
  std::vector<std::pair<const nlohmann::json*, int>> todo{{&value, 0}};
  while (!todo.empty()) {
    auto [j, depth] = todo.back();
    todo.pop_back();
    if (!j->is_structured()) continue;
    if (depth >= maxDepth) return true;
    for (const auto& child : *j)
      if (child.is_structured()) todo.emplace_back(&child, depth + 1);
  }
  return false;
}

std::string encodeRecord(const nlohmann::json& record) {
  // Invalid UTF-8 in a text must not throw out of a write; it is replaced instead.
  constexpr auto handler = nlohmann::json::error_handler_t::replace;
  if (!needsNormalising(record)) return record.dump(-1, ' ', false, handler);
  nlohmann::json copy = record;
  normalise(copy);
  return copy.dump(-1, ' ', false, handler);
}

}  // namespace engine
