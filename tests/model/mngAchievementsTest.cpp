#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "libs/lang.h"
#include "model/storeFixture.h"
#include "src/model/mngAchievements.h"
#include "src/model/modelEvents.h"

namespace {

class Achievements : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    mngAchievements = MngAchievements();
    mngAchievements.init();
    banners = modelEvents::achievementLevelReached.connect([this](const AchievementPopupInfo& info) { shown.push_back(info); });
  }
  const AchievementRecord& rec(const char* id) { return *mngAchievements.getAchievementInfo(id); }
  std::vector<AchievementPopupInfo> shown;
  SignalConnection banners;
};

TEST_F(Achievements, NewGameStartsAtLevelOne) {
  ASSERT_EQ(mngAchievements.achievements.size(), 11u);
  for (auto id : MngAchievements::ids) {
    const AchievementRecord* a = mngAchievements.getAchievementInfo(id);
    ASSERT_NE(a, nullptr) << id;
    EXPECT_EQ(a->currentLevel, 1);
    EXPECT_EQ(a->currentProgress, 0);
    EXPECT_FALSE(a->isCompleted);
    EXPECT_EQ(a->target.size(), a->reward.size()) << id;
    EXPECT_EQ(a->title, lang.getString("achievements_titles_" + std::string(id)));
    EXPECT_EQ(a->description, lang.getString("achievements_descriptions_" + std::string(id)));
  }
  EXPECT_EQ(mngAchievements.getTotalPoints(), 0);
  EXPECT_EQ(mngAchievements.getAllRewards(), 87);
  EXPECT_EQ(mngAchievements.getAchievementInfo("no_such"), nullptr);
}

TEST_F(Achievements, SumReachesLevelWithBannerThenCountsAgain) {
  for (int i = 0; i < 99; ++i) mngAchievements.addProgress("monster_hunter", 1);
  EXPECT_TRUE(shown.empty());
  mngAchievements.addProgress("monster_hunter", 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].name, rec("monster_hunter").title + " I");
  EXPECT_EQ(shown[0].iconPath, "img/ach_icon_1.png");
  EXPECT_FALSE(shown[0].title.has_value());
  EXPECT_EQ(rec("monster_hunter").currentLevel, 2);
  EXPECT_EQ(rec("monster_hunter").currentProgress, 0);
  mngAchievements.addProgress("monster_hunter", 1);
  EXPECT_EQ(rec("monster_hunter").currentProgress, 1);
  EXPECT_EQ(mngAchievements.getTotalPoints(), 1);
}

TEST_F(Achievements, OneLevelPerReportAndTheOvershootIsLost) {
  // A report raises the level by one at most and the sum restarts at zero. Of the 600, the 575
  // beyond the first target are dropped, so level 2 still needs its full 500, given below as 499
  // and 1.
  mngAchievements.addProgress("boss_hunter", 600);  // past levels 1 (25) and 2 (500)
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(rec("boss_hunter").currentLevel, 2);
  EXPECT_EQ(rec("boss_hunter").currentProgress, 0);
  mngAchievements.addProgress("boss_hunter", 499);
  EXPECT_EQ(shown.size(), 1u);
  mngAchievements.addProgress("boss_hunter", 1);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].name, rec("boss_hunter").title + " II");
  EXPECT_EQ(shown[1].iconPath, "img/ach_icon_2.png");
}

TEST_F(Achievements, MaxKeepsTheRecord) {
  for (double zone : {58, 59}) mngAchievements.addProgress("max_zone", zone);
  EXPECT_EQ(rec("max_zone").currentProgress, 59);
  mngAchievements.addProgress("max_zone", 30);  // lower than the record
  EXPECT_EQ(rec("max_zone").currentProgress, 59);
  mngAchievements.addProgress("max_zone", 60);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(rec("max_zone").currentLevel, 2);
  // For a maximum, the record after a level-up is again the reported value itself: 61 is stored as
  // 61 and not as 1 above the old target.
  mngAchievements.addProgress("max_zone", 61);
  EXPECT_EQ(rec("max_zone").currentProgress, 61);
  EXPECT_EQ(rec("max_zone").currentLevel, 2);
}

