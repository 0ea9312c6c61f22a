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
//   key back | suspend | resume | quit
// Blank lines and lines starting with # are skipped. A bad line says so on the
// console with its number and the script goes on. The end of the script, like
// `quit`, sends applicationExit.
class ScriptRunner {
 public:
  explicit ScriptRunner(Headless& headless) : h_(headless) {}
  ScriptResult runText(const std::string& text);
  ScriptResult runFile(const std::string& path);

 private:
  bool runLine(const std::vector<std::string>& words, std::string& error, ScriptResult& result);
  Headless& h_;
};

}  // namespace engine
