#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "libs/deltaTime.h"
#include "libs/quenlith.h"
#include "loopbackServer.h"
#include "testOutput.h"

namespace {

// The suffix is chosen before rounding to two decimals: 999999 is divided once to 999.999 and
// prints as 1000.00K, not 1.00M. A whole result such as 1000 / 1000 drops its decimals, -1500 is
// not shortened, and a missing amount prints as 1.
TEST(ConvertNumber, Table) {
  struct Case {
    std::optional<double> amount;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},           {1, "1"},
      {999, "999"},       {1000, "1K"},
      {1500, "1.50K"},    {12.5, "12.50"},
      {999999, "1000.00K"}, {1234567, "1.23M"},
      {-1500, "-1500"},   {std::nullopt, "1"},
      {-0.0, "0"},        {-2.5, "-2.50"},
      {1e9, "1B"},        {2.5e12, "2.50T"},
      {1.5e60, "1.50SX"}, {2.5e63, "2500SX"},  // the last suffix stops the division
      {3.5e66, "3500000.00SX"},
  };
  // An empty amount shows as -999 in the failure message, a number no row uses.
  for (const auto& c : cases)
    EXPECT_EQ(convertNumber(c.amount), c.text) << (c.amount ? *c.amount : -999);
}

// Seconds are rounded before they are split, so 59.6 becomes 60 and carries into the minutes. Mode
// 1 leaves out the hours, 3725 giving 02:05, yet a zero result still takes the long form. Mode 7
// and a call without a mode read like mode 2.
TEST(GetTime, BothModes) {
  struct Case {
    double seconds;
    int mode;
    const char* text;
  };
  const Case cases[] = {
      {0.4, 1, "00:00:00"},   {0.4, 2, "00:00:00"}, {0.5, 1, "00:01"},      {0.5, 2, "00:00:01"},
      {3725, 1, "02:05"},     {3725, 2, "01:02:05"}, {3725, 7, "01:02:05"},  {360000, 2, "100:00:00"},
      {0, 1, "00:00:00"},     {-30, 2, "00:00:00"}, {59.6, 2, "00:01:00"},  {NAN, 2, "00:00:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(getTime(c.seconds, c.mode), c.text) << c.seconds << " mode " << c.mode;
  EXPECT_EQ(getTime(3725), "01:02:05");
}

// floor(1 + 2u + 0.5) is 1 for u below 0.25, 2 up to 0.75 and 3 from there on, so each end gets
// half the share of the middle.
TEST(MRandom, EndsAreHalfAsLikely) {
  seedRandom(12345);
  std::map<double, int> counts;
  const int n = 200000;
  for (int i = 0; i < n; ++i) counts[mRandom(1, 3)]++;
  // Exactly three keys are expected before the lookups below, since operator[] would add a missing
  // key.
  ASSERT_EQ(counts.size(), 3u);
  EXPECT_NEAR(counts[1] / double(n), 0.25, 0.01);
  EXPECT_NEAR(counts[2] / double(n), 0.50, 0.01);
  EXPECT_NEAR(counts[3] / double(n), 0.25, 0.01);
}

TEST(MRandom, SameEndsAndFractionalUpperEnd) {
  seedRandom(7);
  for (int i = 0; i < 1000; ++i) EXPECT_EQ(mRandom(1, 1), 1);
  // 1 to 2.4: floor(1 + 1.4u + 0.5) is 1 for u < 5/14, else 2; never 3.
  int ones = 0;
  const int n = 100000;
  for (int i = 0; i < n; ++i) {
    const double r = mRandom(1, 2.4);
    ASSERT_TRUE(r == 1 || r == 2) << r;
    ones += r == 1;
  }
  // The standard deviation of this share is about 0.0015, so a tolerance of 0.01 leaves wide room.
  EXPECT_NEAR(ones / double(n), 5.0 / 14.0, 0.01);
}

TEST(MRandom, SeedMakesRollsRepeatable) {
  seedRandom(99);
  std::vector<double> a;
  for (int i = 0; i < 20; ++i) a.push_back(mRandom(1, 1000));
  seedRandom(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(mRandom(1, 1000), a[i]);
  for (int i = 0; i < 10000; ++i) {
    const double u = randomUniform();
    ASSERT_GE(u, 0.0);
    ASSERT_LT(u, 1.0);
  }
}

TEST(Round2, RoundsDown) {
  EXPECT_DOUBLE_EQ(round2(1.239, 2), 1.23);
  EXPECT_DOUBLE_EQ(round2(2.999, 2), 2.99);
  EXPECT_EQ(round2(-1.5), -2);
  EXPECT_EQ(round2(7.99), 7);
}

// The ratio is held to 0.001 through 1, and 0 of 0 must give the lower end instead of NaN.
TEST(ProgressBarScale, HeldBetweenTinyAndFull) {
  EXPECT_DOUBLE_EQ(getProgressBarScale(0, 10), 0.001);
  EXPECT_DOUBLE_EQ(getProgressBarScale(15, 10), 1);
  EXPECT_DOUBLE_EQ(getProgressBarScale(5, 10), 0.5);
  EXPECT_DOUBLE_EQ(getProgressBarScale(0, 0), 0.001);
}

TEST(FormatNumberWithSpaces, Groups) {
  EXPECT_EQ(formatNumberWithSpaces(999), "999");
  EXPECT_EQ(formatNumberWithSpaces(1000), "1 000");
  EXPECT_EQ(formatNumberWithSpaces(123456), "123 456");
  EXPECT_EQ(formatNumberWithSpaces(1234567), "1 234 567");
  EXPECT_EQ(formatNumberWithSpaces(0), "0");
}

TEST(ToRoman, Numerals) {
  const std::pair<int, const char*> cases[] = {{1, "I"},   {4, "IV"},       {5, "V"},
                                               {14, "XIV"}, {1994, "MCMXCIV"}, {0, ""}, {-3, ""}};
  for (const auto& [n, text] : cases) EXPECT_EQ(toRoman(n), text) << n;
}

TEST(Lists, RemoveDuplicatesKeepsFirst) {
  const std::vector<std::string> in = {"a", "b", "a", "c", "b"};
  EXPECT_EQ(removeDuplicates(in), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(Geometry, DistanceBetween) {
  struct P {
    double x, y;
  };
  // The differences are 3 and 4, so the distance is 5. P is local to the test, so the function has
  // to work on x and y of whatever type it gets.
  EXPECT_DOUBLE_EQ(distanceBetween(P{1, 2}, P{4, 6}), 5);
}

class ConsoleCapture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
  }
  // The sink holds this fixture's pointer, so it must go before the fixture is destroyed.
  void TearDown() override { engine::setConsoleSink({}); }
  std::vector<std::string> lines;
};

TEST_F(ConsoleCapture, DecodeJsonReadsAndReportsFailures) {
  const auto dir = testOutput::scratchRoot() / "tapsmith_decode_test";
  std::filesystem::create_directories(dir / "data");
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // decoded.
  std::ofstream(dir / "data/good.json") << R"({"a": [1, 2], "b": "x"})";
  std::ofstream(dir / "data/bad.json") << R"({"a": })";
  std::ofstream(dir / "data/huge.json") << R"({"a": 1e999})";
  const std::string oldRes = engine::files().resourceDir();
  engine::files().setResourceDir(dir.string());

  const auto good = decodeJSON("data/good.json");
  ASSERT_TRUE(good);
  EXPECT_EQ((*good)["a"][1], 2);
  EXPECT_TRUE(lines.empty());

  EXPECT_FALSE(decodeJSON("data/bad.json"));
  ASSERT_EQ(lines.size(), 1u);
  // rfind with position 0 matches only at the start, which makes this a prefix test.
  EXPECT_EQ(lines[0].rfind("Decode failed at ", 0), 0u) << lines[0];
  EXPECT_EQ(lines[0].find("[json.exception"), std::string::npos) << lines[0];

  EXPECT_FALSE(decodeJSON("data/none.json"));
  EXPECT_EQ(lines.size(), 2u);

  // A number too large for a double is a bad file too, not an abort.
  EXPECT_FALSE(decodeJSON("data/huge.json"));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2].rfind("Decode failed at ", 0), 0u) << lines[2];
  engine::files().setResourceDir(oldRes);
  std::filesystem::remove_all(dir);
}

TEST_F(ConsoleCapture, RPrintStopsAtItemLimit) {
  engine::Json small = {{"k", 1}, {"t", {{"inner", "v"}}}};
  rPrint(small);
  bool sawInner = false;
  for (const auto& l : lines) sawInner |= l.find("[inner] => \"v\"") != std::string::npos;
  EXPECT_TRUE(sawInner);
  for (const auto& l : lines) EXPECT_NE(l, "ERROR: Item limit reached.");

  // Drops the output of the small object, so the count below covers the big array alone.
  lines.clear();
  engine::Json big = engine::Json::array();
  for (int i = 0; i < 150; ++i) big.push_back(i);
  rPrint(big);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "ERROR: Item limit reached.");
  int items = 0;
  for (const auto& l : lines) items += l.find(" => ") != std::string::npos;
  EXPECT_EQ(items, 100);
}

