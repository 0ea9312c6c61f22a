#pragma once
#include <cstdint>
#include <string>

// One quest slot's quest.
struct QuestRecord {
  int id = 0;  // the quest id, also the id of the event that advances it
  double progress = 0;
  int64_t timeReset = 0;  // wall-clock second at which the slot's quest expires
  double progress_max = 0;
  std::string name;  // text keys
  std::string info;
  double reward_points = 0;
  double reward_gems = 0;
  bool reward_claimed = false;
};

// One row of the quest reward track.
struct QuestRewardRow {
  int id = 0;
  std::string kind;    // "gems" or "weapon"
  double gems = 0;     // gem rows
  std::string weapon;  // weapon rows: the weapon id
  double points = 0;   // points the reward needs
  double chance = 0;   // weight when the next reward is drawn
  std::string icon;    // gem rows only
};

// The track's current reward: its kind and its value.
struct QuestReward {
  std::string kind;    // "gems" or "weapon"
  double gems = 0;     // the gem amount of a gem reward
  std::string weapon;  // the weapon id of a weapon reward
};
