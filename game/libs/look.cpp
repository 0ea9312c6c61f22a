#include "libs/look.h"

Color MyColors::operator[](std::string_view name) const {
  struct Named {
    std::string_view name;
    const Color MyColors::*field;
  };
  static constexpr Named kNamed[] = {
      {"common", &MyColors::common},
      {"uncommon", &MyColors::uncommon},
      {"rare", &MyColors::rare},
      {"epic", &MyColors::epic},
      {"legendary", &MyColors::legendary},
      {"ui_bg", &MyColors::ui_bg},
      {"ui_bg_border", &MyColors::ui_bg_border},
      {"ui_window_bg", &MyColors::ui_window_bg},
      {"ui_base_button", &MyColors::ui_base_button},
      {"ui_base_button_blue", &MyColors::ui_base_button_blue},
      {"ui_base_button_red", &MyColors::ui_base_button_red},
      {"ui_base_button_green", &MyColors::ui_base_button_green},
      {"ui_tutorial_text_main", &MyColors::ui_tutorial_text_main},
      {"ui_tutorial_text_acc", &MyColors::ui_tutorial_text_acc},
      {"ui_font_dark", &MyColors::ui_font_dark},
      {"ui_circle", &MyColors::ui_circle},
  };
  for (const auto& n : kNamed)
    if (n.name == name) return this->*n.field;
  return Color{1, 1, 1};
}
