#pragma once
#include <string>

#include "engine/services/commandLine.h"

namespace engine {

// What the game may ask about the machine it runs on. The desktop is a device that
// is neither iOS nor Android; the command line can pose as the development simulator
// and fix the safe area and screen size for tests.
class Device {
 public:
  // Takes --simulator, --safe-area and --screen from the command line.
  void configure(const CommandLine& cl);

  // Language code of the user's locale ("en", "ru", "uk", ...), lowercase; "en" when
  // the locale names none (unset, "C", "POSIX").
  std::string language() const;

  bool isIOS() const { return false; }
  bool isAndroid() const { return false; }
  bool isDesktop() const { return true; }
  const char* platformName() const { return "desktop"; }

  bool isSimulator() const { return simulator_; }
  void setSimulator(bool on) { simulator_ = on; }

  // Zero on the desktop unless the command line gives them.
  SafeAreaInsets safeArea() const { return safeArea_; }

  // Screen size in pixels: the one the command line fixed, else the one the display
  // reported, else the default window's size.
  static constexpr PixelSize kDefaultScreen{414, 896};
  PixelSize screenSize() const;
  void reportScreenSize(PixelSize pixels);  // from the display backend; ignored when fixed
  bool screenFixed() const { return fixedScreen_; }

  // A desktop never dims on its own while a window is in front; kept for the game's call.
  void setKeepAwake(bool on) { keepAwake_ = on; }
  bool keepAwake() const { return keepAwake_; }

 private:
  bool simulator_ = false;
  SafeAreaInsets safeArea_;
  PixelSize screen_ = kDefaultScreen;
  bool fixedScreen_ = false;
  bool keepAwake_ = false;
};

Device& device();

// The locale rule on its own: the first non-empty of LC_ALL, LC_MESSAGES, LANG.
// Null pointers count as unset.
std::string localeLanguage(const char* lcAll, const char* lcMessages, const char* lang);

// Desktop folders: $XDG_DATA_HOME/<appName> (when absolute), else ~/.local/share/<appName>;
// the folder "res" beside the running executable.
std::string defaultDocumentsDir();
std::string defaultResourceDir();

}  // namespace engine
