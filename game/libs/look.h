#pragma once
#include <array>
#include <string_view>

// What a drawn thing is told of its look: a colour as fractions of one, and the two
// bitmap fonts by file name. The game's palette (MY_COLORS) builds on these.
struct Color {
  double r = 0, g = 0, b = 0;
};

// The two bitmap fonts, indexed 1 and 2; index 0 is unused.
inline constexpr std::array<std::string_view, 3> FONT = {"", "gameFontSimple.fnt", "gameFontShadow.fnt"};
