#include "src/model/gameGlobals.h"

#include <cmath>

#include "libs/quenlith.h"
#include "src/model/gameSettings.h"

double getUpgradePrice(std::string_view upgradeId, double level, double upgradePrice) {
  const double base = GB_UPG_PRICE_BASE[upgradeId];
  const double mult = GB_UPG_PRICE_MULT[upgradeId];
  return std::floor(base * std::pow(mult, level - 1) * (1 - upgradePrice) + 0.5);
}

int bonusIndex(std::string_view name) {
  for (int i = 0; i < GL_BONUS_COUNT; ++i)
    if (GL_BONUSES[i] == name) return i;
  return -1;
}

bool isStatInPracantage(std::string_view name) {
  static constexpr std::string_view kPercent[] = {"gold_monster_chance", "gold_hit", "crit_chance",
                                                  "wep_slot_dmg",        "tap_dmg",  "double_hit",
                                                  "gem_chance_boss"};
  for (auto p : kPercent)
    if (p == name) return true;
  return false;
}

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

void initScreenMetrics(const ScreenFacts& facts) {
  bottomPanelHeight = 0.1401 * facts.fullVisibleWidth;
  aspectRation = facts.contentWidth > 0
                     ? std::floor(facts.contentHeight / facts.contentWidth * 10 + 0.5) / 10
                     : 0;
  topInset = facts.topInset;
  leftInset = facts.leftInset;
  bottomInset = facts.bottomInset;
  rightInset = facts.rightInset;
}

void loadGameGlobals(const ScreenFacts& facts) {
  initScreenMetrics(facts);
  static bool probed = false;
  if (!probed) {
    probed = true;
    internetConnection = networkConnection();
  }
}
