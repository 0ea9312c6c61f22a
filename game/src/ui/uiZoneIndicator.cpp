#include "src/ui/uiZoneIndicator.h"

#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"

namespace {

std::string zoneText(int zone) { return upperText(lang.getString("zone")) + " " + std::to_string(zone); }

}  // namespace

std::shared_ptr<uiZoneIndicator> uiZoneIndicator::create(const Options& o) {
  auto z = std::make_shared<uiZoneIndicator>();
  z->name = "zone_flag";
  const float cw = engine::contentArea().width;
  const float flagW = 0.2f * cw, flagH = 0.2f * 0.314f * cw;

  auto bg = engine::newImageRect(z.get(), imgPath("ui_zone_back_flag"), flagW, flagH);
  bg->anchorX = 0;
  z->bg = bg;

  auto txt = newBitmapText(
      {.parent = z.get(), .text = zoneText(1), .x = 0, .y = 0, .size = 0.44f * flagH, .font = std::string(FONT[1]), .align = "left"});
  // Set after creation, so these values replace the position newBitmapText gave the text.
  txt->x = 0.22f * flagW;
  txt->y = -0.15f * flagH;
  z->txt = txt;

  // The shift is not multiplied by the scale. At scale 1 the flag's top edge lands 0.1 flag
  // heights below the given y.
  placeComponent(z, o.parent, o.x, o.y + 0.6f * flagH, o.scale);
  return z;
}

void uiZoneIndicator::update(int zone) {
  if (auto* t = txt.get()) t->setText(zoneText(zone));
}
