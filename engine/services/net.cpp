#include "engine/services/net.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <utility>

namespace engine {
namespace {

using Steady = std::chrono::steady_clock;

// Held at zero because poll() takes a negative time as no limit.
int msLeft(Steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool connectOne(const addrinfo& ai, Steady::time_point deadline) {
  // Non-blocking, so connect() returns at once and poll() can bound the wait.
  const int fd = ::socket(ai.ai_family, ai.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, ai.ai_protocol);
  if (fd < 0) return false;
  bool ok = false;
  if (::connect(fd, ai.ai_addr, ai.ai_addrlen) == 0) {
    ok = true;
  } else if (errno == EINPROGRESS) {
    pollfd p{fd, POLLOUT, 0};
    int r;
    do {
      // Worked out anew each round, so a signal does not restart the time-out.
      r = ::poll(&p, 1, msLeft(deadline));
    } while (r < 0 && errno == EINTR);
    if (r > 0) {
      int err = 0;
      socklen_t len = sizeof err;
      // Being writable only means the attempt has ended; SO_ERROR tells whether it succeeded.
      ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
    }
  }
  ::close(fd);
  return ok;
}

}  // namespace

bool probeConnection(const std::string& host, int port, int timeoutMs) {
  if (host.empty() || port <= 0 || port > 65535 || timeoutMs < 0) return false;
  // Interval clock for the time-out only; it never reaches the game's timing.
  const auto deadline = Steady::now() + std::chrono::milliseconds(timeoutMs);

  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV | AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0 || !found)
    return false;
  std::unique_ptr<addrinfo, decltype(&::freeaddrinfo)> list(found, ::freeaddrinfo);

  for (const addrinfo* ai = list.get(); ai; ai = ai->ai_next) {
    if (connectOne(*ai, deadline)) return true;
    // Checked after the attempt, so even a time-out of 0 tries the first address.
    if (msLeft(deadline) == 0) break;
  }
  return false;
}

namespace {
ConnectionProbe& installedProbe() {
  static ConnectionProbe p;
  return p;
}
}  // namespace

ConnectionProbe setConnectionProbe(ConnectionProbe probe) { return std::exchange(installedProbe(), std::move(probe)); }

bool connectionAvailable(const std::string& host, int port, int timeoutMs) {
  const ConnectionProbe& p = installedProbe();
  return p && p(host, port, timeoutMs);
}

}  // namespace engine
