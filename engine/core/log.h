#pragma once
#include <functional>
#include <string>

namespace engine {

// One console line (stderr). Tests may redirect the lines to check them.
void logLine(const std::string& line);
void setLogSink(std::function<void(const std::string&)> sink);  // empty restores stderr

}  // namespace engine
