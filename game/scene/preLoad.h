#pragma once
#include "engine/core/scenes.h"

// "scene.preLoad": reads the managers back, plays the intro on the very first run,
// counts the login and hands the loading bar over to the scene of play.
class PreLoadScene : public engine::Scene {
 public:
  void create(engine::SceneEvent&) override;

  // Milliseconds until the skip zone of the intro answers taps.
  static int skipDelayMs();

 private:
  void runStartSequence();
  engine::Handle<engine::DisplayObject> skipZone_, video_, prompt_;
  bool started_ = false;
};
