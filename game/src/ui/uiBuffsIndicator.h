#pragma once
#include <memory>
#include <optional>

#include "engine/core/group.h"
#include "src/ui/uiContainerBase.h"

// The potion icons: one square per active buff, in a row from the origin, each
// added where the row ends and left in place when another one goes.
class uiBuffsIndicator : public uiContainerBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
    std::optional<float> iconSize{};  // 0.01 of the content height when absent
  };
  static std::shared_ptr<uiBuffsIndicator> create(const Options& o);

  struct Icons {
    engine::Handle<engine::DisplayObject> dmg, gold, exp;
  } icons;
  float iconSize = 0;

  // Follows the buffs of playerStats.
  void update();
};
