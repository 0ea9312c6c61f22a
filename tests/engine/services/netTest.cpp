#include "engine/services/net.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/services/clock.h"
#include "loopbackServer.h"

namespace {

int64_t elapsedMs(int64_t start) { return engine::clock().millis() - start; }

TEST(Probe, OpensAListeningPort) {
  engine::clock().setManual(false);
  loopback::Socket server;
  ASSERT_GT(server.port, 0);
  ASSERT_TRUE(server.listen());
  EXPECT_TRUE(engine::probeConnection("127.0.0.1", server.port));
  EXPECT_TRUE(engine::probeConnection("127.0.0.1", server.port, 200));
}

TEST(Probe, ClosedPortAnswersFalseAtOnce) {
  engine::clock().setManual(false);
  const int port = loopback::closedPort();
  ASSERT_GT(port, 0);
  const int64_t start = engine::clock().millis();
  EXPECT_FALSE(engine::probeConnection("127.0.0.1", port));
  EXPECT_LT(elapsedMs(start), 500);
}

TEST(Probe, GivesUpAtTheTimeOut) {
  engine::clock().setManual(false);
  loopback::StalledServer stalled;
  const int64_t start = engine::clock().millis();
  const bool opened = engine::probeConnection("127.0.0.1", stalled.server.port, 300);
  const int64_t took = elapsedMs(start);
  if (opened) GTEST_SKIP() << "this kernel accepted past a full queue";
  EXPECT_GE(took, 250);
  EXPECT_LT(took, 1500);
}

TEST(Probe, NonsenseArgumentsAnswerFalse) {
  EXPECT_FALSE(engine::probeConnection("", 80));
  EXPECT_FALSE(engine::probeConnection("127.0.0.1", 0));
  // Cut to 16 bits, 70000 would become port 4464.
  EXPECT_FALSE(engine::probeConnection("127.0.0.1", 70000));
  EXPECT_FALSE(engine::probeConnection("127.0.0.1", -1));
}

// Without a backend nothing is probed: a peer that is there is not even asked.
TEST(ConnectionAvailable, AsksTheInstalledProbeAndNoOneElse) {
  loopback::Socket server;
  ASSERT_TRUE(server.listen());
  const engine::ConnectionProbe before = engine::setConnectionProbe(nullptr);
  EXPECT_FALSE(engine::connectionAvailable("127.0.0.1", server.port));

  std::string host;
  int port = 0, timeout = 0;
  engine::setConnectionProbe([&](const std::string& h, int p, int t) {
    host = h, port = p, timeout = t;
    return true;
  });
  EXPECT_TRUE(engine::connectionAvailable("127.0.0.1", 8080, 700));
  EXPECT_EQ(host, "127.0.0.1");
  EXPECT_EQ(port, 8080);
  EXPECT_EQ(timeout, 700);

  engine::setConnectionProbe(engine::probeConnection);
  EXPECT_TRUE(engine::connectionAvailable("127.0.0.1", server.port));
  EXPECT_FALSE(engine::connectionAvailable("127.0.0.1", loopback::closedPort()));
  engine::setConnectionProbe(before);
}

}  // namespace
