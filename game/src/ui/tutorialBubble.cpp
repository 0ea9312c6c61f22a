#include "src/ui/tutorialBubble.h"

#include "engine/core/display.h"

namespace {

// The share of the height the centre image's ink line takes at its top and bottom: the
// tail overlaps it, so it hangs from the bubble without a seam.
constexpr float kEdge = 0.035f;
// The side pieces' curve leaves this much of their width usable for text.
constexpr float kSideUsable = 0.45f;
constexpr float kGap = 3;
constexpr float kJoint = 2;  // points the centre overlaps each side  // between the number circle and the text

}  // namespace

std::shared_ptr<engine::Group> makeTutorialBubble(engine::Group* parent, float w, float h, const std::string& corner) {
  auto b = engine::newGroup(parent);
  b->name = "tutorialBubble";
  const float sideW = 0.375f * h;
  auto left = engine::newImageRect(b.get(), "img/ui_tutorial_bubble_side.png", sideW, h);
  // The centre goes over the sides' inner edges, whose soft border would show as a seam.
  left->x = -w / 2 - sideW / 2 + kJoint;
  auto right = engine::newImageRect(b.get(), "img/ui_tutorial_bubble_side.png", sideW, h);
  right->x = w / 2 + sideW / 2 - kJoint;
  right->xScale = -1;
  engine::newImageRect(b.get(), "img/ui_tutorial_bubble_center.png", w, h);

  const float tailW = 0.3f * h - 2, tailH = 0.33f * h;
  auto tail = engine::newImageRect(b.get(), "img/ui_tutorial_bubble_corner.png", tailW, tailH);
  tail->name = "tutorialBubbleTail";
  tail->x = w / 2 - tailW / 2;
  tail->y = h / 2 + tailH / 2 - kEdge * h;
  if (corner == "top") {
    tail->yScale = -1;
    tail->y = -tail->y;
  } else if (corner == "bottomLeft") {
    tail->xScale = -1;
    tail->x = -tail->x;
  }
  return b;
}

TutorialTextBox tutorialTextBox(float w, float h, float circleRight) {
  const float left = circleRight + kGap;
  const float right = w / 2 + kSideUsable * 0.375f * h;
  return {left, right - left, (1 - 4 * kEdge) * h};
}

void fitTutorialText(engine::BitmapText* text, const TutorialTextBox& box) {
  if (!text) return;
  float size = text->fontSize();
  while (size > 6 && (text->height() > box.height || text->width() > box.width)) {
    size -= 0.5f;
    text->setFontSize(size);
  }
}
