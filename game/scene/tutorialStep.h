#pragma once
#include <optional>
#include <string>

#include "engine/core/displayObject.h"

// One step of the first-run tutorial as the game scene describes it. Positions count
// from the centre of the content area, or from the lifted object when there is one.
struct TutorialStep {
  struct Bubble {
    float x = 0, y = 0;
    std::optional<float> w{}, h{};  // defaults: 0.48 of the content width, 0.08 of its height
    std::string corner{};           // "top", "bottomLeft"; anything else is the bottom right
  };
  struct Pointer {
    float x = 0, y = 0;  // the hand's top-left corner
    std::string animation = "point";  // "point" or "move"
    float endX = 0, endY = 0;         // "move": where one sweep ends
    int time = 500;                   // "move": the time of one sweep
  };
  struct Zone {
    float x = 0, y = 0, w = 0, h = 0;
  };

  int stepId = 1;
  std::string info;  // text key of the explanation
  Bubble bubble{};
  Pointer pointer{};
  Zone tapZone{};
  engine::Handle<engine::DisplayObject> objToShow{};  // lifted above the darkening
  std::string screen{};                               // the panel shown for the step
};
