#pragma once
#include <array>
#include <functional>
#include <optional>
#include <string>

// What the reward window is given.
struct RewardScreenOptions {
  float x = 0, y = 0;
  std::string rewardType;  // "wep", or the text key of the reward ("gems")
  std::string reward;      // the weapon id, or the amount as text
  double amount = 0;       // the amount, for a currency reward
  std::string title = "boss_defeated";
  std::string info;
};

struct GemRewardRequest {
  double amount = 0;
  std::optional<std::string> title{}, info{};
};

struct WeaponRewardRequest {
  std::string weaponId;
  std::optional<std::string> title{}, info{};
};

struct ChestOpenRequest {
  std::string id;
  std::string chestImg;
  double price = 0;
  // What pays for the first chest (the gems of a bought one, the free chest's next
  // time); the window applies it in the same save as the weapon it grants.
  std::function<void()> pay{};
};

struct NotificationRecord {
  std::optional<std::string> title{};
  std::optional<std::string> reward_icon{};
  std::optional<std::string> reward_number{};
  std::optional<std::array<double, 3>> title_color{};
};
