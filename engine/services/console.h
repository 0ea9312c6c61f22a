#pragma once
#include <functional>
#include <string>

namespace engine {

// One console line (stderr) from the services that sit below the display layer.
// Tests may redirect the lines to check them.
void consoleLine(const std::string& line);
void setConsoleSink(std::function<void(const std::string&)> sink);  // empty restores stderr

}  // namespace engine
