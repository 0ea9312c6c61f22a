#include "src/ui/uiVideoAdsButton.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"
#include "src/ui/upperText.h"

// The strip is 0.181 content widths long, so at scale 1 it clears the edge: for a width of 320 it
// runs from -80 to about -22.
float uiVideoAdsButton::parkedX() { return -0.25f * engine::contentArea().width; }

std::shared_ptr<uiVideoAdsButton> uiVideoAdsButton::create(const Options& o) {
  auto b = std::make_shared<uiVideoAdsButton>();
  b->name = "gift_button";
  const float cw = engine::contentArea().width;
  const float lineW = 0.181f * cw, lineH = 0.181f * 0.396f * cw;

  auto line = engine::newImageRect(b.get(), imgPath("ui_gift_back"), lineW, lineH);
  line->anchorX = 0;
  b->line = line;

  const float giftSide = 1.32f * lineH;
  auto gift = engine::newImageRect(b.get(), imgPath("ui_icon_gift"), giftSide, giftSide);
  gift->x = 0.45f * lineW;
  gift->y = -0.75f * giftSide;
  b->icon = gift;

  const float adSide = 0.5f * lineH;
  auto ad = engine::newImageRect(b.get(), imgPath("ui_icon_video_ad"), adSide, adSide);
  ad->anchorX = 0;
  ad->x = 2;
  b->wIcon = ad;

  b->txt = newBitmapText({.parent = b.get(),
                          .text = upperText(lang.getString("watch")),
                          .x = 0.25f * lineW,
                          .y = 0,
                          .size = 0.4f * lineH,
                          .font = std::string(FONT[2]),
                          .align = "left"});
  // From its place right of the advert icon to short of the strip's round end.
  engine::Rect room = plateFaceRect("ui_gift_back", {0, -lineH / 2, lineW, lineH / 2});
  room.xMin = inkInParent(b->txt.get()).xMin;
  room.xMax -= 1;
  fitTextToFace(b->txt.get(), room, {.maxSize = 0.4f * lineH, .centreX = false, .centreY = false});

  placeComponent(b, o.parent, o.x, o.y, o.scale);
  return b;
}

void uiVideoAdsButton::show() {
  auto& tr = engine::transitions();
  // An earlier slide is dropped first, so calling show again restarts the slide from the parked
  // place.
  tr.cancel(this);
  x = parkedX();
  isVisible = true;
  tr.to(this, {.x = 0, .time = kSlideMs});
}

void uiVideoAdsButton::hide() {
  // A slide still running would carry it back on screen.
  engine::transitions().cancel(this);
  x = parkedX();
  isVisible = false;
}
