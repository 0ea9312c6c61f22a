#include "src/model/storeRead.h"

#include <cmath>
#include <limits>

namespace storeRead {

std::optional<double> finiteNumber(const std::optional<engine::Json>& v) {
  if (!v || !v->is_number()) return std::nullopt;
  const double d = v->get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  return d;
}

double number(const std::optional<engine::Json>& v, double def) {
  return finiteNumber(v).value_or(def);
}

int whole(const std::optional<engine::Json>& v, int def) {
  auto d = finiteNumber(v);
  if (!d) return def;
  constexpr double lo = std::numeric_limits<int>::min();
  constexpr double hi = std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(std::fmin(std::fmax(*d, lo), hi)));
}

int64_t seconds(const std::optional<engine::Json>& v, int64_t def) {
  auto d = finiteNumber(v);
  if (!d) return def;
  // Wall-clock seconds; anything beyond +-2^62 is nonsense but must not overflow.
  constexpr double lim = 4.6e18;
  return static_cast<int64_t>(std::trunc(std::fmin(std::fmax(*d, -lim), lim)));
}

bool boolean(const std::optional<engine::Json>& v, bool def) {
  if (!v || !v->is_boolean()) return def;
  return v->get<bool>();
}

std::string text(const std::optional<engine::Json>& v, const std::string& def) {
  if (!v || !v->is_string()) return def;
  return v->get<std::string>();
}

}  // namespace storeRead
