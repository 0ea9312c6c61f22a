#include <gtest/gtest.h>

#include <map>
#include <set>

#include "libs/quenlith.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/tables.h"
#include "storeFixture.h"

namespace {

// Fixed wall time set by the fixture; expected expiry times are computed from it.
constexpr int64_t kNow = 1'700'000'000;
constexpr const char* kFile = "pldat_q.json";

class QuestsTest : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    engine::clock().setWallSeconds(kNow);
    // With a fixed seed the frequency checks below give the same counts on each run, so their
    // tolerances cannot fail by chance.
    seedRandom(2024);
  }
  // Checks that a slot holds the given quest in its unstarted state, with targets and rewards
  // copied from its definition. A failing ASSERT leaves only this helper; the calling test carries
  // on.
  static void expectQuest(const QuestRecord& q, int id, int64_t timeReset) {
    const QuestDef* def = getQuestDef(id);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(q.id, id);
    EXPECT_EQ(q.progress, 0);
    EXPECT_EQ(q.timeReset, timeReset);
    EXPECT_EQ(q.progress_max, def->progress_max);
    EXPECT_EQ(q.reward_points, def->reward_points);
    EXPECT_EQ(q.reward_gems, def->reward_gems);
    EXPECT_EQ(q.name, def->name);
    EXPECT_EQ(q.info, def->info);
    EXPECT_FALSE(q.reward_claimed);
  }
  static void expectTrackRow(const MngQuests& m, int row) {
    const QuestRewardRow* r = MngQuests::rewardRow(row);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(m.rewards_id, row);
    EXPECT_EQ(m.rewards.kind, r->kind);
    EXPECT_EQ(m.rewards_progress_max, r->points);
    // Only gem rows carry an icon of their own; a weapon row shows the icon name "gems".
    EXPECT_EQ(m.rewards_icon, r->kind == "gems" ? r->icon : "gems");
  }
  MngQuests quests;
};

TEST_F(QuestsTest, NewGameAndAntiCheatReset) {
  quests.init();
  const int64_t expiry = kNow + static_cast<int64_t>(GB_QUEST_RESET_TIME);
  // With nothing stored, each slot gets the first quest of its pool: 1, 3 and 6.
  expectQuest(quests.quests[0], 1, expiry);
  expectQuest(quests.quests[1], 3, expiry);
  expectQuest(quests.quests[2], 6, expiry);
  expectTrackRow(quests, 1);
  EXPECT_EQ(quests.rewards.gems, 10);
  EXPECT_EQ(quests.rewards_progress, 0);

  // Disturb the state so that the reset has something to undo: an expired quest with progress, a
  // claimed one, and points on the track.
  quests.quests[1] = MngQuests::makeQuest(10, kNow - 5);
  quests.quests[1].progress = 3;
  quests.quests[2].reward_claimed = true;
  quests.rewards_progress = 17;
  // An even count draws from rows 3 to 6, so finding row 1 afterwards can only be the work of
  // resetAntiCheat. The 17 points less the 9 of row 1 leave 8, which must be cleared too.
  quests.resetRewards(2);
  engine::clock().setWallSeconds(kNow + 100);
  quests.resetAntiCheat();
  // New expiry times count from the clock at the reset, hence 100 seconds later than the first
  // ones.
  expectQuest(quests.quests[0], 1, expiry + 100);
  expectQuest(quests.quests[1], 3, expiry + 100);
  expectQuest(quests.quests[2], 6, expiry + 100);
  expectTrackRow(quests, 1);
  EXPECT_EQ(quests.rewards_progress, 0);
}

TEST_F(QuestsTest, InitReadsTheStoreAndMendsUnknownIds) {
  put(kFile, "q_reward_id", 5);
  put(kFile, "q_reward_progress", 12.5);
  put(kFile, "quest_one_id", 9);
  put(kFile, "quest_one_progress", 2);
  put(kFile, "quest_one_time", kNow + 42);
  put(kFile, "quest_one_claimed", true);
  put(kFile, "quest_two_id", 77);  // no such quest
  put(kFile, "quest_three_id", 11);
  put(kFile, "quest_three_time", "soon");
  quests.init();
  expectTrackRow(quests, 5);
  EXPECT_EQ(quests.rewards.weapon, "quest_w_2");
  EXPECT_EQ(quests.rewards_progress, 12.5);
  EXPECT_EQ(quests.quests[0].id, 9);
  EXPECT_EQ(quests.quests[0].progress, 2);
  EXPECT_EQ(quests.quests[0].timeReset, kNow + 42);
  EXPECT_TRUE(quests.quests[0].reward_claimed);
  EXPECT_EQ(quests.quests[0].progress_max, getQuestDef(9)->progress_max);
  // The unknown id 77 is replaced by the first quest of the second pool.
  EXPECT_EQ(quests.quests[1].id, 3);
  EXPECT_EQ(quests.quests[1].progress_max, getQuestDef(3)->progress_max);
  EXPECT_EQ(quests.quests[2].id, 11);
  // A time that is not a number reads as a full period from now.
  EXPECT_EQ(quests.quests[2].timeReset, kNow + static_cast<int64_t>(GB_QUEST_RESET_TIME));

  // Reward rows start at 1, so a stored 0 falls back to the first row.
  put(kFile, "q_reward_id", 0);
  quests.init();
  expectTrackRow(quests, 1);
}

