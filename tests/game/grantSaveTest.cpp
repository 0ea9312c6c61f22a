// Crash fixture: a grant and what pays for it (or marks it taken) reach the disk in
// one batch. Each flow is played on the real scene; then the game is killed at some
// moment after the player's action (the store forgets its records and its pending
// writes, the files stay) and read back from disk as a restart reads it.
#include <functional>
#include <numeric>

#include "engine/core/scrollView.h"
#include "gameFixture.h"
#include "src/model/gameGlobals.h"
#include "src/ui/uiWindowBase.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngQuests.h"
#include "src/model/storeRead.h"
#include "src/screens/uiScreenQuest.h"
#include "src/screens/uiScreenShop.h"
#include "src/screens/uiShopItem.h"
#include "src/ui/uiBaseButton.h"
#include "src/windows/uiWIndowOfflineRewards.h"
#include "src/windows/uiWindowDailyRewards.h"

namespace {

int weaponLevels(const SaveSnapshot& s) {
  return std::accumulate(s.ps_playerInventory.begin(), s.ps_playerInventory.end(), 0,
                         [](int sum, const InventoryEntry& e) { return sum + e.lvl; });
}

double achievement(const SaveSnapshot& s, const std::string& id) {
  auto it = s.achievements.find(id);
  return it == s.achievements.end() ? -1 : it->second.porgress;
}

// Progress of the quest with this id in whichever slot holds it; -1 when none does.
double questProgress(const SaveSnapshot& s, double id) {
  if (s.q_1_id == id) return s.q_1_progress;
  if (s.q_2_id == id) return s.q_2_progress;
  if (s.q_3_id == id) return s.q_3_progress;
  return -1;
}

class GrantSaveTest;

struct Flow {
  const char* name;
  // The state before the action (saved and flushed by the fixture afterwards).
  std::function<void(GrantSaveTest&)> arrange;
  // The player's action, through touches on the real screens.
  std::function<void(GrantSaveTest&)> act;
  // What the disk must hold after the action, against what it held before it; the
  // managers hold what the restart read.
  std::function<void(GrantSaveTest&, const SaveSnapshot& before, const SaveSnapshot& after)> expect;
  // The action takes no play time, so everything the player sees then is on disk.
  bool instant = true;
};

// The members in which two snapshots differ, for the failure message.
std::string differences(const SaveSnapshot& x, const SaveSnapshot& y) {
  const auto a = snapshotToJson(x), b = snapshotToJson(y);
  std::string out;
  for (auto it = a.begin(); it != a.end(); ++it)
    if (!b.contains(it.key()) || b[it.key()] != it.value())
      out += " " + it.key() + ": " + it.value().dump() + " vs " + (b.contains(it.key()) ? b[it.key()].dump() : "-");
  return out;
}

// Moments of the kill, in milliseconds after the action: at once (once the store's
// thread has written the batch handed to it, what the player sees as granted is on
// disk), after the store's delayed writes would have run, and after the next autosave.
constexpr int kKillMoments[] = {0, 40, 30000};

struct Case {
  const Flow* flow;
  int killAfterMs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.flow->name << ", kill after " << c.killAfterMs << " ms"; }

class GrantSaveTest : public GameTest, public ::testing::WithParamInterface<Case> {
 public:
  using GameTest::scene;
  engine::Headless& hl() { return h; }
  void TearDown() override {
    internetConnection = false;
    GameTest::TearDown();
  }
  void setGems(double g) { resources.set("gems", g); }
  uiScreenShop* openShop() {
    scene()->showScreen("shop", false, true);
    h.advance(50);
    return dynamic_cast<uiScreenShop*>(scene()->panel("shop"));
  }
  // A tap on the buy button of the shop's row i, scrolled into view first.
  void tapBuy(size_t i) {
    auto* shop = openShop();
    ASSERT_NE(shop, nullptr);
    auto* item = shop->items.at(i).get();
    auto* b = item->buttonBuy.get();
    ASSERT_NE(b, nullptr);
    if (auto* list = dynamic_cast<engine::ScrollView*>(shop->holder())) {
      list->scrollToPosition(0, std::min(4.f, 150 - item->y), 0);
      h.advance(50);
    }
    const auto p = b->parent()->localToContent(b->x, b->y);
    h.tap(p.x, p.y);
  }
  // The twelve taps and the card's drop, so that "open more" shows.
  void openTheChest() {
    h.advance(uiWindowBase::kMinAppearMs);  // the window takes no tap while it appears
    for (int i = 0; i < 12; ++i) {
      h.tap("chestDim");
      h.advance(100);
    }
    h.advance(1400);
  }
  // Quest 7 in the first slot, so that its count is saved.
  static void questSevenInSlotOne() {
    mngQuests.quests[0] = {.id = 7, .progress = 0, .timeReset = engine::clock().wallSeconds() + 100000,
                           .progress_max = 50, .name = "quest_name_7", .info = "quest_info_7"};
  }

