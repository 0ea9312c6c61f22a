#include "src/windows/uiWindowSoundTest.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiWindowSoundTest> uiWindowSoundTest::create(const Options& o) {
  auto w = std::make_shared<uiWindowSoundTest>();
  placeComponent(w, o.parent, o.x, o.y, 1);
  const auto& area = engine::contentArea();
  const float cw = area.width;

  addScreenDim(w.get(), {.name = "soundTestDim", .alpha = 0.65f});

  // The whole frame, centre and rim, is 72 % of the width.
  const float winW = 0.72f * cw / 1.1f, btnW = 0.6f * winW, btnH = 0.1f * winW, step = 1.55f * btnH;
  const float winH = 7 * step + 1.6f * btnH;
  uiBaseWindowBg::create({.parent = w.get(), .w = winW, .h = winH});
  const float top = -winH / 2;
  w->title = newBitmapText({.parent = w.get(), .text = upperText("Upgrade Sound Test"), .y = top + 0.6f * btnH,
                            .size = 0.7f * btnH, .font = std::string(FONT[2])});
  scaleTextToWidth(w->title.get(), winW, 0.7f * btnH);

  for (int i = 0; i < 5; ++i) {
    const std::string sound = "sUpgrade_" + std::to_string(i + 1);
    auto b = uiBaseButton::create({.parent = w.get(), .y = top + (i + 1.5f) * step, .w = btnW, .h = btnH,
                                   .color = MY_COLORS.ui_base_button_blue, .label = sound, .sound = sound});
    b->name = "soundTest_" + sound;
    b->addTouchListener(rTrue);
    w->buttons[static_cast<size_t>(i)] = b;
  }
  auto close = uiBaseButton::create({.parent = w.get(), .y = top + 6.9f * step, .w = btnW, .h = btnH,
                                     .color = MY_COLORS.ui_base_button_red, .label = "CLOSE"});
  close->name = "soundTestClose";
  close->onTap(w.get(), &uiWindowSoundTest::removeSelf);
  w->buttonClose = close;
  return w;
}
