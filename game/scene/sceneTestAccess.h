#pragma once
#include <map>
#include <string>

#include "scene/gameScene.h"

// The game scene's inner state as tests and benchmarks read and set it. The game never
// includes this: its code asks the scene through its methods and SceneHost.
struct GSceneTestAccess {
  struct Parts {
    engine::Handle<engine::Group>& ui;
    std::map<std::string, engine::Handle<engine::DisplayObject>>& screens;
    engine::Handle<uiBossButton>& bossButton;
    engine::Handle<uiBossAutoButton>& bossAutoButton;
    engine::Handle<uiButtonQuest>& questButton;
    engine::Handle<engine::DisplayObject>& dailyRewardsButton;
    engine::Handle<engine::DisplayObject>& dailyMark;
    engine::Handle<engine::DisplayObject>& achievementButton;
    engine::Handle<engine::DisplayObject>& bg;
    int& currentBack;
    bool& isActive;
    sceneTimers& timers;
    sceneData& sd;
  };
  static Parts of(GScene& s) {
    return {s.ui,        s.screens,           s.bossButton,  s.bossAutoButton, s.questButton,
            s.dailyRewardsButton, s.dailyMark, s.achievementButton, s.bg, s.currentBack,
            s.isActive,  s.timers,            s.sd};
  }
};

inline GSceneTestAccess::Parts sceneParts(GScene& s) { return GSceneTestAccess::of(s); }
inline GSceneTestAccess::Parts sceneParts(GScene* s) { return GSceneTestAccess::of(*s); }
