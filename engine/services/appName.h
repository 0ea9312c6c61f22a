#pragma once
#include <string>

namespace engine {

// The application's short name, given by it at start-up: the engine names its data
// folder and the headers of the files it writes after it, and knows no name of its own.
// Empty puts back the default, "app".
void setAppName(std::string name);
const std::string& appName();

}  // namespace engine
