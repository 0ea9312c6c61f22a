#include "engine/services/device.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/services/appName.h"

namespace engine {

void Device::configure(const CommandLine& cl) {
  simulator_ = cl.simulator;
  // An option that was not given leaves the stored value alone, unlike the simulator flag, which
  // is always overwritten.
  if (cl.safeArea) safeArea_ = *cl.safeArea;
  if (cl.screen) {
    screen_ = *cl.screen;
    fixedScreen_ = true;
  }
}

std::string Device::language() const {
  return localeLanguage(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

PixelSize Device::screenSize() const { return screen_; }

void Device::reportScreenSize(PixelSize pixels) {
  // A size without area is dropped, so the last usable one stays.
  if (fixedScreen_ || pixels.width <= 0 || pixels.height <= 0) return;
  screen_ = pixels;
}

Device& device() {
  static Device instance;
  return instance;
}

std::string localeLanguage(const char* lcAll, const char* lcMessages, const char* lang) {
  const char* chosen = nullptr;
  for (const char* v : {lcAll, lcMessages, lang}) {
    if (v && *v) {
      chosen = v;
      break;
    }
  }
  if (!chosen) return "en";
  // "uk_UA.UTF-8", "ru_RU@euro", "pt-BR": the letters before the first separator.
  std::string code;
  // "pt-BR" gives "pt"; "C.UTF-8" stops at the dot with one letter and fails the length test
  // below.
  for (const char* p = chosen; *p && *p != '_' && *p != '.' && *p != '@' && *p != '-'; ++p) {
    const char c = *p;
    if (c >= 'A' && c <= 'Z')
      code.push_back(static_cast<char>(c - 'A' + 'a'));
    else if (c >= 'a' && c <= 'z')
      code.push_back(c);
    else
      return "en";
  }
  if (code.size() < 2 || code.size() > 3) return "en";  // "C", "POSIX" and nonsense
  return code;
}

std::string defaultDocumentsDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid for this variable and must be ignored.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/" + appName();
  std::string home;
  if (const char* h = std::getenv("HOME"); h && *h) {
    home = h;
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
    home = pw->pw_dir;
  }
  if (home.empty()) return appName();  // no home at all: the working folder
  return home + "/.local/share/" + appName();
}

std::string defaultResourceDir() {
  // With an error code read_symlink does not throw; a failure falls back to "res" in the working
  // folder.
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || exe.empty()) return "res";
  return (exe.parent_path() / "res").string();
}

}  // namespace engine
