#include <set>

#include "gameFixture.h"
#include "layoutCheck.h"
#include "libs/lang.h"
#include "src/model/mngAchievements.h"
#include "src/model/storeRead.h"
#include "libs/quenlith.h"
#include "engine/core/contentArea.h"
#include "engine/services/clock.h"
#include "src/ui/uiBaseButton.h"
#include "src/windows/uiWindowDailyRewards.h"
#include "engine/services/console.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/upperText.h"

namespace {

class DailyRewardsWindowTest : public GameTest {
 protected:
  void useRealWindow() {
    auto& m = screenRegistry();
    auto prev = m.overlay;
    m.overlay = [prev](const std::string& name, engine::Group* scene) -> std::shared_ptr<uiOverlay> {
      if (name == "dailyRewards") {
        const auto& a = engine::contentArea();
        return uiWindowDailyRewards::create({.parent = scene, .x = a.width / 2, .y = a.height / 2});
      }
      return prev(name, scene);
    };
  }
  // Kept here so a test can still ask a closed window whether it is gone.
  std::shared_ptr<uiOverlay> opened_;
  uiWindowDailyRewards* open() {
    auto o = screenRegistry().overlay("dailyRewards", scene());
    opened_ = o;
    sceneParts(scene()).screens["dailyRewards"] = o;
    h.advance(20);
    return dynamic_cast<uiWindowDailyRewards*>(o.get());
  }
  static std::optional<engine::Json> stored(const std::string& key) {
    return engine::store().get("pldat_q.json", key);
  }
  static void setStored(const std::string& key, engine::Json v) { engine::store().set("pldat_q.json", key, v, true); }
  void tapObject(engine::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
  }
  static double collector() { return mngAchievements.achievements.find("daily_collector")->second.currentProgress; }
  static int enabledCount(uiWindowDailyRewards& w) {
    int n = 0;
    for (auto& c : w.cards)
      if (auto* b = c.button.get(); b && b->enabled) ++n;
    return n;
  }
};

}  // namespace

TEST_F(DailyRewardsWindowTest, NewGameClaimsDayOneAndWaitsTwentyHours) {
  startToGame();
  useRealWindow();
  // Zero lies far in the past, so the reward is due at once.
  setStored("daily_reward_time", 0);
  setStored("daily_reward_collected", 0);
  // Later compared as before + 1, so the test does not depend on where the count starts.
  const double before = collector();
  auto* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->cards.size(), 7u);
  EXPECT_EQ(w->title_time->text(), "00:00:00");
  // Just after opening, the countdown has not ticked yet: the title shows zeros and no button is
  // active, even though the reward is due. The first tick within the next second changes both.
  EXPECT_EQ(enabledCount(*w), 0);
  h.advance(1000);
  EXPECT_EQ(enabledCount(*w), 1);
  ASSERT_TRUE(w->cards[0].button->enabled);
  EXPECT_EQ(w->title_time->text(), lang.getString("reward_ready") + "!");
  EXPECT_FLOAT_EQ(w->title_time->xScale, 0.5f);
  const int64_t now = engine::clock().wallSeconds();
  const double gems = resources.get("gems");
  tapObject(w->cards[0].button.get());
  // The claim's one batch holds the new state: nothing is left to write again.
  EXPECT_FALSE(engine::store().hasPendingWrites());
  h.advance(20);
  EXPECT_EQ(resources.get("gems"), gems + 50);
  ASSERT_EQ(opened.rewards.size(), 1u);
  EXPECT_EQ(opened.rewards[0].amount, 50);
  EXPECT_EQ(opened.rewards[0].title, "daily_reward");
  EXPECT_EQ(opened.rewards[0].info, "daily_reward_ty");
  EXPECT_EQ(storeRead::whole(stored("daily_reward_collected"), -1), 1);
  // 72000 seconds are 20 hours. The tolerance of 1 allows for the clock passing a full second
  // between reading now and the claim.
  EXPECT_NEAR(storeRead::number(stored("daily_reward_time"), 0), double(now) + 72000, 1);
  EXPECT_EQ(collector(), before + 1);
  EXPECT_TRUE(w->isGone());
}

