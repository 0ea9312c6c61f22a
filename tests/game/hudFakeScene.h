#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/group.h"
#include "game/fakeBattleHost.h"

// The recording stand-in for the game scene with an interface group inside it, where
// the scene puts its heads-up display.
struct FakeScene {
  std::shared_ptr<FakeBattleHost> root = std::make_shared<FakeBattleHost>();
  engine::Group* uiGroup = nullptr;
  std::vector<std::string>& calls = root->calls;

  explicit FakeScene(engine::Group* stage) {
    stage->insert(root);
    uiGroup = engine::newGroup(root.get()).get();
  }
  engine::Group* ui() const { return uiGroup; }
};
