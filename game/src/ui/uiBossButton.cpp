#include "src/ui/uiBossButton.h"

#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiBossButton> uiBossButton::create(const Options& o) {
  auto b = std::make_shared<uiBossButton>();
  b->name = "boss_button";
  const float w = o.w, h = o.h;
  b->button = engine::newImageRect(b.get(), imgPath("ui_boss_button"), w, h);

  // With w 200 and h 100 the words stand at -31 and 31, size 31. Each may be 60 wide, so a gap of
  // 2 remains; one measuring 80 drops to size 31 * 60 / 80 = 23.25.
  auto fight = newBitmapText({.parent = b.get(),
                              .text = upperText(lang.getString("fight")),
                              .x = -0.155f * w,
                              .y = 0.16f * h,
                              .size = 0.31f * h,
                              .font = std::string(FONT[2])});
  recolorBitmapText(fight.get(), {1, 0.2, 0.2});
  b->textA = fight;
  b->textB = newBitmapText({.parent = b.get(),
                            .text = upperText(lang.getString("boss")),
                            .x = 0.155f * w,
                            .y = 0.16f * h,
                            .size = 0.31f * h,
                            .font = std::string(FONT[2])});

  // Each word keeps to its half of the button: the longer words of other languages
  // ran into each other at the full size.
  for (auto* t : {b->textA.get(), b->textB.get()})
    if (t->width() > kWordWidth * w) t->setFontSize(t->fontSize() * kWordWidth * w / t->width());

  b->isVisible = false;
  placeComponent(b, o.parent, o.x, o.y, 1);
  return b;
}
