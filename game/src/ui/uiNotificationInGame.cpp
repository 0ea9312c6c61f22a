#include "src/ui/uiNotificationInGame.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiNotificationInGame> uiNotificationInGame::create(const Options& o) {
  auto n = std::make_shared<uiNotificationInGame>();
  n->name = "notification";
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  const float ribbonH = 0.1f * cw;

  // Made first so it lies behind every other part; filled in once the ribbon's
  // size is known.
  auto shade = engine::newRect(n.get(), 0, 0, 1, 1);
  n->reward_bg = shade;

  auto ribbon = uiBaseWindowTitle::create({.parent = n.get(), .w = 0.5f * cw, .h = ribbonH});
  n->bg = ribbon;
  const float ribbonW = ribbon->width();

  const float shadeW = 0.82f * ribbonW;
  shade->setWidth(shadeW);
  shade->setHeight(1.5f * ribbonH);
  shade->y = 0.5f * ribbonH;
  shade->setFillGradient({0, 0, 0, 1}, {0, 0, 0, 0}, 90);

  const float top = -ribbonH / 2;
  const float circleSide = 0.05f * cw;
  auto circle = engine::newImageRect(n.get(), imgPath("ui_upgrade_gold_back_icon"), circleSide, circleSide);
  circle->y = top;
  n->circle = circle;
  const float swordSide = 0.04f * cw;
  auto swords = engine::newImageRect(n.get(), imgPath("ui_talent_double_hit"), swordSide, swordSide);
  swords->y = top;
  swords->rotation = 180;
  n->swords = swords;

  auto title = newBitmapText(
      {.parent = n.get(), .text = upperText(o.title), .x = 0, .y = -2, .size = 0.64f * ribbonH, .font = std::string(FONT[1])});
  ribbon->fitTitle(title.get(), 0.64f * ribbonH);
  recolorBitmapText(title.get(), o.title_color);
  n->title = title;

  if (o.reward_icon) {
    const float side = 0.1f * shadeW;
    auto icon = engine::newImageRect(n.get(), imgPath(*o.reward_icon), side, side);
    icon->x = -side / 2;
    icon->y = shade->y + 0.32f * side;
    n->reward_icon = icon;
    n->reward_text = newBitmapText({.parent = n.get(),
                                    .text = o.reward_number,
                                    .x = 0,
                                    .y = icon->y + 2,
                                    .size = 0.8f * side,
                                    .font = std::string(FONT[1]),
                                    .align = "left"});
  }

  n->x = o.x;
  n->y = o.y - ch / 2;
  n->xScale = n->yScale = kSmall;
  if (o.parent) o.parent->insert(n);

  auto& tr = engine::transitions();
  n->startTween = tr.to(n, {.y = o.y, .xScale = 1, .yScale = 1, .time = kInMs, .tag = kTag});
  n->endTween = tr.to(n, {.y = o.y - ch / 2,
                          .xScale = kSmall,
                          .yScale = kSmall,
                          .time = kOutMs,
                          .delay = kStayMs,
                          .onComplete = [](engine::DisplayObject* obj) { obj->removeSelf(); },
                          .tag = kTag});
  return n;
}
