#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/core/group.h"
#include "src/ui/uiProgressBar.h"

// A class's power bar: a thin bar in the class's gradient with the class icon at
// its left end. The wizard's and the crusher's differ only in their look.
class uiClassPowerBar : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    double max = 100;
  };

  engine::Handle<uiProgressBar> bar;
  engine::Handle<engine::DisplayObject> icon;

  void setProgres(double value, std::optional<double> max = std::nullopt);
  void setMax(double max);

 protected:
  struct Look {
    engine::Color first, second;  // the first colour at the right end
    std::string iconImage;
    float iconSide;  // fraction of the content width
    float iconDx, iconDy;
  };
  static void build(uiClassPowerBar& b, const Options& o, const Look& look);
};

class uiProgressBarWizard : public uiClassPowerBar {
 public:
  static std::shared_ptr<uiProgressBarWizard> create(const Options& o);
};

class uiProgressBarCrusher : public uiClassPowerBar {
 public:
  static std::shared_ptr<uiProgressBarCrusher> create(const Options& o);
};
