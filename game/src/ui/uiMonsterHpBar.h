#pragma once
#include <memory>
#include <optional>

#include "engine/core/group.h"
#include "src/ui/uiProgressBar.h"

// The monster's hit points: a framed bar with its value and a heart that turns
// injured at 30 % or less.
class uiMonsterHpBar : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    double max = 100;
  };
  static std::shared_ptr<uiMonsterHpBar> create(const Options& o);

  engine::Handle<uiProgressBar> bar;
  engine::Handle<engine::DisplayObject> icon, icon_injured;

  void setProgres(double value, std::optional<double> max = std::nullopt);
  void setMax(double max);

  // At or below 30 % of the maximum.
  static bool isInjured(double value, double max);
};
