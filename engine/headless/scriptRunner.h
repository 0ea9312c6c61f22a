#pragma once
#include <string>
#include <vector>

#include "engine/headless/headless.h"

namespace engine {

struct ScriptResult {
  bool ok = true;                   // every line ran
  bool quit = false;                // stopped at a `quit`
  std::vector<std::string> errors;  // "line N: ..." for each bad line
  int shots = 0;                    // screenshots written
};

// Plays a script of lines against the headless backend:
//   wait MS | tap X Y | tap NAME | tapif NAME | drag X1 Y1 X2 Y2 MS | shot FILE.png
//   key back | suspend | resume | quit | network on|off
// Blank lines and lines starting with # are skipped. A bad line says so on the
// console with its number and the script goes on. The end of the script, like
// `quit`, sends applicationExit.
// `network` sets what the connection probe answers. The settings at the head of the
// script take effect as it is read, so a game started between read and play (which
// probes once, as it starts) hears them; later ones when they are reached.
class ScriptRunner {
 public:
  explicit ScriptRunner(Headless& headless) : h_(headless) {}
  ScriptResult runText(const std::string& text);
  ScriptResult runFile(const std::string& path);

  // The two halves of a run: read (applying the leading settings), then play.
  bool readFile(const std::string& path);  // false when it cannot be read
  void readText(const std::string& text);
  ScriptResult play();

 private:
  struct Line {
    int number;
    std::vector<std::string> words;
  };
  void run(const Line& line);
  bool runLine(const std::vector<std::string>& words, std::string& error);
  Headless& h_;
  std::vector<Line> lines_;
  size_t next_ = 0;
  ScriptResult result_;
};

}  // namespace engine