TEST_F(Achievements, MaxRecordPastTheNextTargetWaitsForTheNextReport) {
  mngAchievements.addProgress("spec_levels", 160);  // passes 25 and 150
  EXPECT_EQ(rec("spec_levels").currentLevel, 2);
  EXPECT_EQ(shown.size(), 1u);
  // Repeating the same value is enough for the second level, because 160 is compared anew with the
  // next target, 150.
  mngAchievements.addProgress("spec_levels", 160);
  EXPECT_EQ(rec("spec_levels").currentLevel, 3);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].name, rec("spec_levels").title + " II");
}

TEST_F(Achievements, CompletionCountsEveryLevelAndStopsReports) {
  // Each report is enough for the target current at that moment. After the last one currentLevel
  // stays at 3, the final level, and isCompleted is what tells "finished" from "working on level
  // 3".
  for (double n : {25, 500, 3000}) mngAchievements.addProgress("boss_hunter", n);
  EXPECT_TRUE(rec("boss_hunter").isCompleted);
  EXPECT_EQ(rec("boss_hunter").currentLevel, 3);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[2].name, rec("boss_hunter").title + " III");
  EXPECT_EQ(shown[2].iconPath, "img/ach_icon_3.png");
  EXPECT_EQ(mngAchievements.getTotalPoints(), 6);

  // Remembered so that the check holds whatever value a completed achievement keeps as its
  // progress.
  const double before = rec("boss_hunter").currentProgress;
  mngAchievements.addProgress("boss_hunter", 100000);
  EXPECT_EQ(shown.size(), 3u);
  EXPECT_EQ(rec("boss_hunter").currentProgress, before);
  EXPECT_EQ(mngAchievements.getTotalPoints(), 6);
}

TEST_F(Achievements, UnknownIdIsIgnored) {
  mngAchievements.addProgress("dragon_slayer", 1e9);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(mngAchievements.getTotalPoints(), 0);
}

TEST_F(Achievements, InitReadsStoredTriples) {
  auto& st = engine::store();
  // The stored order is progress, level, completed.
  st.set("pldat_ach.json", "monster_hunter", engine::Json::array({42, 3, false}));
  st.set("pldat_ach.json", "world_runner", engine::Json::array({7, 4, true}));
  // Each field is judged separately: text is no number, so progress is 0; 99 is out of range, so
  // the level is 1; "yes" is no boolean, so it counts as not completed.
  st.set("pldat_ach.json", "play_time", engine::Json::array({"x", 99, "yes"}));  // damaged
  // An infinite progress falls back to 0, but the valid level 2 beside it is kept.
  st.set("pldat_ach.json", "chest_opener", engine::Json::array({std::numeric_limits<double>::infinity(), 2, false}));
  st.set("pldat_ach.json", "quest_master", "not a list");
  mngAchievements.init();

  EXPECT_EQ(rec("monster_hunter").currentProgress, 42);
  EXPECT_EQ(rec("monster_hunter").currentLevel, 3);
  EXPECT_TRUE(rec("world_runner").isCompleted);
  EXPECT_EQ(rec("play_time").currentProgress, 0);
  EXPECT_EQ(rec("play_time").currentLevel, 1);  // beyond its four levels: the default
  EXPECT_FALSE(rec("play_time").isCompleted);
  EXPECT_EQ(rec("chest_opener").currentProgress, 0);
  EXPECT_EQ(rec("chest_opener").currentLevel, 2);
  EXPECT_EQ(rec("quest_master").currentLevel, 1);
  // monster_hunter levels 1+2 (1+1), world_runner all (1+2+3+3), chest_opener 1.
  EXPECT_EQ(mngAchievements.getTotalPoints(), 2 + 9 + 1);
}

}  // namespace
