#pragma once
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>


struct AchievementRecord {
  std::string id;
  std::string title;
  std::string description;
  double currentProgress = 0;
  int currentLevel = 1;
  bool isCompleted = false;
  std::vector<double> target;
  std::vector<double> reward;
  std::string mod;  // "sum" or "max"
};

class MngAchievements {
 public:
  MngAchievements();

  // The eleven ids, in the order rows, save codes and init follow.
  static constexpr std::array<std::string_view, 11> ids = {
      "boss_hunter", "buy_upgrade",    "chest_opener", "daily_collector", "max_zone",    "mimic_hunter",
      "monster_hunter", "play_time", "quest_master", "spec_levels",     "world_runner"};

  std::map<std::string, AchievementRecord, std::less<>> achievements;

  // Progress, level and completion from the store; titles and descriptions are
  // looked up once, on the first call.
  void init();
  void addProgress(std::string_view id, double value);
  double getTotalPoints() const;
  double getAllRewards() const;
  // nullptr for an unknown id.
  const AchievementRecord* getAchievementInfo(std::string_view id) const;

 private:
  void resetRecords();
  void checkLevel(AchievementRecord& a);
  bool textsFetched_ = false;
};

inline MngAchievements mngAchievements;