  // A named object's centre, tapped through the hit test.
  void tapObject(engine::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
  }
  // The daily window, open on day `collected` + 1 with its wait over.
  void openDaily(int collected) {
    engine::store().set(saveFile::quests, "daily_reward_time", 0, true);
    engine::store().set(saveFile::quests, "daily_reward_collected", collected, true);
    auto o = screenRegistry().overlay("dailyRewards", scene());
    sceneParts(scene()).screens["dailyRewards"] = o;
    keep_ = o;
    h.advance(1000);
  }
  uiScreenQuest* openQuests() {
    scene()->showScreen("quest");
    h.advance(20);
    return dynamic_cast<uiScreenQuest*>(scene()->overlay("quest"));
  }
  // Slot 1's quest done and waiting for its claim.
  static void questReady(double points, double gems) {
    QuestRecord& q = mngQuests.quests[0];
    q.progress = q.progress_max;
    q.reward_points = points;
    q.reward_gems = gems;
    q.reward_claimed = false;
    q.timeReset = engine::clock().wallSeconds() + 3600;
  }
  // The track on reward row `rowId` with `progress` points.
  static void trackAt(int rowId, double progress) {
    const QuestRewardRow* row = MngQuests::rewardRow(rowId);
    ASSERT_NE(row, nullptr);
    mngQuests.rewards_id = row->id;
    mngQuests.rewards = {row->kind, row->gems, row->weapon};
    mngQuests.rewards_progress_max = row->points;
    mngQuests.rewards_icon = row->kind == "gems" ? row->icon : "gems";
    mngQuests.rewards_progress = progress;
  }

  double expectedGold = 0;  // what the offline window offers

  // What a kill leaves: the files, not the records nor the pending writes; then the
  // save layer's load at the next start.
  SaveSnapshot killAndReadBack() {
    engine::store().settle();  // what was handed to the store's thread is written; the rest is forgotten
    engine::store().clearCache();
    persist::load();
    return mngPlayerData.buildSnapshot();
  }

