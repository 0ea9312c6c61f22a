/*
 * Turns an easing name such as "inOutQuad" into a stateless function of progress t from 0 to 1.
 * Each family supplies just its "in" curve, and templates derive the other three forms from it.
 * easingByName() splits the name into prefix and family, matches both case-sensitively and returns
 * nullptr when either is unknown.
 */
#include "engine/core/easing.h"

#include <cmath>
#include <string>

namespace engine {
namespace {
constexpr double kPi = 3.14159265358979323846;

double linear(double t) { return t; }
double inQuad(double t) { return t * t; }
double inCubic(double t) { return t * t * t; }
double inQuart(double t) { return t * t * t * t; }
double inQuint(double t) { return t * t * t * t * t; }
double inSine(double t) { return 1 - std::cos(t * kPi / 2); }
// The power alone would start near 0.001, so 0 is handled apart.
double inExpo(double t) { return t == 0 ? 0 : std::pow(2, 10 * (t - 1)); }
double inCirc(double t) { return 1 - std::sqrt(1 - t * t); }
double inBack(double t) {
  const double s = 1.70158;
  // Dips below zero before rising: t = 0.5 gives about -0.088.
  return t * t * ((s + 1) * t - s);
}
double inElastic(double t) {
  if (t == 0 || t == 1) return t;
  const double p = 0.3, s = p / 4;
  return -(std::pow(2, 10 * (t - 1)) * std::sin(((t - 1) - s) * (2 * kPi) / p));
}
double outBounceCurve(double t) {
  // The arcs meet at 1: at t = 1/2.75 this one ends at 1 and the next starts at 0.25 + 0.75.
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}
double inBounce(double t) { return 1 - outBounceCurve(1 - t); }

// Out, inOut and outIn forms derived from each "in" curve.
template <EasingFn In>
double outOf(double t) { return 1 - In(1 - t); }
// For inQuad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875, meeting at 0.5.
template <EasingFn In>
double inOutOf(double t) { return t < 0.5 ? In(2 * t) / 2 : 1 - In(2 - 2 * t) / 2; }
template <EasingFn In>
double outInOf(double t) { return t < 0.5 ? outOf<In>(2 * t) / 2 : 0.5 + In(2 * t - 1) / 2; }

struct Entry {
  const char* family;
  EasingFn in, out, inOut, outIn;
};

#define EASE_FAMILY(F) {#F, in##F, outOf<in##F>, inOutOf<in##F>, outInOf<in##F>}
const Entry kFamilies[] = {EASE_FAMILY(Quad),  EASE_FAMILY(Cubic), EASE_FAMILY(Quart), EASE_FAMILY(Quint),
                           EASE_FAMILY(Sine),  EASE_FAMILY(Expo),  EASE_FAMILY(Circ),  EASE_FAMILY(Back),
                           EASE_FAMILY(Elastic), EASE_FAMILY(Bounce)};
#undef EASE_FAMILY
}  // namespace

EasingFn easingByName(std::string_view name) {
  if (name == "linear") return linear;
  struct Prefix {
    std::string_view text;
    int slot;
  };
  // Longest prefixes first so "inOut" is not read as "in".
  const Prefix prefixes[] = {{"inOut", 2}, {"outIn", 3}, {"out", 1}, {"in", 0}};
  for (auto& p : prefixes) {
    if (name.substr(0, p.text.size()) != p.text) continue;
    std::string_view fam = name.substr(p.text.size());
    for (auto& e : kFamilies) {
      if (fam != e.family) continue;
      // This order must match the slot numbers in prefixes.
      EasingFn fns[] = {e.in, e.out, e.inOut, e.outIn};
      return fns[p.slot];
    }
    // The first matching prefix decides; a bare "in" has an empty family and ends here.
    return nullptr;
  }
  return nullptr;
}

}  // namespace engine
