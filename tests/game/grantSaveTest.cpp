// Crash fixture: a grant and what pays for it (or marks it taken) reach the disk in
// one batch. Each flow is played on the real scene; then the game is killed at some
// moment after the player's action (the store forgets its records and its pending
// writes, the files stay) and read back from disk as a restart reads it.
#include <functional>
#include <numeric>

#include "engine/core/scrollView.h"
#include "gameFixture.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngQuests.h"
#include "src/screens/uiScreenShop.h"
#include "src/screens/uiShopItem.h"
#include "src/ui/uiBaseButton.h"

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
  // What the disk must hold after the action, against what it held before it.
  std::function<void(const SaveSnapshot& before, const SaveSnapshot& after)> expect;
};

// Moments of the kill, in milliseconds after the action: at once (what the player
// sees as granted must be on disk already), after the store's delayed writes would
// have run, and after the next autosave.
constexpr int kKillMoments[] = {0, 40, 30000};

struct Case {
  const Flow* flow;
  int killAfterMs;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.flow->name << ", kill after " << c.killAfterMs << " ms"; }

class GrantSaveTest : public GameTest, public ::testing::WithParamInterface<Case> {
 public:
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

  // What a kill leaves: the files, not the records nor the pending writes; then the
  // save layer's load at the next start.
  SaveSnapshot killAndReadBack() {
    engine::store().clearCache();
    persist::load();
    return mngPlayerData.buildSnapshot();
  }
};

const Flow kFlows[] = {
    {"ChestBoughtForGems",
     [](GrantSaveTest& t) {
       t.setGems(75);
       GrantSaveTest::questSevenInSlotOne();
     },
     [](GrantSaveTest& t) { t.tapBuy(0); },
     [](const SaveSnapshot& b, const SaveSnapshot& a) {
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
     [](const SaveSnapshot& b, const SaveSnapshot& a) {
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
     [](const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(weaponLevels(a), weaponLevels(b) + 1);
       EXPECT_GT(a.ps_st_freeChsetTime, double(engine::clock().wallSeconds()) + 10000)
           << "the free chest is not ready again";
       EXPECT_EQ(achievement(a, "chest_opener"), achievement(b, "chest_opener") + 1);
     }},
    {"PotionBoughtForGems", [](GrantSaveTest& t) { t.setGems(80); },
     [](GrantSaveTest& t) { t.tapBuy(4); },
     [](const SaveSnapshot& b, const SaveSnapshot& a) {
       EXPECT_EQ(a.cr_gems, b.cr_gems - 75);
       EXPECT_EQ(b.ps_buffs_dmg, 0);
       EXPECT_EQ(a.ps_buffs_dmg, 1);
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
  resetScreenMakers();  // the real windows
  c.flow->arrange(*this);
  ASSERT_FALSE(HasFatalFailure());
  persist::saveAndFlush();
  const SaveSnapshot before = mngPlayerData.buildSnapshot();

  c.flow->act(*this);
  ASSERT_FALSE(HasFatalFailure());
  const SaveSnapshot shown = mngPlayerData.buildSnapshot();
  if (c.killAfterMs > 0) h.advance(c.killAfterMs);

  const SaveSnapshot after = killAndReadBack();
  if (c.killAfterMs == 0) EXPECT_TRUE(after == shown) << "what the player was shown is what the disk holds";
  c.flow->expect(before, after);
}

INSTANTIATE_TEST_SUITE_P(Flows, GrantSaveTest, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.flow->name) + "_" + std::to_string(i.param.killAfterMs) + "ms";
                         });
