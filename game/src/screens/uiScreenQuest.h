#pragma once
#include <array>
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/particleEmitter.h"
#include "src/windows/screenProtocol.h"

class uiBaseWindowBg;
class uiTabQuest;
class uiQuestRewardLock;
class progressBarCircleIOS;

// The quest overlay: the three timed quests, and under them the reward track with its
// ring, the thorn lock and the reward taken once the ring is full. Made hidden; a tap
// on the dim layer saves and removes it.
class uiScreenQuest : public uiOverlay {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the game scene's group
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiScreenQuest> create(const Options& o);

  struct RewardFlight {
    float x = 0, y = 0;   // where the icons start, in the overlay's coordinates
    double amount = 0;    // reward points
    double gems_amount = 0;
  };

  std::array<engine::Handle<uiTabQuest>, 3> quests;
  engine::Handle<uiBaseWindowBg> bg, bgRewards;
  engine::Handle<engine::BitmapText> infoText;
  engine::Handle<uiQuestRewardLock> rewardLock;
  engine::Handle<engine::DisplayObject> bgReward, iconGr, rewadIconGlow, pointer, iconBg;
  engine::Handle<progressBarCircleIOS> rewardProgress;
  engine::Handle<engine::ParticleEmitter> emitter;

  void update() override;
  void updateTimers() override;
  // Flies the icons of points the track already holds, and the gems.
  void addQestRewardProgress(const RewardFlight& o);
  void close();

  // Points claimed (and already on the track) whose icons are still flying.
  double pointsInFlight() const { return inFlight_; }
  // The track's points as the ring shows them: those still flying not yet.
  double shownProgress() const;

 private:
  void build();
  void makeRow(int slot);
  void claim(int slot);
  void takeReward();
  void makeRewardIcon();
  void refreshTrack();
  bool isOpen() const { return !isGone() && isVisible && !closed_; }

  engine::Group* parentGroup_ = nullptr;
  std::array<float, 3> rowY_{};
  float rowW_ = 0;
  float baseH_ = 0, iconBgH_ = 0;
  double inFlight_ = 0;
  bool closed_ = false;
};
