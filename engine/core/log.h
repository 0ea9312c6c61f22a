#pragma once
#include <functional>
#include <string>

#include "engine/services/console.h"

namespace engine {

// One console line (stderr); the display layer shares the services' console, so a
// test that captures the lines sees all of them.
inline void logLine(const std::string& line) { consoleLine(line); }
inline void setLogSink(std::function<void(const std::string&)> sink) { setConsoleSink(std::move(sink)); }

}  // namespace engine
