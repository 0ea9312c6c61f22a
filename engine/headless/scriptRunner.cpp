/*
 * Runs a text script against a Headless engine, one command per line. The text is split into lines
 * and then into words, and each command's words go to runLine(), which carries them out or hands
 * back an error text. Errors, screenshots and an early quit gather in one ScriptResult, while the
 * engine keeps its state from line to line, so each command acts on what the earlier ones left.
 */
#include "engine/headless/scriptRunner.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {
// The whole word has to be a number: "12px" stops at the p and is refused, as is an empty word.
bool number(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
// As number(), but for whole values from 0 up: "1.5" stops at the dot, and "-5" parses but fails
// the sign test.
bool integer(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}
}  // namespace

ScriptResult ScriptRunner::runFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    ScriptResult r;
    r.ok = false;
    r.errors.push_back("cannot read the script " + path);
    logLine("script: " + r.errors.back());
    return r;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return runText(ss.str());
}

ScriptResult ScriptRunner::runText(const std::string& text) {
  ScriptResult result;
  std::istringstream lines(text);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    // Counted before blank lines and remarks are skipped, so the number in an error matches the
    // line in the script.
    ++n;
    std::istringstream ws(line);
    std::vector<std::string> words;
    for (std::string w; ws >> w;) words.push_back(w);
    // Words from >> are never empty, so the first letter exists. An indented # counts too, since
    // leading blanks are already gone.
    if (words.empty() || words[0][0] == '#') continue;
    std::string error;
    if (!runLine(words, error, result)) {
      result.ok = false;
      result.errors.push_back("line " + std::to_string(n) + ": " + error);
      logLine("script: " + result.errors.back());
    }
    // The quit command has already sent the exit; going on would send it a second time below.
    if (result.quit) return result;
  }
  h_.exit();
  return result;
}

bool ScriptRunner::runLine(const std::vector<std::string>& w, std::string& error, ScriptResult& result) {
  const std::string& cmd = w[0];
  size_t args = w.size() - 1;
  // Gives false so that a branch can set the error and leave in one statement.
  auto usage = [&](const char* form) {
    error = std::string("expected `") + form + "`";
    return false;
  };
  if (cmd == "wait") {
    int ms;
    if (args != 1 || !integer(w[1], ms)) return usage("wait MS");
    h_.advance(ms);
    return true;
  }
  if (cmd == "tap") {
    float x, y;
    // Two words must both be numbers, while a single word is taken as a name, even "5". Names with
    // blanks cannot be given, as the line is split at them.
    if (args == 2 && number(w[1], x) && number(w[2], y)) {
      h_.tap(x, y);
      return true;
    }
    if (args != 1) return usage("tap X Y` or `tap NAME");
    if (!h_.tap(w[1])) {
      error = "nothing visible named " + w[1];
      return false;
    }
    return true;
  }
  if (cmd == "tapif") {
    // For windows that may or may not be up (a reward to claim): no error when absent.
    if (args != 1) return usage("tapif NAME");
    h_.tap(w[1]);
    return true;
  }
  if (cmd == "drag") {
    float p[4];
    int ms;
    if (args != 5 || !number(w[1], p[0]) || !number(w[2], p[1]) || !number(w[3], p[2]) || !number(w[4], p[3]) ||
        !integer(w[5], ms))
      return usage("drag X1 Y1 X2 Y2 MS");
    h_.drag(p[0], p[1], p[2], p[3], ms);
    return true;
  }
  if (cmd == "shot") {
    if (args != 1) return usage("shot FILE.png");
    if (!h_.screenshot(w[1])) {
      error = "cannot write " + w[1];
      return false;
    }
    ++result.shots;
    return true;
  }
  if (cmd == "key") {
    if (args != 1) return usage("key back");
    // A key that nothing consumed is not an error of the script.
    h_.key(w[1]);
    return true;
  }
  if (cmd == "suspend" || cmd == "resume" || cmd == "quit") {
    if (args != 0) return usage(cmd.c_str());
    if (cmd == "suspend") h_.suspend();
    else if (cmd == "resume") h_.resume();
    else {
      h_.exit();
      result.quit = true;
    }
    return true;
  }
  error = "unknown command " + cmd;
  return false;
}

}  // namespace engine
