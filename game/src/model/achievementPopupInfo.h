#pragma once
#include <optional>
#include <string>

// What an achievement banner shows. Absent lines take the banner's own fallbacks.
// The display group to show in is chosen by the banner's caller, not the model.
struct AchievementPopupInfo {
  std::optional<std::string> title{};
  std::optional<std::string> name{};
  std::optional<std::string> iconPath{};
};
