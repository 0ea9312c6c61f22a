#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/events.h"
#include "engine/core/geometry.h"
#include "engine/core/group.h"
#include "scene/tutorialLayer.h"
#include "scene/tutorialStep.h"

// The first-run tutorial's overlay: darkens the game scene, lifts one target above the
// darkening, points at it with a hand and explains it in a speech bubble. Only a tap on
// the step's tap zone ends the step, and that same tap then goes on to what lies below.
class Tutorial {
 public:
  struct InitOptions {
    engine::Group* parent = nullptr;  // the game scene
  };

  // Builds the overlay on top of the parent, hidden. A new scene builds it afresh.
  void init(const InitOptions& o);
  void showStep(const TutorialStep& step);
  // Ends the step on screen: the counter moves on, the lifted object goes home.
  void finishStep();
  void hide();
  // "point" taps on the spot, "move" sweeps from start to end; both loop for ever.
  void animatePointer(const std::string& kind, engine::Point start, engine::Point end, int time = 500);

  bool exists() const { return g.get() != nullptr; }
  // A step is on screen and waits for its tap.
  bool isShown() const { return shownStep_ != 0; }
  int shownStep() const { return shownStep_; }

  engine::Handle<tutorialLayer> g;
  bool inProgressToShow = false;
  engine::Handle<engine::DisplayObject> tapZone, bbg, pointer, stepBg;
  engine::Handle<engine::Group> bubble;
  engine::Handle<engine::BitmapText> stepNum, tutText;
  engine::Handle<engine::DisplayObject> transferdObj;

  static constexpr int kStep2ZoneDelay = 1005;  // ms before step 2 takes its tap
  static constexpr int kCoins = 16;             // tutorial coins of step 2

 private:
  struct Home {
    engine::Handle<engine::Group> group;
    int index = 0;
    engine::Point pos;
  };
  void buildBubble(const TutorialStep& s, engine::Point at);
  void lift(const std::shared_ptr<engine::DisplayObject>& obj);
  void putBack();
  void dropCoins();
  void watch();
  void unwatch();
  void onFrame();
  void sendCoinsToLootLayer();
  void returnWindows();
  engine::Group* hudLayer() const;

  int shownStep_ = 0;
  bool darkeningConsumes_ = false;
  uint64_t serial_ = 0;  // tells a delayed call of an old step from the current one
  Home home_;
  std::vector<engine::Handle<engine::DisplayObject>> hudBefore_;  // the HUD's children when the step showed
  std::vector<engine::Handle<engine::DisplayObject>> raised_;     // windows brought above the overlay
  engine::Events::Id frameId_ = 0;
  bool watching_ = false;
};

extern Tutorial tutorial;
