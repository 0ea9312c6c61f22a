// A headless run steps its clocks by hand, from the system's time of its start.
#include <cstdlib>

#include "engine/headless/headless.h"
#include "engine/services/clock.h"
#include "engineFixture.h"

using engine::Headless;
using engine::systemWallSeconds;

using HeadlessClockTest = EngineTest;

// An earlier run in the same process left the manual wall clock in the past or the
// future: the next run starts at the system's time all the same.
TEST_F(HeadlessClockTest, ANewRunStartsAtTheSystemsTimeWhateverAnEarlierRunLeft) {
  for (int64_t left : {int64_t(1'000'000'000), systemWallSeconds() + 400}) {
    {
      Headless earlier({.resetEngine = false});
      earlier.setWallSeconds(left);
      earlier.advance(1000);
    }
    ASSERT_TRUE(engine::clock().isManual());
    ASSERT_NE(engine::clock().wallSeconds(), systemWallSeconds());
    Headless next({.resetEngine = false});
    EXPECT_LE(std::abs(engine::clock().wallSeconds() - systemWallSeconds()), 1) << "left at " << left;
    const int64_t start = engine::clock().wallSeconds();
    next.advance(999);
    EXPECT_EQ(engine::clock().wallSeconds(), start) << "the run started on a whole second";
    next.advance(1);
    EXPECT_EQ(engine::clock().wallSeconds(), start + 1);
  }
}
