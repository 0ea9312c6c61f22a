#pragma once
#include <array>
#include <span>

#include "src/model/questRecord.h"

// The three timed quest slots and the quest reward track.
class MngQuests {
 public:
  static constexpr int kSlots = 3;

  std::array<QuestRecord, kSlots> quests{};  // slot s is entry s - 1
  int rewards_id = 1;
  QuestReward rewards{"gems", 10, {}};
  double rewards_progress_max = 9;
  std::string rewards_icon = "ui_icon_shop_gems_1";
  double rewards_progress = 0;

  void init();
  // Every slot holding the quest gains the amount, held at its progress_max.
  void addQuestProgress(int questId, double amount);
  // Slot 1 to 3: draws a new quest into the slot when its time has come.
  bool chekQuestTime(int slot);
  // Checks all three slots; true when any was replaced or smthNew().
  bool update();
  bool smthNew() const;
  void addRewardProgress(double points);
  bool canTakeReward() const;
  // After the overlay granted the reward and raised qRewCollected: the points
  // beyond the need stay, and the next reward is drawn by that count.
  void resetRewards();  // by the player's qRewCollected
  void resetRewards(double qRewCollected);
  void resetAntiCheat();

  // The reward rows 1 to 6, the pools by slot, and the draws behind them.
  static std::span<const QuestRewardRow> rewardRows();
  static const QuestRewardRow* rewardRow(int id);
  static std::span<const int> pool(int slot);
  static QuestRecord makeQuest(int questId, int64_t now);
  static QuestRecord drawQuest(int slot, int64_t now);
  static const QuestRewardRow& drawReward(double rewardsCollected);

 private:
  void applyRewardRow(const QuestRewardRow& row);
};

inline MngQuests mngQuests;
