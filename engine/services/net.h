#pragma once
#include <functional>
#include <string>

namespace engine {

// Opens a TCP connection to host:port and closes it at once: true when it opened
// within timeoutMs. Blocks for up to that long (plus the system's name lookup when
// host is a name rather than an address).
bool probeConnection(const std::string& host, int port, int timeoutMs = 1000);

// Whether the game may count on a connection. The backend decides how to tell: the
// window build probes (probeConnection), the headless one answers from its setting and
// never touches the network. With no backend the answer is no.
using ConnectionProbe = std::function<bool(const std::string& host, int port, int timeoutMs)>;
ConnectionProbe setConnectionProbe(ConnectionProbe probe);  // gives back the one it replaces
bool connectionAvailable(const std::string& host, int port, int timeoutMs = 1000);

}  // namespace engine
