#include "src/model/storeRead.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/services/console.h"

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
  // The clamp has to come before the cast, because casting a double outside the int range is
  // undefined. 3e9 becomes 2147483647 and -2.7 becomes -2.
  return static_cast<int>(std::trunc(std::fmin(std::fmax(*d, lo), hi)));
}

int64_t seconds(const std::optional<engine::Json>& v, int64_t def) {
  auto d = finiteNumber(v);
  if (!d) return def;
  // Wall-clock seconds; anything beyond +-2^62 is nonsense but must not overflow.
  constexpr double lim = 4.6e18;
  // The limit is about half the int64_t range, which leaves room for adding an ordinary wait to
  // the result.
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

namespace {
std::vector<Broken>& brokenSeen() {
  static std::vector<Broken> seen;
  return seen;
}
}  // namespace

std::vector<Broken> takeBroken() { return std::exchange(brokenSeen(), {}); }

void reportBroken(std::string_view file, std::string_view key, const std::string& fallback) {
  brokenSeen().push_back({std::string(file), std::string(key)});
  engine::consoleLine("Save value out of range: " + std::string(file) + " \"" + std::string(key) +
                      "\", read as " + fallback);
}

namespace {

// A whole double is dumped with a trailing ".0", so 1 would show as "1.0"; the cut leaves "1" for
// the console line.
std::string shortNumber(double d) {
  std::string t = engine::Json(d).dump();
  if (t.size() > 2 && t.ends_with(".0")) t.resize(t.size() - 2);
  return t;
}

}  // namespace

double ranged(const std::optional<engine::Json>& v, rangeRules::Range range, double def,
              std::string_view file, std::string_view key) {
  if (!v) return def;
  // A value outside the range is replaced by the default, not moved to the nearest bound. The
  // default itself isn't checked against the range.
  if (v->is_number() && range.contains(v->get<double>())) return v->get<double>();
  reportBroken(file, key, shortNumber(def));
  return def;
}

int rangedWhole(const std::optional<engine::Json>& v, rangeRules::Range range, int def,
                std::string_view file, std::string_view key) {
  // The range is a copy, so narrowing it leaves the caller's untouched. With both ends inside the
  // int range, an accepted value always fits the cast below.
  range.whole = true;
  range.hi = std::fmin(range.hi, std::numeric_limits<int>::max());
  range.lo = std::fmax(range.lo, std::numeric_limits<int>::min());
  return static_cast<int>(ranged(v, range, def, file, key));
}

int64_t rangedTime(const std::optional<engine::Json>& v, rangeRules::Range range, int64_t def,
                   std::string_view file, std::string_view key) {
  // Nothing is clamped here, so the range must itself lie within int64_t. The default passes
  // through a double, which is exact for whole numbers up to 2^53.
  return static_cast<int64_t>(std::trunc(ranged(v, range, static_cast<double>(def), file, key)));
}

}  // namespace storeRead
