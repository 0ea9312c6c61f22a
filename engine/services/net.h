#pragma once
#include <string>

namespace engine {

// Opens a TCP connection to host:port and closes it at once: true when it opened
// within timeoutMs. Blocks for up to that long (plus the system's name lookup when
// host is a name rather than an address).
bool probeConnection(const std::string& host, int port, int timeoutMs = 1000);

}  // namespace engine
