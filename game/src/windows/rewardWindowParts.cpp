#include "src/windows/rewardWindowParts.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/battle/battleHost.h"
#include "src/ui/nineSlice.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"

namespace rewardParts {

std::shared_ptr<engine::DisplayObject> addGlow(engine::Group* win, float size) {
  auto glow = image(win, "fx_glow", size, size);
  glow->setFillColor(0.9f, 0.75f, 0.2f);
  engine::Handle<engine::DisplayObject> weak(glow);
  // The listener needs its own id to remove itself, but the id exists only once the listener is
  // added; the shared box is filled afterwards. The weak handle lets the glow die, and the next
  // frame then ends the listener.
  auto id = std::make_shared<engine::Events::Id>(0);
  *id = engine::events().addFrameListener([weak, id](const engine::FrameEvent&) {
    if (auto* g = weak.get()) g->rotation += 0.2f;
    else engine::events().remove(*id);
  });
  return glow;
}

Frame addFrame(engine::Group* win, const FrameOptions& o) {
  const float cw = engine::contentArea().width;
  Frame f;
  auto bg = uiBaseWindowBg::create({.parent = win, .w = o.w, .h = o.h});
  f.bg = bg;
  f.winW = 1.1f * o.w;
  f.winH = o.h + 0.1f * o.w;
  f.top = -f.winH / 2;
  f.bottom = f.winH / 2;

  f.ribbonH = 0.16f * cw;
  const float ribbonW = f.winW - 0.12f * cw + 4;
  // The ribbon's caps stand outside its middle: the middle takes what they leave.
  auto ribbon = uiBaseWindowTitle::create({.parent = win,
                                           .y = f.top + 0.65f * f.ribbonH,
                                           .w = std::max(1.f, ribbonW - 2 * f.ribbonH),
                                           .h = f.ribbonH});
  f.ribbon = ribbon;
  const float titleY = ribbon->y - 2;
  auto title = newBitmapText(
      {.parent = win, .text = o.title, .y = titleY, .size = o.titleSize, .font = std::string(FONT[2])});
  ribbon->fitTitle(title.get(), o.titleSize);
  f.title = title;
  if (!o.info.empty()) {
    auto info = newBitmapText({.parent = win,
                               .text = o.info,
                               .y = titleY + 0.7f * f.ribbonH,
                               .size = o.infoSize,
                               .font = std::string(FONT[2]),
                               .width = o.infoWrap * f.winW});
    // Wrapped texts grow downwards from under the ribbon.
    info->anchorY = 0;
    f.info = info;
  }
  return f;
}

std::shared_ptr<uiBaseButton> addButton(engine::Group* win, float x, float y, float w, float h, const Color& color,
                                        const std::string& label, const std::string& name) {
  auto b = uiBaseButton::create({.parent = win, .x = x, .y = y, .w = w, .h = h, .color = color, .label = label});
  if (auto* g = b->labelGroup.get()) g->y -= 2;
  b->name = name;
  return b;
}

void fitOnTile(engine::BitmapText* t, float x, float y, float w, float h, float top, float bottom, float maxSize) {
  engine::Rect room = faceBetweenCorners("ui_weapon_back_no_active", x, y, w, h);
  room.yMin = std::max(room.yMin, top);
  room.yMax = std::min(room.yMax, bottom);
  fitTextToFace(t, room, {.maxSize = maxSize, .centreY = false});
}

void wrapClearOf(engine::BitmapText* t, const engine::DisplayObject& picture) {
  if (!t) return;
  const float gap = 4;
  const engine::Rect pic{picture.x - picture.width() / 2 - gap, picture.y - picture.height() / 2,
                         picture.x + picture.width() / 2 + gap, picture.y + picture.height() / 2};
  const engine::Rect ink = inkInParent(t);
  const bool meets = ink.xMin < pic.xMax && pic.xMin < ink.xMax && ink.yMin < pic.yMax && pic.yMin < ink.yMax;
  if (!meets) return;
  // The half width left between the text's centre and the picture's near side.
  const float half = picture.x > t->x ? pic.xMin - t->x : t->x - pic.xMax;
  if (half > 0) t->setWidth(2 * half);
}

// Climbs from obj itself through its parents and stops at the first battle host. With a null obj
// or no host above it, nothing happens.
void updateSceneRes(engine::DisplayObject* obj) {
  for (engine::DisplayObject* o = obj; o; o = o->parent())
    if (auto* host = battleHostOf(o)) {
      host->updateRes();
      return;
    }
}

std::shared_ptr<engine::DisplayObject> image(engine::Group* parent, const std::string& name, float w, float h,
                                             float x, float y) {
  auto img = engine::newImageRect(parent, imgPath(name), w, h);
  img->x = x;
  img->y = y;
  return img;
}

}  // namespace rewardParts
