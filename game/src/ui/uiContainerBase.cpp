/*
 * Makes a bare group and leaves its placing, at scale 1, to placeComponent.
 */
#include "src/ui/uiContainerBase.h"

#include "engine/core/display.h"
#include "src/ui/componentPlacement.h"

std::shared_ptr<uiContainerBase> uiContainerBase::create(const Options& o) {
  auto g = std::make_shared<uiContainerBase>();
  placeComponent(g, o.parent, o.x, o.y, 1);
  return g;
}