// With the desktop's probe: a peer that answers is a connection; a port nothing listens
// on is refused at once; a peer that never answers runs into the time-out of about a second.
TEST(NetworkProbe, UnreachableAnswersFalseWithinAboutASecond) {
  const loopback::RealProbe probe;
  loopback::Socket server;
  ASSERT_TRUE(server.listen());
  EXPECT_TRUE(networkConnection("127.0.0.1", server.port));
  EXPECT_FALSE(networkConnection("127.0.0.1", loopback::closedPort()));

  loopback::StalledServer stalled;
  const auto t0 = std::chrono::steady_clock::now();
  const bool opened = networkConnection("127.0.0.1", stalled.server.port);
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  if (opened) GTEST_SKIP() << "this kernel accepted past a full queue";
  EXPECT_GE(ms, 900);
  EXPECT_LE(ms, 1500);
}

// Each reading returns the milliseconds since the one before, with no upper cap on a long pause,
// and a second reading without an advance gives 0.
TEST(DeltaTime, FirstReadingIsZeroThenPauseComesBackWhole) {
  engine::clock().setManual(true);
  DeltaTime dt;
  EXPECT_EQ(dt.getTime(), 0);
  engine::clock().advance(16);
  EXPECT_EQ(dt.getTime(), 16);
  engine::clock().advance(5000);
  EXPECT_EQ(dt.getTime(), 5000);
  EXPECT_EQ(dt.getTime(), 0);
  engine::clock().setManual(false);
}

}  // namespace
