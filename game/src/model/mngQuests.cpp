#include "src/model/mngQuests.h"

#include <algorithm>
#include <cmath>

#include "engine/services/clock.h"
#include "libs/quenlith.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/model/rangeRules.h"
#include "src/model/snapshotFields.h"
#include "src/model/tables.h"

namespace {

// The chances are weights within a candidate list, not over all six rows. Row 3 belongs to both
// lists, so changing its chance shifts both draws.
const std::array<QuestRewardRow, 6> kRewardRows = {{
    {1, "gems", 10, "", 9, 0.6, "ui_icon_shop_gems_1"},
    {2, "gems", 25, "", 20, 0.3, "ui_icon_shop_gems_2"},
    {3, "gems", 40, "", 26, 0.1, "ui_icon_shop_gems_3"},
    {4, "weapon", 0, "quest_w_1", 14, 0.43, ""},
    {5, "weapon", 0, "quest_w_2", 19, 0.28, ""},
    {6, "weapon", 0, "quest_w_3", 28, 0.19, ""},
}};

constexpr std::array<int, 3> kPool1 = {1, 2, 9};
constexpr std::array<int, 4> kPool2 = {3, 4, 5, 10};
constexpr std::array<int, 4> kPool3 = {6, 7, 8, 11};

// Candidates after an even count: the three weapons and the 40 gems; after an odd one, the gems.
constexpr std::array<int, 4> kEvenCandidates = {4, 5, 3, 6};
constexpr std::array<int, 3> kOddCandidates = {1, 2, 3};

int64_t now() { return engine::clock().wallSeconds(); }
// A new game's quest of a slot.
int firstQuest(int slot) { return static_cast<int>(snapshotFields::questIdRow(slot).start); }
int64_t resetTime() { return static_cast<int64_t>(GB_QUEST_RESET_TIME); }

}  // namespace

std::span<const QuestRewardRow> MngQuests::rewardRows() { return kRewardRows; }

// Null for an id without a row. drawReward uses the result unchecked, so each id in the candidate
// lists must have a row here.
const QuestRewardRow* MngQuests::rewardRow(int id) {
  for (const auto& r : kRewardRows)
    if (r.id == id) return &r;
  return nullptr;
}

std::span<const int> MngQuests::pool(int slot) {
  switch (slot) {
    case 1:
      return kPool1;
    case 2:
      return kPool2;
    case 3:
      return kPool3;
    default:
      return {};
  }
}

QuestRecord MngQuests::makeQuest(int questId, int64_t now) {
  QuestRecord q;
  q.id = questId;
  q.timeReset = now + resetTime();
  // An id without a definition still gets its number and reset time, but no target, texts or
  // rewards; init swaps such ids out beforehand.
  if (const QuestDef* def = getQuestDef(questId)) {
    q.progress_max = def->progress_max;
    q.name = def->name;
    q.info = def->info;
    q.reward_points = def->reward_points;
    q.reward_gems = def->reward_gems;
  }
  return q;
}

QuestRecord MngQuests::drawQuest(int slot, int64_t now) {
  const auto p = pool(slot);
  // The slot must be 1 to 3, as any other gives an empty pool with nothing to pick. The pick
  // counts from 1, and the clamp keeps the index inside the pool.
  const int pick = static_cast<int>(mRandom(1, static_cast<double>(p.size())));
  return makeQuest(p[std::clamp(pick, 1, static_cast<int>(p.size())) - 1], now);
}

const QuestRewardRow& MngQuests::drawReward(double rewardsCollected) {
  const bool even = std::fmod(rewardsCollected, 2) == 0;
  const std::span<const int> candidates = even ? std::span<const int>(kEvenCandidates) : kOddCandidates;
  double sum = 0;
  for (int id : candidates) sum += rewardRow(id)->chance;
  // Scaling by the sum lets the weights add up to something other than 1. With an even count and r
  // = 0.75 the running sum goes 0.43, 0.71, 0.81, so the third candidate, row 3 with 40 gems, is
  // drawn.
  const double r = randomUniform() * sum;
  double running = 0;
  for (int id : candidates) {
    running += rewardRow(id)->chance;
    if (running >= r) return *rewardRow(id);
  }
  return *rewardRow(candidates.back());  // rounding of the running sum
}

void MngQuests::applyRewardRow(const QuestRewardRow& row) {
  rewards_id = row.id;
  rewards = {row.kind, row.gems, row.weapon};
  rewards_progress_max = row.points;
  rewards_icon = row.kind == "gems" ? row.icon : "gems";
}

void MngQuests::init() {
  // The stored ids, counts (each held to its quest's target), ends and claims.
  snapshotFields::loadRows(*this);
  const QuestRewardRow* row = rewardRow(rewards_id);
  // A row id the track does not have would leave no reward to show.
  applyRewardRow(row ? *row : kRewardRows[0]);
  const int64_t t = now();
  for (int i = 0; i < kSlots; ++i) {
    const QuestRecord& stored = quests[i];
    // An unknown quest has no target nor reward.
    QuestRecord q = makeQuest(getQuestDef(stored.id) ? stored.id : firstQuest(i), t);
    q.progress = stored.progress;
    q.timeReset = stored.timeReset;
    q.reward_claimed = stored.reward_claimed;
    quests[i] = std::move(q);
  }
}

void MngQuests::addQuestProgress(int questId, double amount) {
  for (auto& q : quests)
    if (q.id == questId) q.progress = std::min(q.progress + amount, q.progress_max);
}

bool MngQuests::chekQuestTime(int slot) {
  if (slot < 1 || slot > kSlots) return false;
  const int64_t t = now();
  // A reset time equal to now is already due. The slot is redrawn whatever its progress, so a
  // finished quest not yet claimed goes too.
  if (quests[slot - 1].timeReset > t) return false;
  quests[slot - 1] = drawQuest(slot, t);
  return true;
}

bool MngQuests::update() {
  bool replaced = false;
  // The check stands left of the "or" so that it runs for all slots; the other way round, the
  // first replaced slot would skip the rest.
  for (int slot = 1; slot <= kSlots; ++slot) replaced = chekQuestTime(slot) || replaced;
  return replaced || smthNew();
}

bool MngQuests::smthNew() const {
  if (canTakeReward()) return true;
  for (const auto& q : quests)
    if (q.progress >= q.progress_max && !q.reward_claimed) return true;
  return false;
}

void MngQuests::addRewardProgress(double points) {
  rewards_progress = rangeRules::addAmount(rewards_progress, points);
}

bool MngQuests::canTakeReward() const { return rewards_progress >= rewards_progress_max; }

void MngQuests::resetRewards() { resetRewards(playerStats.statistic.qRewCollected); }

void MngQuests::resetRewards(double qRewCollected) {
  // The old need must come off before applyRewardRow overwrites it. With 12 points against a need
  // of 9, 3 carry over to the next reward.
  rewards_progress = std::max(0.0, rewards_progress - rewards_progress_max);
  applyRewardRow(drawReward(qRewCollected));
}

void MngQuests::resetAntiCheat() {
  const int64_t t = now();
  for (int i = 0; i < kSlots; ++i) quests[i] = makeQuest(firstQuest(i), t);
  applyRewardRow(kRewardRows[0]);
  rewards_progress = 0;
}