 private:
  std::shared_ptr<uiOverlay> keep_;
};

const Flow kFlows[] = {
    {"ChestBoughtForGems",
     [](GrantSaveTest& t) {
       t.setGems(75);
       GrantSaveTest::questSevenInSlotOne();
     },
     [](GrantSaveTest& t) { t.tapBuy(0); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.cr_gems, b.cr_gems - 60) << "the price";
       EXPECT_EQ(weaponLevels(a), weaponLevels(b) + 1) << "the weapon";
       EXPECT_EQ(achievement(a, "chest_opener"), achievement(b, "chest_opener") + 1);
       EXPECT_EQ(questProgress(a, 7), questProgress(b, 7) + 1);
     }},
    {"ChestOpenedAgainForGems",
     [](GrantSaveTest& t) {
       t.setGems(130);
       t.tapBuy(0);
       t.hl().advance(50);
       t.openTheChest();
       ASSERT_TRUE(t.hl().find("chestOpenMore") && t.hl().find("chestOpenMore")->isVisible);
     },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("chestOpenMore")); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.cr_gems, b.cr_gems - 60);
       EXPECT_EQ(weaponLevels(a), weaponLevels(b) + 1);
       EXPECT_EQ(achievement(a, "chest_opener"), achievement(b, "chest_opener") + 1);
     }},
    {"FreeChest",
     [](GrantSaveTest& t) {
       internetConnection = true;
       engine::platform().simulator = true;
       playerStats.statistic.freeChsetTime = engine::clock().wallSeconds() - 1;
       t.openShop();
     },
     [](GrantSaveTest& t) {
       ASSERT_TRUE(t.hl().tap("shopWatch"));
       t.hl().advance(20);  // the scene grants the advert's reward on its next frame
       ASSERT_NE(t.hl().find("chestDim"), nullptr);
     },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(weaponLevels(a), weaponLevels(b) + 1);
       EXPECT_GT(a.ps_st_freeChsetTime, double(engine::clock().wallSeconds()) + 10000)
           << "the free chest is not ready again";
       EXPECT_EQ(achievement(a, "chest_opener"), achievement(b, "chest_opener") + 1);
     }},
    {"PotionBoughtForGems", [](GrantSaveTest& t) { t.setGems(80); },
     [](GrantSaveTest& t) { t.tapBuy(4); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.cr_gems, b.cr_gems - 75);
       EXPECT_EQ(b.ps_buffs_dmg, 0);
       EXPECT_EQ(a.ps_buffs_dmg, 1);
     }},
    {"OfflineGoldCollected",
     [](GrantSaveTest& t) {
       mngLevel.changeLevel(20);
       playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 2 * 3600;
       t.scene()->showOfflineRewards();
       t.expectedGold = playerStats.getOfflineRewards().gold;
       ASSERT_GT(t.expectedGold, 0);
     },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("offlineCollect")); },
     [](GrantSaveTest& t, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.cr_gold, b.cr_gold + t.expectedGold) << "the gold";
       EXPECT_GE(a.ps_st_lastLogin, double(engine::clock().wallSeconds()) - 60) << "not offered again";
     }},
    // Not collected yet: the saves of the next half minute keep the gold on offer.
    {"OfflineGoldNotCollectedYet",
     [](GrantSaveTest& t) {
       playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 2 * 3600;
       t.scene()->showOfflineRewards();
     },
     [](GrantSaveTest& t) {
       ASSERT_NE(t.hl().find("offlineCollect"), nullptr);
       t.hl().advance(30000);  // the autosave and the one-second ticks run meanwhile
       t.hl().suspend();
     },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_LE(a.ps_st_lastLogin, double(engine::clock().wallSeconds()) - 2 * 3600)
           << "the absence still starts where it did: offered again at the next start";
       EXPECT_EQ(a.cr_gold, b.cr_gold);
     },
     false},
    {"DailyGems", [](GrantSaveTest& t) { t.openDaily(0); },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("dailyClaim_1")); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.cr_gems, b.cr_gems + 50);
       EXPECT_EQ(a.dl_collected, b.dl_collected + 1) << "the day marked taken";
       EXPECT_GT(a.dl_time, double(engine::clock().wallSeconds()) + 3600) << "the next day waits";
       EXPECT_EQ(achievement(a, "daily_collector"), achievement(b, "daily_collector") + 1);
     }},
    {"DailyWeapon", [](GrantSaveTest& t) { t.openDaily(1); },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("dailyClaim_2")); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(weaponLevels(a), weaponLevels(b) + 1);
       EXPECT_EQ(a.dl_collected, 2);
       EXPECT_GT(a.dl_time, double(engine::clock().wallSeconds()) + 3600);
     }},
    {"QuestClaimed",
     [](GrantSaveTest& t) {
       GrantSaveTest::trackAt(1, 0);
       GrantSaveTest::questReady(5, 3);
       ASSERT_NE(t.openQuests(), nullptr);
     },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("questClaim1")); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_TRUE(a.q_1_reward_claimed) << "claimed once";
       EXPECT_EQ(a.cr_gems, b.cr_gems + 3);
       EXPECT_EQ(a.q_rewards_progress, b.q_rewards_progress + 5) << "the points, flying or not";
       EXPECT_EQ(achievement(a, "quest_master"), achievement(b, "quest_master") + 1);
     }},
    {"QuestPointsFlyingAtSuspend",
     [](GrantSaveTest& t) {
       GrantSaveTest::trackAt(1, 0);
       GrantSaveTest::questReady(8, 0);
       ASSERT_NE(t.openQuests(), nullptr);
     },
     [](GrantSaveTest& t) {
       ASSERT_TRUE(t.hl().tap("questClaim1"));
       t.hl().advance(150);
       auto* o = dynamic_cast<uiScreenQuest*>(t.scene()->overlay("quest"));
       ASSERT_TRUE(o && o->pointsInFlight() > 0) << "points still in the air";
       t.hl().suspend();
     },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.q_rewards_progress, b.q_rewards_progress + 8);
     }},
    {"QuestPointsFlyingWhenTheSceneIsLeft",
     [](GrantSaveTest& t) {
       GrantSaveTest::trackAt(1, 0);
       GrantSaveTest::questReady(8, 0);
       ASSERT_NE(t.openQuests(), nullptr);
     },
     [](GrantSaveTest& t) {
       ASSERT_TRUE(t.hl().tap("questClaim1"));
       t.hl().advance(150);
       // Back through the start-up scene, which reads the managers again.
       t.scene()->onGameDataReset();
       t.hl().advance(2600);
       ASSERT_EQ(engine::composer().currentName(), "scene.game");
       EXPECT_EQ(mngQuests.rewards_progress, 8) << "counted once in play too";
     },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.q_rewards_progress, b.q_rewards_progress + 8) << "never lost, never twice";
     },
     false},
    {"AdvertRewardGemsChosen",
     [](GrantSaveTest& t) { t.scene()->showAdReward(); },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("adSelect_gems")); },
     [](GrantSaveTest& t, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_GT(a.cr_gems, b.cr_gems) << "the watched advert's gems";
       EXPECT_EQ(t.hl().find("adSelect_gems"), nullptr) << "not choosable again";
     }},
    {"QuestTrackWeaponTaken",
     [](GrantSaveTest& t) {
       GrantSaveTest::trackAt(4, MngQuests::rewardRow(4)->points);
       ASSERT_NE(t.openQuests(), nullptr);
       t.hl().advance(600);
     },
     [](GrantSaveTest& t) { ASSERT_TRUE(t.hl().tap("questRewardBase")); },
     [](GrantSaveTest&, const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(weaponLevels(a), weaponLevels(b) + 1) << "the weapon";
       EXPECT_EQ(a.ps_st_qRewCollected, b.ps_st_qRewCollected + 1);
       EXPECT_EQ(a.q_rewards_progress, 0);
       EXPECT_FALSE(mngQuests.canTakeReward()) << "not takeable again";
     }},
};

