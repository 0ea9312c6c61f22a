#pragma once
#include <deque>

#include "engine/core/group.h"
#include "src/model/achievementPopupInfo.h"

// Achievement banners: shown one at a time, first come first shown, each sliding down
// from the top edge, staying and sliding back up, 3.6 s in all.
namespace uiAchievementPopup {

struct Record {
  AchievementPopupInfo info;
  engine::Handle<engine::Group> group;  // where the banner goes; the stage when empty
};

inline constexpr int kSlideMs = 600;
inline constexpr int kStayMs = 3000;  // from the start of the slide down to the start of the slide up

// Banners waiting, oldest first.
std::deque<Record>& queue();
// A banner is on screen or on its way.
extern bool isShowing;

// Queues the banner; shows it at once when none is showing.
void show(const AchievementPopupInfo& info, engine::Group* group = nullptr);
// The next-banner step: the oldest waiting banner, or isShowing false when none waits.
void showNext();
// The banner on screen, if any.
engine::Group* current();

// The game scene is being left: the banner on screen goes with it. One whose time had
// not run out goes back to the front of the queue, to be shown in full later; new
// banners only queue until resumeQueue.
void sceneLeft();
// Starts the queue again when nothing is showing (the next game scene calls it once
// its loading screen has gone).
void resumeQueue();

// Forgets every banner (tests).
void reset();

}  // namespace uiAchievementPopup
