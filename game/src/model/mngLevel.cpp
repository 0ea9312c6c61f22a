#include "src/model/mngLevel.h"

#include <algorithm>

#include <array>
#include <cmath>
#include <stdexcept>

#include "engine/store/kvStore.h"
#include "libs/quenlith.h"
#include "src/model/rangeRules.h"
#include "src/model/snapshotFields.h"
#include "src/model/storeRead.h"

namespace {

using K = std::string_view;

constexpr K kZ1[] = {"monster_1", "monster_2", "monster_3", "monster_0"};
constexpr K kZ6[] = {"monster_9", "monster_2", "monster_3", "monster_4"};
constexpr K kZ11[] = {"monster_3", "monster_4", "monster_5", "monster_6"};
constexpr K kZ21[] = {"monster_5", "monster_16", "monster_15", "monster_8", "monster_14"};
constexpr K kZ31[] = {"monster_7", "monster_8", "monster_9", "monster_10", "monster_13"};
constexpr K kZ41[] = {"monster_9", "monster_10", "monster_11", "monster_12"};
constexpr K kZ51[] = {"monster_11", "monster_12", "monster_1", "monster_2"};
constexpr K kZ61[] = {"monster_2", "monster_3", "monster_4", "monster_5"};
constexpr K kZ71[] = {"monster_16", "monster_5", "monster_6", "monster_7", "monster_13"};
constexpr K kZ81[] = {"monster_6", "monster_7", "monster_8", "monster_15", "monster_14"};
constexpr K kZ91[] = {"monster_8", "monster_9", "monster_10", "monster_11", "monster_12"};
constexpr K kZ101[] = {"monster_15", "monster_16", "monster_17", "monster_5", "monster_2"};

constexpr K kAll[] = {"monster_1",  "monster_2",  "monster_3",  "monster_4",  "monster_5",  "monster_6",
                      "monster_7",  "monster_8",  "monster_9",  "monster_10", "monster_11", "monster_12",
                      "monster_13", "monster_14", "monster_15", "monster_16", "monster_17"};

// Both ends of a row are included, and the rows cover zones 1 to 110 without a gap. A gap would
// silently offer the full list, and a row with fewer than three kinds makes enterZone throw.
constexpr ZoneRosterRow kRoster[] = {
    {1, 5, kZ1},     {6, 10, kZ6},    {11, 20, kZ11},  {21, 30, kZ21},
    {31, 40, kZ31},  {41, 50, kZ41},  {51, 60, kZ51},  {61, 70, kZ61},
    {71, 80, kZ71},  {81, 90, kZ81},  {91, 100, kZ91}, {101, 110, kZ101},
};

}  // namespace

std::span<const ZoneRosterRow> MngLevel::roster() { return kRoster; }

std::span<const std::string_view> MngLevel::rosterFor(int zone) {
  for (const auto& row : kRoster)
    if (zone >= row.first && zone <= row.last) return row.monsters;
  return kAll;
}

void MngLevel::changeLevel(int zone, std::optional<int> kills) {
  // Past the highest zone hit points are no longer finite: the road ends there.
  currentLevel = std::clamp(zone, 1, rangeRules::maxZone());
  enterZone(kills.value_or(0));
}

void MngLevel::enterZone(int kills) {
  const auto kinds = rosterFor(currentLevel);
  const int n = static_cast<int>(kinds.size());
  // With fewer than three kinds the loop below could never find a third different index and would
  // not end.
  if (n < 3) throw std::logic_error("Range is too small to generate three unique numbers");

  std::array<int, 3> picked{};
  for (int i = 0; i < 3; ++i) {
    bool again = true;
    while (again) {
      // Scales the draw to an index: with n = 4, a draw of 0.6 gives floor(2.4) = 2. The min keeps
      // a draw of exactly 1 from giving n, one past the end.
      picked[i] = std::min(n - 1, static_cast<int>(std::floor(randomUniform() * n)));
      again = false;
      // Draws again while the index equals an earlier pick. Indexes are compared, not names, so a
      // roster row must not list a kind twice.
      for (int j = 0; j < i; ++j) again = again || picked[j] == picked[i];
    }
  }
  monsterList.clear();
  for (int p : picked) monsterList.emplace_back(kinds[p]);

  boss = "boss_" + std::to_string(static_cast<int>(mRandom(1, 5)));
  progress = kills;
  progressMax = 10;
  mimicTimer = 10;
}

void MngLevel::addProgress() { progress = rangeRules::plusOne(progress); }

// Strictly more than the maximum: with progressMax at 10, a count of 10 is not enough and 11 is.
bool MngLevel::readyForBoss() const { return progress > progressMax; }

void MngLevel::rebirthReset() {
  const auto& zone = snapshotFields::row(&SaveSnapshot::gl_currentLevel);
  auto& st = engine::store();
  st.set(*zone.file, std::string(zone.key), zone.start, true);
  changeLevel(storeRead::whole(st.get(*zone.file, std::string(zone.key)), 1));
}

void MngLevel::init() {
  snapshotFields::loadRows(*this);
  changeLevel(currentLevel, progress);
}
