#pragma once
#include "engine/core/scenes.h"

// "scene.rebirth": the short cut-scene of a new world. The run is reset and saved
// behind an explosion picture, then the scene of play is entered again.
class RebirthScene : public engine::Scene {
 public:
  void create(engine::SceneEvent&) override;
  void hide(engine::SceneEvent&) override;
};

// The reset of the run itself, without the picture.
void rebirthRun();
