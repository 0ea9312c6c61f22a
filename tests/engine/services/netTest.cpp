/*
 * Checks engine::probeConnection against real loopback sockets: a listening port, one just closed,
 * one whose accept queue is full, and arguments that name no usable address. LoopbackSocket has
 * the kernel pick a free port, so no number is fixed in advance. The timed tests measure with the
 * engine clock, which therefore has to be out of manual mode first.
 */
#include "engine/services/net.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "engine/services/clock.h"

namespace {

// A TCP socket bound to an ephemeral port on 127.0.0.1.
struct LoopbackSocket {
  int fd = -1;
  int port = 0;
  LoopbackSocket() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A failed bind leaves port at 0, which the tests can check for.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
    port = ntohs(a.sin_port);
  }
  ~LoopbackSocket() { close(); }
  void close() {
    if (fd >= 0) ::close(fd);
    // Resetting fd keeps the destructor from closing the same number again after an explicit
    // close().
    fd = -1;
  }
};

int64_t elapsedMs(int64_t start) { return engine::clock().millis() - start; }

TEST(Probe, OpensAListeningPort) {
  engine::clock().setManual(false);
  LoopbackSocket server;
  ASSERT_GT(server.port, 0);
  ASSERT_EQ(::listen(server.fd, 4), 0);
  EXPECT_TRUE(engine::probeConnection("127.0.0.1", server.port));
  EXPECT_TRUE(engine::probeConnection("127.0.0.1", server.port, 200));
}

TEST(Probe, ClosedPortAnswersFalseAtOnce) {
  engine::clock().setManual(false);
  LoopbackSocket gone;
  const int port = gone.port;
  ASSERT_GT(port, 0);
  gone.close();
  const int64_t start = engine::clock().millis();
  EXPECT_FALSE(engine::probeConnection("127.0.0.1", port));
  EXPECT_LT(elapsedMs(start), 500);
}

TEST(Probe, GivesUpAtTheTimeOut) {
  engine::clock().setManual(false);
  // A listener that never accepts and whose queue is full: further handshakes stall.
  LoopbackSocket server;
  ASSERT_EQ(::listen(server.fd, 0), 0);
  // Built in place at full size: a copied LoopbackSocket would close its twin's descriptor.
  std::vector<LoopbackSocket> fillers(4);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a.sin_port = htons(static_cast<uint16_t>(server.port));
  // Non-blocking, so a connect that stalls on the full queue doesn't hold up this loop.
  for (auto& f : fillers) {
    ::fcntl(f.fd, F_SETFL, O_NONBLOCK);
    ::connect(f.fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  }
  const int64_t start = engine::clock().millis();
  const bool opened = engine::probeConnection("127.0.0.1", server.port, 300);
  const int64_t took = elapsedMs(start);
  if (opened) GTEST_SKIP() << "this kernel accepted past a full queue";
  // 50 ms of slack below the 300 ms limit.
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

}  // namespace
