#include "src/ui/uiBossAutoButton.h"

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "src/model/gameGlobals.h"
#include "src/model/persist.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"

std::shared_ptr<uiBossAutoButton> uiBossAutoButton::create(const Options& o) {
  auto b = std::make_shared<uiBossAutoButton>();
  b->name = "boss_auto_button";
  b->button = engine::newImageRect(b.get(), imgPath("ui_boss_auto_button"), o.w, o.h);

  b->addTouchListener(engine::tapListener(b.get(), [](uiBossAutoButton& self) {
    GAME_OPTIONS.auto_boss_fight = !GAME_OPTIONS.auto_boss_fight;
    persist::storeOptions();
    self.update();
  }));

  b->update();
  placeComponent(b, o.parent, o.x, o.y, 1);
  return b;
}

void uiBossAutoButton::update() {
  if (auto* img = button.get())
    img->effect = GAME_OPTIONS.auto_boss_fight ? engine::FillEffect::None : engine::FillEffect::Desaturate;
}
