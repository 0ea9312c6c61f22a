#include "src/ui/uiResPanel.h"

#include <algorithm>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/resources.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/hudScene.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"

std::shared_ptr<uiResPanel> uiResPanel::create(const Options& o) {
  auto p = std::make_shared<uiResPanel>();
  p->res = o.res;
  p->name = "res_" + o.res;
  const float h = o.h;

  auto bg = engine::newImageRect(p.get(), imgPath("ui_bg_res_panel"), 4.3636f * h, h);
  p->bg = bg;
  const float bgW = bg->width();

  const float iconSide = 1.15f * h;
  auto icon = engine::newImageRect(p.get(), imgPath(o.res), iconSide, iconSide);
  // Overhangs the plate's left end by a quarter of the icon.
  icon->x = -bgW / 2 - 0.25f * iconSide + iconSide / 2;
  p->icon = icon;

  // Given at the centre: the text's own offset (a quarter of its size) lifts it 5.5.
  p->bmpText = newBitmapText(
      {.parent = p.get(), .text = "", .x = 0, .y = 0, .size = kTextSize, .font = "gameFontSimple.fnt", .width = 400});

  if (!o.hidePlus) {
    const float side = 0.8f * h;
    auto plus = engine::newImageRect(p.get(), imgPath("ui_button_plus"), side, side);
    plus->x = bgW / 2 - side / 2 - 4;
    plus->name = "plus_" + o.res;
    plus->addTouchListener(engine::tapListener(p.get(), [](uiResPanel& self) {
      if (auto* scene = hudScene(&self)) scene->showScreen("shop", true);
    }));
    p->buttonPlus = plus;
  }
  // The amount's room: the plate's face right of the icon and left of the plus button.
  p->room_ = plateFaceRect("ui_bg_res_panel", bgW, h);
  p->room_.xMin = std::max(p->room_.xMin, icon->x + iconSide / 2);
  if (auto* plus = p->buttonPlus.get()) p->room_.xMax = std::min(p->room_.xMax, plus->x - plus->width() / 2);

  // The build remembers the long form, so the first update pops from 1000 on.
  p->shown_ = formatNumberWithSpaces(resources.get(p->res));

  placeComponent(p, o.parent, o.x, o.y, o.scale);
  return p;
}

void uiResPanel::update() {
  auto* text = bmpText.get();
  if (!text) return;
  std::string now = convertNumber(resources.get(res));
  auto& tr = engine::transitions();
  if (now != fitted_) {
    // A long amount takes a smaller size rather than run over the icon or the plate's rim.
    tr.cancel(text);
    text->xScale = text->yScale = 1;
    text->x = text->y = 0;
    text->setText(now);
    fitTextToFace(text, room_, {.maxSize = kTextSize, .centreX = false, .centreY = false});
    fitted_ = now;
  }
  if (now != shown_) {
    tr.cancel(text);
    text->xScale = text->yScale = 1;
    tr.from(text, {.xScale = kPopFrom, .yScale = kPopFrom, .time = kPopMs, .transition = "outBounce"});
  }
  shown_ = std::move(now);
}
