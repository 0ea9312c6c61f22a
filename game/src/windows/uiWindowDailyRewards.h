#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/timers.h"
#include "engine/store/kvStore.h"
#include "src/windows/screenProtocol.h"

class uiBaseButton;

struct DailyReward {
  std::string type;  // "gems" or "weapon"
  double amount = 0;
  std::string id;
};

// Seven-day reward calendar: one day claimable at a time, in order, each a fixed
// wait after the last claim. A claim hands the reward to the game scene and closes.
class uiWindowDailyRewards : public uiOverlay {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiWindowDailyRewards> create(const Options& o);

  struct Card {
    int id = 0;
    DailyReward reward;
    engine::Handle<engine::Group> group;
    engine::Handle<engine::DisplayObject> bg;
    engine::Handle<uiBaseButton> button;
    engine::Handle<engine::DisplayObject> claimMark;
  };
  std::vector<Card> cards;  // day 1 first
  engine::Handle<uiBaseButton> buttonClose;
  engine::Handle<engine::BitmapText> title, title_info, title_time;
  engine::Handle<engine::DisplayObject> greenBorder;
  engine::TimerHandle sec_timer{};

  double T = 0;
  int C = 0;

  void update() override;
  void claim(int day);
  void close();

  static std::vector<DailyReward> parseList(const engine::Json& list);
  static engine::Json toJson(const std::vector<DailyReward>& list);
  // A fresh list: gem days fixed, weapon days drawn from their pools.
  static std::vector<DailyReward> drawList();

 private:
  void build();
  void buildCard(Card& c, float cx, float cy, float w, float h);
  void storeState();  // the claim count and the next claim's time into the store
  void leave();       // the window goes, the state already stored
  bool closed_ = false;
  bool ready_ = false;
};
