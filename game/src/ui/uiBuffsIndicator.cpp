/*
 * Keeps the icon row in step with playerStats.buffs. update() compares each buff's value with its
 * icon handle and acts only where the two disagree, so repeated calls without a change do nothing.
 */
#include "src/ui/uiBuffsIndicator.h"

#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

std::shared_ptr<uiBuffsIndicator> uiBuffsIndicator::create(const Options& o) {
  auto b = std::make_shared<uiBuffsIndicator>();
  b->name = "buffs_indicator";
  // Has to be set before update(), which sizes and spaces the icons by it.
  b->iconSize = o.iconSize.value_or(0.01f * engine::contentArea().height);
  placeComponent(b, o.parent, o.x, o.y, 1);
  b->update();
  return b;
}

void uiBuffsIndicator::update() {
  struct Slot {
    double value;
    // A reference, so assigning or resetting it changes the member in icons.
    engine::Handle<engine::DisplayObject>& icon;
    const char* image;
  };
  const auto& buffs = playerStats.buffs;
  Slot slots[] = {{buffs.dmg, icons.dmg, "ui_icon_potion_dmg"},
                  {buffs.gold, icons.gold, "ui_icon_potion_gold"},
                  {buffs.exp, icons.exp, "ui_icon_potion_exp"}};

  for (auto& s : slots) {
    if (s.value > 0 && !s.icon) {
      int shown = 1;
      for (const auto& other : slots)
        if (&other != &s && other.icon) ++shown;
      auto img = engine::newImageRect(this, imgPath(s.image), iconSize, iconSize);
      img->anchorX = img->anchorY = 0;
      // With two other icons present shown is 3, and the new icon's left edge is at 2 * iconSize.
      img->x = (shown - 1) * iconSize;
      img->y = 0;
      img->name = s.image;
      s.icon = img;
    } else if (!(s.value > 0) && s.icon) {
      s.icon->removeSelf();
      s.icon.reset();
    }
  }
}
