#pragma once
#include <string_view>

namespace engine {

// Easing curve: maps progress t in [0, 1] to eased progress (0 at 0, 1 at 1).
using EasingFn = double (*)(double);

// Names as the game writes them: "linear", "inQuad", "outQuad", "inOutQuad",
// "outInQuad", ... for Quad, Cubic, Quart, Quint, Sine, Expo, Circ, Back, Elastic,
// Bounce. Unknown names give nullptr.
EasingFn easingByName(std::string_view name);

}  // namespace engine
