#include <gtest/gtest.h>

#include "persistFixture.h"
#include "src/model/dailyKeys.h"
#include "src/model/saveDefaults.h"

namespace {

using DailyKeysTest = SaveFolderTest;

// The quest file keeps a whole claim time a whole number, as saves always wrote it,
// and the day's count and time reach the file with one write request.
TEST_F(DailyKeysTest, AClaimedDayIsStoredAsTheFileHoldsIt) {
  dailyKeys::storeDay(static_cast<double>(kStartWall) + 86400, 3);
  const auto t = engine::store().get(saveFile::quests, "daily_reward_time");
  ASSERT_TRUE(t);
  EXPECT_TRUE(t->is_number_integer()) << *t;
  EXPECT_EQ(dailyKeys::time(), static_cast<double>(kStartWall) + 86400);
  EXPECT_EQ(dailyKeys::collected(), 3);
  EXPECT_TRUE(engine::store().hasPendingWrites());

  dailyKeys::storeDay(1.5, 0);
  EXPECT_TRUE(engine::store().get(saveFile::quests, "daily_reward_time")->is_number_float());
  EXPECT_EQ(dailyKeys::time(), 1.5);
  EXPECT_EQ(dailyKeys::collected(), 0);

  dailyKeys::storeList(saveDefaults::dailyRewardList());
  EXPECT_EQ(dailyKeys::list(), saveDefaults::dailyRewardList());
}

}  // namespace
