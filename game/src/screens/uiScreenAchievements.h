#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "engine/core/timers.h"
#include "src/windows/screenProtocol.h"

class uiTabAchievement;

// The list of the eleven achievements with the points earned and what they give.
// Refreshes itself every second while open; a tap outside the window removes it.
// It changes nothing in the game.
class uiScreenAchievements : public uiOverlay {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiScreenAchievements> create(const Options& o);

  std::vector<engine::Handle<uiTabAchievement>> achTabs;
  engine::Handle<engine::BitmapText> totalPointsText, statsText;
  engine::Handle<engine::ScrollView> holder;
  engine::TimerHandle sec_timer{};

  void update() override;
  void close();

  // "+4.5% Tap Damage | +6% ... | +9% ..." for p points.
  static std::string bonusLine(double points);

 private:
  void build();
  bool closed_ = false;
  float statsWidth_ = 300;  // the bonus line fits its strip
};
