#pragma once
#include <array>
#include <string_view>

// How the game looks, as the drawing code is told it: colours as fractions of one, the
// palette, the two bitmap fonts by file name and the folder of the pictures. Nothing of
// the game's state or rules lives here.
struct Color {
  double r = 0, g = 0, b = 0;
};

// The game's palette: the rarities' colours, then the interface's.
struct MyColors {
  Color common{0.59, 0.59, 0.59};
  Color uncommon{0.48, 0.87, 0.42};
  Color rare{0.21, 0.74, 0.95};
  Color epic{0.5, 0.29, 0.8};
  Color legendary{0.9, 0.65, 0.12};

  Color ui_bg{0.11, 0.09, 0.13};
  Color ui_bg_border{0.36, 0.29, 0.22};
  Color ui_window_bg{0.2, 0.16, 0.14};
  Color ui_base_button{1, 0.737, 0.125};
  Color ui_base_button_blue{0.2, 0.55, 0.88};
  Color ui_base_button_red{0.82, 0.24, 0.2};
  Color ui_base_button_green{0.3, 0.72, 0.3};
  Color ui_tutorial_text_main{0.16, 0.12, 0.1};
  Color ui_tutorial_text_acc{0.8, 0.35, 0.1};
  Color ui_font_dark{0.22, 0.16, 0.12};
  Color ui_circle{0.3, 0.25, 0.35};

  // Lookup by name (a weapon's rarity name, a role name); white for an unknown name.
  Color operator[](std::string_view name) const;
};

inline const MyColors MY_COLORS{};

// The two bitmap fonts, indexed 1 and 2; index 0 is unused.
inline constexpr std::array<std::string_view, 3> FONT = {"", "gameFontSimple.fnt", "gameFontShadow.fnt"};

// The folder of the pictures inside the resource folder.
inline constexpr std::string_view IMGPATH = "img";
