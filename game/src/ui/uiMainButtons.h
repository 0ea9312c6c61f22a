#pragma once
#include <array>
#include <map>
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// One column of the bottom bar: an invisible touch area, an icon and a caption.
class uiMainButton : public engine::Group {
 public:
  std::string id;
  engine::Point origPos{};
  engine::Handle<engine::DisplayObject> bg, icon;
  engine::Handle<engine::BitmapText> txt;

  // The press: a click, then the button springs back from 0.8 and 20 points lower.
  void press();

  static constexpr int kPressMs = 200;
  static constexpr float kPressScale = 0.8f;
  static constexpr float kPressDrop = 20;
};

// The bottom navigation bar with its five main buttons. Its origin sits half a bar
// height above the y given, so the bar image ends there.
class uiMainButtons : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
  };
  static std::shared_ptr<uiMainButtons> create(const Options& o);
  // The y the bar is made at: the screen's bottom, above the home indicator.
  static float restingY();
  // The highest point of the bar at rest and its buttons, in content points: a list
  // above the bar ends there, or its last row would pass under the buttons.
  static float top();

  // Left to right.
  static constexpr std::array<const char*, 5> kIds = {"collection", "talents", "upgrade", "shop", "menu"};

  engine::Handle<engine::DisplayObject> bbg, bg, glow;
  std::array<engine::Handle<engine::DisplayObject>, 4> lines;
  std::map<std::string, engine::Handle<uiMainButton>> buttons;
  std::map<std::string, engine::Handle<engine::DisplayObject>> alerts;

  // The glow slides in under the button of the panel on show.
  void moveGlow(const std::string& id);
  // At most one marker per button; unknown ids are ignored.
  void addAlert(const std::string& id);
  void removeAlert(const std::string& id);
  void clearAlerts();

  uiMainButton* button(const std::string& id) const;

  float barHeight = 0;
  float columnWidth = 0;
  float glowY = 0;

  static constexpr int kGlowMs = 200;
  static constexpr float kGlowDrop = 40;
};
