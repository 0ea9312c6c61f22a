#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SafeAreaInsets {
  double top = 0, left = 0, bottom = 0, right = 0;
  bool operator==(const SafeAreaInsets&) const = default;
};

struct PixelSize {
  int width = 0, height = 0;
  bool operator==(const PixelSize&) const = default;
};

// The desktop build's options. Anything it does not know is reported on the console
// (one line each) and otherwise ignored, so a stray option never stops the game.
struct CommandLine {
  std::optional<std::string> dataDir;       // --data-dir DIR
  std::optional<std::string> resourceDir;   // --resources DIR
  bool simulator = false;                   // --simulator
  std::optional<SafeAreaInsets> safeArea;   // --safe-area T,L,B,R
  std::optional<PixelSize> screen;          // --screen WxH
  bool headless = false;                    // --headless
  std::optional<std::string> script;        // --script FILE
  std::vector<std::string> ignored;         // what was reported and skipped
};

// args excludes the program name. "--opt value" and "--opt=value" both work.
CommandLine parseCommandLine(const std::vector<std::string>& args);
CommandLine parseCommandLine(int argc, const char* const* argv);  // skips argv[0]

}  // namespace engine
