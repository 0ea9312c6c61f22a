#include "src/ui/uiButtonQuest.h"

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/hudScene.h"
#include "src/ui/nineSlice.h"

std::shared_ptr<uiButtonQuest> uiButtonQuest::create(const Options& o) {
  auto b = std::make_shared<uiButtonQuest>();
  b->name = "quest_button";
  const float h = o.h;

  b->bg = uiBaseBorderedBg::create({.parent = b.get(), .w = h, .h = h, .borderSize = 0.15f * h});
  b->icon = engine::newImageRect(b.get(), imgPath("ui_icon_quests"), 1.3f * h, 1.28f * h);

  const float side = 0.32f * h;
  auto mark = engine::newImageRect(b.get(), imgPath("ui_marker"), side, side);
  // Its top centre sits on the frame's top-right corner.
  mark->x = h / 2;
  mark->y = -h / 2 + side / 2;
  b->mark = mark;

  b->addTouchListener(engine::tapListener(b.get(), [](uiButtonQuest& self) {
    if (auto* m = self.mark.get()) m->isVisible = false;
    if (auto* scene = hudScene(&self)) scene->showScreen("quest", false, true);
  }));

  placeComponent(b, o.parent, o.x, o.y, 1);
  return b;
}

void uiButtonQuest::show() {
  if (auto* m = mark.get()) m->isVisible = true;
}
