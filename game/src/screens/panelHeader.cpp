#include "src/screens/panelHeader.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"

PanelHeader addPanelHeader(engine::Group* panel, const std::string& titleKey) {
  const auto& area = engine::contentArea();
  const float w = area.width;
  const auto vis = area.visible();
  auto back = engine::newRect(panel, 0, 0, vis.width(), vis.height() + area.height);
  back->anchorY = 0;
  back->setFillColor(float(MY_COLORS.ui_bg.r), float(MY_COLORS.ui_bg.g), float(MY_COLORS.ui_bg.b));
  back->addTouchListener(rTrue);

  PanelHeader h;
  // At a content width of 1000 the strip is 81.1 high and the title's size is 40.55. Strip and
  // title both take half the strip height as y, which puts them on one line.
  h.stripHeight = 0.0811f * w;
  h.strip = engine::newImageRect(panel, imgPath("ui_center_title"), w, h.stripHeight);
  h.strip->y = h.stripHeight / 2;
  h.title = newBitmapText({.parent = panel, .text = upperText(lang.getString(titleKey)), .x = 0,
                           .y = h.stripHeight / 2, .size = 0.5f * h.stripHeight, .font = std::string(FONT[2])});
  return h;
}
