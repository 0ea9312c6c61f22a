#pragma once
// The whole game as a process just started has it: the model (freshModel.h) and the
// view's own process-wide state, from the screens' registry to the sound bank. Each
// test of game_tests starts from it (freshEachTest.cpp); a fixture sets only what its
// tests need on top.
#include "model/freshModel.h"
#include "scene/screenRegistry.h"
#include "scene/tutorial.h"
#include "src/battle/objMonster.h"
#include "src/ui/mngAds.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/sfx.h"
#include "src/ui/uiAchievementPopup.h"
#include "src/windows/windowRegistry.h"

inline void resetGameState() {
  resetModelState();
  initScreenMetrics({});
  resetScreenRegistry();
  resetWindowRegistry();
  tutorial = Tutorial{};
  mngAds::reset();
  uiAchievementPopup::reset();
  sfx::resetBank();
  objMonster::clearCache();
}
