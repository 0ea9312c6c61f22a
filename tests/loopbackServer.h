#pragma once
// Peers for connection tests, all on 127.0.0.1: no test reaches past this machine.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

#include "engine/services/net.h"

namespace loopback {

// A TCP socket bound to a free port. Listening, it is the peer a probe finds; closed,
// its port is one nothing listens on, which refuses at once.
struct Socket {
  int fd = -1;
  int port = 0;
  Socket() {
    fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in a = address(0);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) return;
    sockaddr_in bound{};
    socklen_t len = sizeof bound;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &len);
    port = ntohs(bound.sin_port);
  }
  ~Socket() { close(); }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;
  bool listen(int backlog = 4) { return ::listen(fd, backlog) == 0; }
  void close() {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
  static sockaddr_in address(int port) {
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(static_cast<uint16_t>(port));
    return a;
  }
};

// A port nothing listens on: bound for a moment, then let go.
inline int closedPort() {
  Socket gone;
  return gone.port;
}

// A listener that never accepts and whose queue is full, so a further handshake stalls
// as with a peer that does not answer (some kernels accept one more anyway).
struct StalledServer {
  Socket server;
  std::vector<Socket> fillers = std::vector<Socket>(4);
  StalledServer() {
    server.listen(0);
    const sockaddr_in a = Socket::address(server.port);
    for (auto& f : fillers) {
      ::fcntl(f.fd, F_SETFL, O_NONBLOCK);
      ::connect(f.fd, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    }
  }
};

// The probe of the window build, for as long as this lives: connectionAvailable then
// really connects (to the peers above, nowhere else).
struct RealProbe {
  engine::ConnectionProbe before;
  RealProbe() : before(engine::setConnectionProbe(engine::probeConnection)) {}
  ~RealProbe() { engine::setConnectionProbe(std::move(before)); }
};

}  // namespace loopback