TEST_F(QuestsTest, PoolsAndDraws) {
  const std::map<int, std::vector<int>> pools = {{1, {1, 2, 9}}, {2, {3, 4, 5, 10}}, {3, {6, 7, 8, 11}}};
  for (const auto& [slot, pool] : pools) {
    const auto p = MngQuests::pool(slot);
    EXPECT_EQ(std::vector<int>(p.begin(), p.end()), pool);
    std::map<int, int> counts;
    const int n = 30000;
    for (int i = 0; i < n; ++i) {
      const QuestRecord q = MngQuests::drawQuest(slot, kNow);
      // ASSERT stops at the first bad draw instead of printing up to 30000 failures.
      ASSERT_EQ(q.timeReset, kNow + static_cast<int64_t>(GB_QUEST_RESET_TIME));
      ASSERT_EQ(q.progress_max, getQuestDef(q.id)->progress_max);
      counts[q.id]++;
    }
    // mRandom's end positions are half as likely: 1/(2(k-1)) each, inner 1/(k-1).
    const double k = static_cast<double>(pool.size());
    for (size_t i = 0; i < pool.size(); ++i) {
      // A pool of three gives 1/4, 1/2, 1/4; a pool of four gives 1/6, 1/3, 1/3, 1/6.
      const double expected = (i == 0 || i + 1 == pool.size()) ? 1 / (2 * (k - 1)) : 1 / (k - 1);
      EXPECT_NEAR(counts[pool[i]] / double(n), expected, 0.015) << "slot " << slot << " quest " << pool[i];
    }
    // A larger map would mean that an id from outside the pool was drawn.
    EXPECT_EQ(counts.size(), pool.size());
  }
  EXPECT_TRUE(MngQuests::pool(0).empty());
  EXPECT_TRUE(MngQuests::pool(4).empty());
}

TEST_F(QuestsTest, ProgressIsHeldAtTheTarget) {
  quests.init();
  const double max1 = quests.quests[0].progress_max;
  quests.addQuestProgress(2, 50);  // no slot holds boss kills
  for (const auto& q : quests.quests) EXPECT_EQ(q.progress, 0);
  quests.addQuestProgress(1, 3);
  EXPECT_EQ(quests.quests[0].progress, 3);
  // Ten times the target overshoots from any earlier progress, so the result must be the target
  // itself.
  quests.addQuestProgress(1, max1 * 10);
  EXPECT_EQ(quests.quests[0].progress, max1);
  EXPECT_EQ(quests.quests[1].progress, 0);
  // A full quest counts as news only until its reward is claimed.
  EXPECT_TRUE(quests.smthNew());
  quests.quests[0].reward_claimed = true;
  EXPECT_FALSE(quests.smthNew());
  quests.addQuestProgress(1, 1);  // a claimed quest still counts, to no effect
  EXPECT_EQ(quests.quests[0].progress, max1);
}

TEST_F(QuestsTest, ExpiryReplacesEverySlotInOneUpdate) {
  quests.init();
  quests.quests[1].reward_claimed = true;
  quests.quests[1].progress = quests.quests[1].progress_max;
  EXPECT_FALSE(quests.update());
  EXPECT_TRUE(quests.quests[1].reward_claimed);  // claimed, waits for its time

  engine::clock().setWallSeconds(kNow + static_cast<int64_t>(GB_QUEST_RESET_TIME) - 1);
  // One second before the end the slot is not yet due. Slots 0 and 4 do not exist and also answer
  // false.
  EXPECT_FALSE(quests.chekQuestTime(1));
  EXPECT_FALSE(quests.chekQuestTime(0));
  EXPECT_FALSE(quests.chekQuestTime(4));

  // All three expire together, long ago: one update renews them all.
  const int64_t later = kNow + 10 * static_cast<int64_t>(GB_QUEST_RESET_TIME);
  engine::clock().setWallSeconds(later);
  EXPECT_TRUE(quests.update());
  for (int slot = 1; slot <= 3; ++slot) {
    const QuestRecord& q = quests.quests[slot - 1];
    // The new period starts at the time of the update and not at the old expiry, so ten missed
    // periods lead to one renewal and the next update finds nothing due.
    EXPECT_EQ(q.timeReset, later + static_cast<int64_t>(GB_QUEST_RESET_TIME)) << slot;
    EXPECT_FALSE(q.reward_claimed) << slot;
    EXPECT_EQ(q.progress, 0) << slot;
    const auto pool = MngQuests::pool(slot);
    EXPECT_NE(std::find(pool.begin(), pool.end(), q.id), pool.end()) << slot;
  }
  EXPECT_FALSE(quests.update());

  // Exactly at its time a slot is due.
  engine::clock().setWallSeconds(quests.quests[2].timeReset);
  EXPECT_TRUE(quests.chekQuestTime(3));
}

