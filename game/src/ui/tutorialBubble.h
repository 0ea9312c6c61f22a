#pragma once
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// The tutorial's speech bubble: the stretched centre, a rounded side piece at each end
// and the tail, "top" (flipped, at the top of the right end), "bottomLeft" (mirrored,
// under the left end) or otherwise under the right end. Centred on its origin.
std::shared_ptr<engine::Group> makeTutorialBubble(engine::Group* parent, float w, float h, const std::string& corner);

// Where the explanation goes in a bubble of w x h whose number circle ends at circleRight.
struct TutorialTextBox {
  float left = 0, width = 0, height = 0;
};
TutorialTextBox tutorialTextBox(float w, float h, float circleRight);

// Shrinks the explanation until its lines fit the box's height; never grows.
void fitTutorialText(engine::BitmapText* text, const TutorialTextBox& box);
