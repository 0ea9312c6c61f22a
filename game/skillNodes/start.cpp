/*
 * Makes the tree's first tile, already unlocked, and swaps its training picture for the icon of
 * the player's class once one is chosen.
 */
#include "skillNodes/start.h"

#include "libs/quenlithDisplay.h"
#include "src/ui/nineSlice.h"
#include "skillNodes/kinds.h"
#include "src/model/mngPlayerSpec.h"

std::shared_ptr<SkillNodeStart> SkillNodeStart::create(const SkillNodeOptions& o) {
  auto n = std::make_shared<SkillNodeStart>();
  n->build({.parent = o.parent, .id = o.id, .x = o.x, .y = o.y, .icon = "ui_training", .name = "Start",
            .info = "start here", .price_sp = 1, .quality = 1, .name_id = "start"});
  n->unlock();
  return n;
}

void SkillNodeStart::changeIcon() {
  const int spec = mngPlayerSpec.currentSpec;
  // Without a chosen class the training icon stays. Classes count from 1 and the data from 0, so
  // class 1 reads data[0].
  if (spec < SPEC_WIZARD || spec > SPEC_COUNT) return;
  const std::string& classIcon = mngPlayerSpec.data[spec - 1].icon;
  auto* i = icon.get();
  // An unchanged icon is not loaded again.
  if (!i || classIcon.empty() || iconId == classIcon) return;
  const float side = 0.8f * nodeSize();
  i->setImage(imgPath(classIcon), side, side);
  iconId = classIcon;
}
