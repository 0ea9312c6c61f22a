#pragma once
#include <functional>
#include <string>

namespace engine {

// Opens a web address in the system browser. The backend decides how (the window
// build asks SDL, the headless one only writes it down); without one it says so on
// the console and gives false.
using UrlOpener = std::function<bool(const std::string& url)>;
void setUrlOpener(UrlOpener opener);
bool openURL(const std::string& url);

}  // namespace engine
