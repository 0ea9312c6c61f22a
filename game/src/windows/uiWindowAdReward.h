#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;

// The three offers after a rewarded video, drawn once at opening.
struct AdRewards {
  double gold = 0;
  double gems = 0;
  double autoTap = 213;  // seconds of automatic tapping
};

// The choice of one of three rewards after an advert. It closes only by choosing.
class uiWindowAdReward : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the heads-up display layer
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  static std::shared_ptr<uiWindowAdReward> create(const Options& o);

  // The offers for the current zone: gold of 60 to 120 monsters, 5 to 15 gems.
  static AdRewards drawRewards();

  AdRewards rewards;
  engine::Handle<engine::DisplayObject> bbg;
  engine::Handle<engine::BitmapText> title;
  // In offer order: gold, gems, automatic tapping.
  std::array<engine::Handle<engine::BitmapText>, 3> amounts;
  std::array<engine::Handle<uiBaseButton>, 3> buttons;

  // What a select button does once its touch ended: "gold", "gems" or "auto_tap".
  void select(const std::string& offer);

 private:
  void build();
  bool chosen_ = false;
};
