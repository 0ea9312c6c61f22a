#pragma once
#include "libs/signal.h"
#include "src/model/achievementPopupInfo.h"

// What the model tells the view as it happens. The view connects while its scene
// lives and lets go when it leaves; the model runs the same with nobody listening.
namespace modelEvents {

// The chosen class reached its next level; its skill point is already granted.
inline Signal<> classLevelUp;

// An achievement reached its next level (or its last): what its banner shows.
inline Signal<const AchievementPopupInfo&> achievementLevelReached;

// Every listener of every model event goes.
inline void disconnectAll() {
  classLevelUp.disconnectAll();
  achievementLevelReached.disconnectAll();
}

}  // namespace modelEvents