TEST_F(DailyRewardsWindowTest, SeventhClaimDrawsANewList) {
  startToGame();
  useRealWindow();
  setStored("daily_reward_time", 0);
  // Six days collected leave day 7, at index 6, as the next to claim.
  setStored("daily_reward_collected", 6);
  auto* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->cards[0].claimMark.get() != nullptr);
  // A claimed card carries a mark in place of its button.
  EXPECT_EQ(w->cards[0].button.get(), nullptr);
  h.advance(1000);
  ASSERT_TRUE(w->cards[6].button->enabled);
  EXPECT_EQ(enabledCount(*w), 1);
  const int64_t now = engine::clock().wallSeconds();
  tapObject(w->cards[6].button.get());
  h.advance(20);
  ASSERT_EQ(opened.rewards.size(), 1u);
  EXPECT_EQ(opened.rewards[0].rewardType, "wep");
  EXPECT_EQ(opened.rewards[0].reward, "sword_09");
  // The seventh claim wraps the count to 0 instead of storing 7.
  EXPECT_EQ(storeRead::whole(stored("daily_reward_collected"), -1), 0);
  EXPECT_NEAR(storeRead::number(stored("daily_reward_time"), 0), double(now) + 72000, 1);
  const auto list = uiWindowDailyRewards::parseList(stored("daily_reward_list").value());
  // The weapon of a new list may be any of its day's pool, so only membership is checked; the
  // pools belong to days 2, 5 and 7 in this order.
  const std::set<std::string> pools[3] = {{"axe_01", "sword_05", "sword_14", "polearm_19", "axe_07"},
                                          {"polearm_11", "staff_17", "sword_08", "scythe_12", "sword_13"},
                                          {"scythe_01", "sword_eye_01", "sword_09", "staff_16", "sword_15"}};
  const int weaponDays[3] = {2, 5, 7};
  for (int i = 0; i < 3; ++i) {
    // Days count from 1 and the list from 0.
    EXPECT_EQ(list[weaponDays[i] - 1].type, "weapon");
    EXPECT_TRUE(pools[i].count(list[weaponDays[i] - 1].id)) << list[weaponDays[i] - 1].id;
  }
  // The gem days have fixed amounts, so these are compared exactly.
  const std::pair<int, double> gemDays[4] = {{1, 50}, {3, 100}, {4, 200}, {6, 300}};
  for (auto [d, a] : gemDays) {
    EXPECT_EQ(list[d - 1].type, "gems");
    EXPECT_EQ(list[d - 1].amount, a);
  }
}

TEST_F(DailyRewardsWindowTest, ClosingWithoutClaimKeepsStateAndTheLoadedList) {
  startToGame();
  useRealWindow();
  // 3661 seconds are 1 hour, 1 minute and 1 second, so no field of the countdown is zero at the
  // start.
  const int64_t later = engine::clock().wallSeconds() + 3661;
  engine::Json list = engine::Json::array();
  // Multiples of 7 match none of the usual gem amounts. Day 5 gives 35, which shows that the card
  // came from the stored list.
  for (int d = 1; d <= 7; ++d) list.push_back({{"type", "gems"}, {"amount", d * 7}});
  setStored("daily_reward_time", later);
  setStored("daily_reward_collected", 3);
  setStored("daily_reward_list", list);
  auto* w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->cards[4].reward.amount, 35);
  h.advance(1000);
  EXPECT_EQ(enabledCount(*w), 0);
  // Worked out from the clock as it is now, since time has passed since later was set.
  EXPECT_EQ(w->title_time->text(), getTime(double(later - engine::clock().wallSeconds())));
  // The countdown is drawn at full scale; the ready text gets half.
  EXPECT_FLOAT_EQ(w->title_time->xScale, 1.f);
  tapObject(w->buttonClose.get());
  h.advance(20);
  EXPECT_TRUE(w->isGone());
  EXPECT_TRUE(opened.rewards.empty());
  EXPECT_EQ(storeRead::seconds(stored("daily_reward_time"), 0), later);
  EXPECT_EQ(storeRead::whole(stored("daily_reward_collected"), -1), 3);
  EXPECT_EQ(stored("daily_reward_list").value(), list);
}

