#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "libs/look.h"

// Horizontal bar from 0 to maxNum. The fill is anchored on its left edge and its
// horizontal scale is the shown fraction, never below 0.001 nor above 1.
class uiProgressBar : public engine::Group {
 public:
  // How the fill rectangle is painted: one colour, or a gradient.
  struct Paint {
    std::optional<Color> color{};
    std::optional<engine::Gradient> gradient{};
  };

  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    double max = 100;
    bool animated = true;
    bool textProcentage = false;
    float w = 100, h = 12;
    std::optional<std::string> bgImg{};    // image names without ".png"
    std::optional<std::string> fillImg{};
    std::optional<Paint> fill{};
    bool hideText = false;
  };
  static std::shared_ptr<uiProgressBar> create(const Options& o);

  engine::Handle<engine::DisplayObject> fakeStroke, bg, fillPart;
  engine::Handle<engine::BitmapText> bmpText;
  // An owner's end piece that follows the fill's right edge; empty unless set.
  engine::Handle<engine::DisplayObject> fillPartEnd;
  double maxNum = 100;
  bool animated = true;
  bool textProcentage = false;

  void setProgres(double value, std::optional<double> newMax = std::nullopt);
  // Changes the maximum only; the bar shows it from the next setProgres on.
  void setMax(double max) { maxNum = max; }

  static constexpr int kFillMs = 125;
  static constexpr int kTextPopMs = 50;
};

// Percent text of a fraction: "0%" for a value of 0, else fraction x 100 rounded half
// up to two decimals without trailing zeros ("50%", "33.33%", "0.1%").
std::string progressPercentText(double value, double fraction);
