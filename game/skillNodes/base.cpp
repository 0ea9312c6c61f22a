#include "skillNodes/base.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/nineSlice.h"

// Read each time: a size kept from the first call would stay with the first screen's width.
float nodeSize() { return engine::contentArea().width / 7.6f; }

Color skillNodeFrameColor(int quality) {
  // Qualities outside the range take the nearest end: 0 is drawn as 1 and 9 as 5.
  switch (std::clamp(quality, 1, 5)) {
    case 2: return MY_COLORS.uncommon;
    case 3: return MY_COLORS.rare;
    case 4: return MY_COLORS.epic;
    case 5: return MY_COLORS.legendary;
    default: return {0.62, 0.49, 0.35};
  }
}

std::shared_ptr<SkillNode> SkillNode::create(const Options& o) {
  auto n = std::make_shared<SkillNode>();
  n->build(o);
  return n;
}

void SkillNode::build(const Options& o) {
  id = o.id;
  name = o.name;
  info = o.info;
  price_sp = o.price_sp;
  quality = o.quality;
  name_id = o.name_id;
  // `name` is the talent's name; the display object's own name is for finding it.
  engine::DisplayObject::name = "node_" + id;
  const float s = nodeSize();
  const Color c = skillNodeFrameColor(quality);

  // Layers are added from back to front. The backing and the icon at 0.8 of the side leave a tenth
  // of the tile as frame on each edge.
  auto frame = engine::newImageRect(this, imgPath("ui_talent_bg_border"), s, s);
  frame->setFillColor(float(c.r), float(c.g), float(c.b));
  border = frame;
  auto back = engine::newImageRect(this, imgPath("ui_talent_bg"), 0.8f * s, 0.8f * s);
  back->setFillColor(0.49f, 0.36f, 0.25f);
  bg = back;
  icon = engine::newImageRect(this, imgPath(o.icon), 0.8f * s, 0.8f * s);
  auto shade = engine::newRect(this, 0, 0, s - 4, s - 4);
  shade->setFillColor(0, 0, 0);
  shade->alpha = 0.75f;
  shadow = shade;
  i_loc = engine::newImageRect(this, imgPath("ui_weapon_lock"), 0.34f * s, 0.4f * s);

  // Its own square as a clip: the renderer then skips the many tiles that lie
  // outside the list's frame instead of drawing them into nothing.
  setClip({-s / 2, -s / 2, s / 2, s / 2});
  x = o.x;
  y = o.y;
  // shared_from_this needs an owner, so build can run only after make_shared, not from a
  // constructor.
  if (o.parent) o.parent->insert(shared_from_this());
}

void SkillNode::unlock() {
  unlocked = true;
  canBeUnlocked = false;
}

// canBeUnlocked stays as it was; unlock has cleared it, so the panel must set it again for a tile
// that may be bought back.
void SkillNode::lock() { unlocked = false; }

void SkillNode::update() {
  const bool locked = !unlocked && !canBeUnlocked;
  if (unlocked) revertGroupToColor(this);
  else makeGroupGrayscale(this);
  if (auto* l = i_loc.get()) l->isVisible = locked;
  if (auto* sh = shadow.get()) sh->isVisible = locked;
}