// A weapon day whose weapon the player owns already raises that weapon's level.
TEST_F(DailyRewardsWindowTest, OwnedWeaponDayRaisesItsLevel) {
  startToGame();
  useRealWindow();
  playerStats.upgradeWeaponLevel("sword_14", 3);
  // Read back after the upgrade, so the final check asks for exactly one level more, whatever the
  // start was.
  const int level = playerStats.getWeaponLevel("sword_14");
  ASSERT_GT(level, 0);
  setStored("daily_reward_time", 0);
  setStored("daily_reward_collected", 1);  // day 2: "sword_14" in the default list
  auto* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->cards[1].reward.id, "sword_14");
  h.advance(1000);
  tapObject(w->cards[1].button.get());
  h.advance(20);
  ASSERT_EQ(opened.rewards.size(), 1u);
  EXPECT_EQ(opened.rewards[0].reward, "sword_14");
  EXPECT_EQ(playerStats.getWeaponLevel("sword_14"), level + 1);
}

// Every card shows its day on its plate in letters of the font (not an empty text of
// a font that failed to load), in every language; the seventh card's paper turns grey
// while it waits and gets its colours back once it is ready.
TEST_F(DailyRewardsWindowTest, DayCaptionsDrawAndTheSeventhPaperGreysAndReturns) {
  std::vector<std::string> console;
  // The sink refers to the local vector, so it is taken off at the end of the test, before the
  // vector goes.
  engine::setConsoleSink([&](const std::string& l) { console.push_back(l); });
  startToGame();
  useRealWindow();
  for (const char* code : {"en", "ru", "ua"}) {
    SCOPED_TRACE(code);
    // Set before open(), because the captions get their text when the window is built.
    lang.setLanguage(code);
    setStored("daily_reward_time", 0);
    setStored("daily_reward_collected", 6);
    // Emptied for each language, so a font message found below belongs to this round.
    console.clear();
    auto* w = open();
    ASSERT_NE(w, nullptr);
    for (int d = 1; d <= 7; ++d) {
      auto* t = dynamic_cast<engine::BitmapText*>(w->findByName("dailyDay_" + std::to_string(d)));
      ASSERT_NE(t, nullptr) << d;
      EXPECT_EQ(t->text(), upperText(lang.getString("day")) + " " + std::to_string(d));
      EXPECT_NE(t->font(), nullptr);
      // A letter the font lacks would leave fewer glyphs than letters.
      EXPECT_EQ(t->glyphCodes().size(), layoutCheck::detail::letters(t->text()));
    }
    auto* paper = dynamic_cast<uiBasePaperBg*>(w->cards[6].bg.get());
    ASSERT_NE(paper, nullptr);
    // Day 7 is due, but its button is not active before the first tick, so the paper is still grey
    // here.
    for (auto* piece : paper->pieces()) EXPECT_EQ(piece->effect, engine::FillEffect::Grayscale);
    h.advance(1000);
    ASSERT_TRUE(w->cards[6].button->enabled);
    for (auto* piece : paper->pieces()) EXPECT_EQ(piece->effect, engine::FillEffect::None);
    for (const auto& l : console) EXPECT_EQ(l.find("font: cannot read"), std::string::npos) << l;
    // Closes the window so that the next language starts from a newly built one.
    tapObject(w->buttonClose.get());
    h.advance(20);
  }
  engine::setConsoleSink(nullptr);
}