TEST_F(QuestsTest, UpdateReportsAFullTrack) {
  quests.init();
  EXPECT_FALSE(quests.update());
  // Row 1 needs 9 points: 8 fall one short and the ninth completes it. update then returns true
  // although no quest has expired.
  quests.addRewardProgress(8);
  EXPECT_FALSE(quests.canTakeReward());
  quests.addRewardProgress(1);
  EXPECT_TRUE(quests.canTakeReward());
  EXPECT_TRUE(quests.update());
}

TEST_F(QuestsTest, RewardTrackAlternatesByCollectedCount) {
  quests.init();
  // 30 points on a 26-point reward leave 4.
  quests.rewards_progress_max = 26;
  quests.rewards_progress = 30;
  quests.resetRewards(1);
  EXPECT_EQ(quests.rewards_progress, 4);

  // Row 3 belongs to both sets, since the 40 gems can follow an odd or an even count.
  const std::set<int> gems = {1, 2, 3}, weaponsOr40 = {3, 4, 5, 6};
  std::map<int, int> odd, even;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    quests.rewards_progress = 0;
    // This yields the odd counts 1, 3 and 5; the call further down yields 0, 2 and 4.
    quests.resetRewards(1 + 2 * (i % 3));
    ASSERT_TRUE(gems.count(quests.rewards_id)) << quests.rewards_id;
    odd[quests.rewards_id]++;
    quests.resetRewards(2 * (i % 3));
    ASSERT_TRUE(weaponsOr40.count(quests.rewards_id)) << quests.rewards_id;
    even[quests.rewards_id]++;
    // The draws start with 0 points, so taking off the cost of the old reward must stop at 0 and
    // not go negative.
    EXPECT_GE(quests.rewards_progress, 0);
  }
  // Weights 0.6 / 0.3 / 0.1 after an odd count, 0.43 / 0.28 / 0.1 / 0.19 after an even one.
  EXPECT_NEAR(odd[1] / double(n), 0.6, 0.02);
  EXPECT_NEAR(odd[2] / double(n), 0.3, 0.02);
  EXPECT_NEAR(odd[3] / double(n), 0.1, 0.02);
  EXPECT_NEAR(even[4] / double(n), 0.43, 0.02);
  EXPECT_NEAR(even[5] / double(n), 0.28, 0.02);
  EXPECT_NEAR(even[3] / double(n), 0.10, 0.02);
  EXPECT_NEAR(even[6] / double(n), 0.19, 0.02);

  // Without a count given, the player's own count decides.
  playerStats.statistic.qRewCollected = 3;
  for (int i = 0; i < 200; ++i) {
    quests.resetRewards();
    ASSERT_TRUE(gems.count(quests.rewards_id)) << quests.rewards_id;
  }
  // playerStats is a global, so the count is put back for whatever runs next.
  playerStats.statistic.qRewCollected = 0;

  quests.resetRewards(2);
  // An even count can also draw the gem row 3, so the weapon checks apply only when a weapon came
  // up.
  if (quests.rewards.kind == "weapon") {
    EXPECT_EQ(quests.rewards_icon, "gems");
    EXPECT_NE(getWeaponDef(quests.rewards.weapon), nullptr);
  }
}

TEST(QuestRewardRows, Table) {
  struct Row {
    int id;
    const char* kind;
    double gems;
    const char* weapon;
    double points, chance;
    const char* icon;
  };
  const Row rows[] = {
      {1, "gems", 10, "", 9, 0.6, "ui_icon_shop_gems_1"},    {2, "gems", 25, "", 20, 0.3, "ui_icon_shop_gems_2"},
      {3, "gems", 40, "", 26, 0.1, "ui_icon_shop_gems_3"},   {4, "weapon", 0, "quest_w_1", 14, 0.43, ""},
      {5, "weapon", 0, "quest_w_2", 19, 0.28, ""},           {6, "weapon", 0, "quest_w_3", 28, 0.19, ""},
  };
  ASSERT_EQ(MngQuests::rewardRows().size(), 6u);
  for (const auto& r : rows) {
    const QuestRewardRow* q = MngQuests::rewardRow(r.id);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->kind, r.kind);
    EXPECT_EQ(q->gems, r.gems);
    EXPECT_EQ(q->weapon, r.weapon);
    EXPECT_EQ(q->points, r.points);
    EXPECT_EQ(q->chance, r.chance);
    EXPECT_EQ(q->icon, r.icon);
    if (q->kind == "weapon") { EXPECT_NE(getWeaponDef(q->weapon), nullptr) << q->weapon; }
  }
  EXPECT_EQ(MngQuests::rewardRow(7), nullptr);
}

}  // namespace
