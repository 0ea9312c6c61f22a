// Entry of the desktop build: the window, or the headless runner with a script.
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/contentArea.h"
#include "engine/core/events.h"
#include "engine/core/images.h"
#include "engine/headless/headless.h"
#include "engine/headless/scriptRunner.h"
#include "engine/sdl/window.h"
#include "engine/services/appName.h"
#include "engine/services/commandLine.h"
#include "engine/services/device.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "scene/gameEntry.h"
#include "src/model/persist.h"

namespace {

constexpr const char* kHelp =
    "tapsmith [options]\n"
    "  --headless            run without a window (needs --script)\n"
    "  --script FILE         play a script of wait/tap/drag/shot/key/suspend/resume/quit lines\n"
    "  --data-dir DIR        where the save files live (headless: a fresh temporary folder)\n"
    "  --resources DIR       the built resource folder\n"
    "  --simulator           behave as the development simulator\n"
    "  --screen WxH          screen size in pixels\n"
    "  --safe-area T,L,B,R   safe-area insets in points\n"
    "  --seed N              seed of the random generator\n"
    "  --help                this text\n";

std::string headlessDataDir() {
  // mkdtemp overwrites the six X characters in place with a unique ending, so each run gets an
  // empty folder. If that fails, a fixed name is returned, which dataDirProblem then creates or
  // reports.
  std::string dir = (std::filesystem::temp_directory_path() / "tapsmith-headless-XXXXXX").string();
  if (!::mkdtemp(dir.data())) return (std::filesystem::temp_directory_path() / "tapsmith-headless").string();
  return dir;
}

// --seed and --help belong to the game alone; the rest goes to the engine's parser.
struct GameArgs {
  EntryOptions entry;
  bool help = false;
  // Set when a seed could not be read; main then exits with status 2.
  bool bad = false;
  std::vector<std::string> rest;
};

// Takes the seed both as two arguments and as --seed=N. The separate form consumes the next
// argument whatever it is; at the end of the line v stays empty and is rejected below. A later
// seed replaces an earlier one.
GameArgs splitArgs(int argc, char** argv) {
  GameArgs g;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      g.help = true;
    } else if (a == "--seed" || a.rfind("--seed=", 0) == 0) {
      std::string v;
      if (a == "--seed") {
        if (i + 1 < argc) v = argv[++i];
      } else {
        v = a.substr(7);
      }
      // strtoull would take "-1" as the largest number and clamp an overflow silently.
      char* end = nullptr;
      // strtoull sets errno on overflow but does not clear it on success, so an old value would
      // look like a failure.
      errno = 0;
      const unsigned long long n = std::strtoull(v.c_str(), &end, 10);
      // The first character must be a digit, which rules out signs and leading spaces; *end rules
      // out trailing text such as 12x; ERANGE rules out 18446744073709551616, one above the
      // largest value.
      if (v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) || !end || *end || errno == ERANGE) {
        std::fprintf(stderr, "--seed wants a whole number, got \"%s\"\n", v.c_str());
        g.bad = true;
      } else {
        g.entry.seed = n;
      }
    } else {
      g.rest.push_back(a);
    }
  }
  return g;
}

// Why the save files cannot live in `dir` (made when missing), or nothing when they can.
std::optional<std::string> dataDirProblem(const std::string& dir) {
  // When a failed makeDir leaves errno at 0, ENOTDIR stands in, so the message still has a reason.
  if (!engine::Files::makeDir(dir)) return std::string(std::strerror(errno ? errno : ENOTDIR));
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return std::string("it is not a folder");
  // Creating files in a folder needs both write and search permission on it.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return std::string(std::strerror(errno));
  return std::nullopt;
}

void setUpSafeArea() {
  const auto insets = engine::device().safeArea();
  engine::contentArea().safe = {float(insets.top), float(insets.left), float(insets.bottom), float(insets.right)};
}

}  // namespace

int main(int argc, char** argv) {
  GameArgs args = splitArgs(argc, argv);
  if (args.help) {
    std::fputs(kHelp, stdout);
    return 0;
  }
  if (args.bad) return 2;
  engine::setAppName("tapsmith");  // the data folder, the store's journal
  engine::CommandLine cl = engine::parseCommandLine(args.rest);
  engine::device().configure(cl);
  std::string res = cl.resourceDir.value_or(engine::defaultResourceDir());
  engine::files().setResourceDir(res);
  engine::setResourceDir(res);
  // Without --data-dir a headless run gets a folder of its own; with one, its times
  // are put back on the real clock when it ends (putSavesOnRealClock).
  const std::string data = cl.dataDir ? *cl.dataDir
                           : cl.headless ? headlessDataDir()
                                         : engine::defaultDocumentsDir();
  // A folder that saves cannot go to would play a game that keeps nothing.
  if (const auto problem = dataDirProblem(data)) {
    std::fprintf(stderr, "tapsmith: the data folder \"%s\" cannot hold the saves: %s\n", data.c_str(),
                 problem->c_str());
    return 2;
  }
  engine::files().setDocumentsDir(data);
  persist::openFolder(data);
  engine::Platform& p = engine::platform();
  p.iOS = engine::device().isIOS();
  p.android = engine::device().isAndroid();
  p.desktop = engine::device().isDesktop();
  p.simulator = engine::device().isSimulator();

  if (cl.headless) {
    engine::PixelSize screen = engine::device().screenSize();
    engine::Headless headless({.width = screen.width, .height = screen.height});
    setUpSafeArea();
    // Read before the start: the script's leading settings (network on) reach the
    // start's connection probe.
    engine::ScriptRunner runner(headless);
    const bool readable = !cl.script || runner.readFile(*cl.script);
    startGame(args.entry);
    if (!cl.script) return 0;
    const storedTimes::Values timesAtStart = storedTimes::read();
    const bool ok = readable && runner.play().ok;
    putSavesOnRealClock(timesAtStart);
    return ok ? 0 : 1;
  }
  engine::WindowOptions window;
  window.title = "Tapsmith";
  if (engine::device().screenFixed()) {
    window.screenWidth = engine::device().screenSize().width;
    window.screenHeight = engine::device().screenSize().height;
  }
  const EntryOptions entry = args.entry;
  return engine::runWindow(window, [entry] {
    const auto& c = engine::contentArea();
    engine::device().reportScreenSize({c.pixelWidth, c.pixelHeight});
    setUpSafeArea();
    startGame(entry);
  });
}
