#include "src/model/mngAchievements.h"

#include <algorithm>

#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "src/model/modelEvents.h"
#include "src/model/rangeRules.h"
#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"

namespace {

struct AchievementDef {
  std::string_view id;
  std::string_view mod;
  std::vector<double> target;
  std::vector<double> reward;
};

// Target and reward need the same length within a row, as both are indexed by level - 1. Each id
// in MngAchievements::ids needs a row here, because init uses its lookup result without a check.
const std::vector<AchievementDef>& defs() {
  static const std::vector<AchievementDef> kDefs = {
      {"boss_hunter", "sum", {25, 500, 3000}, {1, 2, 3}},
      {"buy_upgrade", "sum", {100, 500, 1000, 10000}, {1, 2, 2, 3}},
      {"chest_opener", "sum", {10, 100, 500, 1000}, {1, 2, 2, 3}},
      {"daily_collector", "sum", {7, 14, 21, 30, 60}, {1, 2, 2, 3, 3}},
      {"max_zone", "max", {60, 100, 250, 500}, {1, 2, 2, 3}},
      {"mimic_hunter", "sum", {13, 120, 666}, {1, 2, 3}},
      {"monster_hunter", "sum", {100, 1000, 10000, 100000, 1000000}, {1, 1, 2, 2, 3}},
      {"play_time", "sum", {3600, 18000, 43200, 108000}, {1, 1, 2, 3}},
      {"quest_master", "sum", {6, 75, 300, 1000}, {1, 2, 3, 3}},
      {"spec_levels", "max", {25, 150, 250}, {1, 2, 3}},
      {"world_runner", "sum", {5, 100, 500, 2000}, {1, 2, 3, 3}},
  };
  return kDefs;
}

const std::string& kFile = saveFile::achievements;

}  // namespace

MngAchievements::MngAchievements() { resetRecords(); }

void MngAchievements::resetRecords() {
  for (const auto& d : defs()) {
    AchievementRecord& a = achievements[std::string(d.id)];
    a.id = d.id;
    a.mod = d.mod;
    a.target = d.target;
    a.reward = d.reward;
    a.currentProgress = 0;
    a.currentLevel = 1;
    a.isCompleted = false;
  }
}

void MngAchievements::init() {
  if (!textsFetched_) {
    textsFetched_ = true;
    for (auto& [id, a] : achievements) {
      a.title = lang.getString("achievements_titles_" + id);
      a.description = lang.getString("achievements_descriptions_" + id);
    }
  }
  for (auto id : ids) {
    AchievementRecord& a = achievements.find(id)->second;
    const auto stored = engine::store().get(kFile, std::string(id));
    const int levels = static_cast<int>(a.target.size());
    // Back to the starting state first, so a missing or non-array value does not leave earlier
    // progress behind. The stored array is progress, level, completed, and a shorter one sets just
    // what it has.
    a.currentProgress = 0;
    a.currentLevel = 1;
    a.isCompleted = false;
    if (!stored || !stored->is_array()) continue;
    const engine::Json& s = *stored;
    const std::string key(id);
    if (s.size() > 0)
      a.currentProgress = storeRead::ranged(s[0], {0, rangeRules::kMaxExactCount}, 0, kFile, key);
    // A level outside the achievement's range would index past its tables.
    if (s.size() > 1) a.currentLevel = storeRead::rangedWhole(s[1], rangeRules::wholes(1, levels), 1, kFile, key);
    if (s.size() > 2) a.isCompleted = storeRead::boolean(s[2], false);
  }
}

void MngAchievements::addProgress(std::string_view id, double value) {
  auto it = achievements.find(id);
  if (it == achievements.end()) return;
  AchievementRecord& a = it->second;
  if (a.isCompleted) return;
  // A "max" record keeps the highest value passed in; the other kind adds amounts up to a fixed
  // ceiling.
  if (a.mod == "max") {
    if (value > a.currentProgress) a.currentProgress = value;
  } else {
    a.currentProgress = rangeRules::addAmount(a.currentProgress, value, rangeRules::kMaxExactCount);
  }
  checkLevel(a);
}

void MngAchievements::checkLevel(AchievementRecord& a) {
  const int levels = static_cast<int>(a.target.size());
  const int idx = a.currentLevel - 1;
  if (a.currentProgress < a.target[idx]) return;
  if (modelEvents::achievementLevelReached.listenerCount() > 0) {
    AchievementPopupInfo info;
    info.name = a.title + " " + toRoman(a.currentLevel);
    info.iconPath = std::string(IMGPATH) + "/ach_icon_" +
                    std::to_string(static_cast<int>(a.reward[idx])) + ".png";
    modelEvents::achievementLevelReached.emit(info);
  }
  if (a.currentLevel < levels) {
    a.currentLevel += 1;
    a.currentProgress = 0;
  } else {
    a.isCompleted = true;
  }
}

double MngAchievements::getTotalPoints() const {
  double total = 0;
  for (const auto& [id, a] : achievements) {
    // Levels below the current one have been reached; the current one counts once completed. For
    // boss_hunter, level 3 gives 1 + 2 = 3 points, and 6 when completed.
    for (int l = 1; l < a.currentLevel; ++l) total += a.reward[l - 1];
    if (a.isCompleted) total += a.reward[a.currentLevel - 1];
  }
  return total;
}

// The sum getTotalPoints would give with every achievement completed.
double MngAchievements::getAllRewards() const {
  double total = 0;
  for (const auto& [id, a] : achievements)
    for (double r : a.reward) total += r;
  return total;
}

const AchievementRecord* MngAchievements::getAchievementInfo(std::string_view id) const {
  auto it = achievements.find(id);
  return it == achievements.end() ? nullptr : &it->second;
}