std::vector<Case> allCases() {
  std::vector<Case> out;
  for (const Flow& f : kFlows)
    for (int ms : kKillMoments) out.push_back({&f, ms});
  return out;
}

}  // namespace

TEST_P(GrantSaveTest, KillAfterTheActionKeepsGrantAndPriceTogether) {
  const Case c = GetParam();
  startToGame();
  resetScreenRegistry();  // the real windows
  resetWindowRegistry();
  c.flow->arrange(*this);
  ASSERT_FALSE(HasFatalFailure());
  h.advance(uiWindowBase::kMinAppearMs);  // the windows it opened take touches once they appeared
  persist::saveAndFlush();
  const SaveSnapshot before = mngPlayerData.buildSnapshot();

  c.flow->act(*this);
  ASSERT_FALSE(HasFatalFailure());
  const SaveSnapshot shown = mngPlayerData.buildSnapshot();
  if (c.killAfterMs > 0) h.advance(c.killAfterMs);

  const SaveSnapshot after = killAndReadBack();
  if (c.killAfterMs == 0 && c.flow->instant) {
    EXPECT_TRUE(after == shown) << "what the player was shown is what the disk holds; on disk vs shown:"
                                << differences(after, shown);
  }
  c.flow->expect(*this, before, after);
}

INSTANTIATE_TEST_SUITE_P(Flows, GrantSaveTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.flow->name) + "_" + std::to_string(i.param.killAfterMs) + "ms";
                         });
