#include "engine/headless/scriptRunner.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/headless/headlessServices.h"

namespace engine {
namespace {
bool number(const std::string& s, float& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}
bool integer(const std::string& s, int& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && out >= 0;
}

bool isSetting(const std::vector<std::string>& words) { return words[0] == "network"; }

}  // namespace

bool ScriptRunner::readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    readText("");
    result_.ok = false;
    result_.errors.push_back("cannot read the script " + path);
    logLine("script: " + result_.errors.back());
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  readText(ss.str());
  return true;
}

void ScriptRunner::readText(const std::string& text) {
  lines_.clear();
  next_ = 0;
  result_ = {};
  std::istringstream in(text);
  std::string line;
  for (int n = 1; std::getline(in, line); ++n) {
    std::istringstream ws(line);
    std::vector<std::string> words;
    for (std::string w; ws >> w;) words.push_back(w);
    if (!words.empty() && words[0][0] != '#') lines_.push_back({n, std::move(words)});
  }
  while (next_ < lines_.size() && isSetting(lines_[next_].words)) run(lines_[next_++]);
}

ScriptResult ScriptRunner::play() {
  while (next_ < lines_.size()) {
    run(lines_[next_++]);
    if (result_.quit) return result_;
  }
  h_.exit();
  return result_;
}

ScriptResult ScriptRunner::runText(const std::string& text) {
  readText(text);
  return play();
}

ScriptResult ScriptRunner::runFile(const std::string& path) {
  if (!readFile(path)) return result_;
  return play();
}

void ScriptRunner::run(const Line& line) {
  std::string error;
  if (runLine(line.words, error)) return;
  result_.ok = false;
  result_.errors.push_back("line " + std::to_string(line.number) + ": " + error);
  logLine("script: " + result_.errors.back());
}

bool ScriptRunner::runLine(const std::vector<std::string>& w, std::string& error) {
  const std::string& cmd = w[0];
  size_t args = w.size() - 1;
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
    ++result_.shots;
    return true;
  }
  if (cmd == "key") {
    if (args != 1) return usage("key back");
    h_.key(w[1]);
    return true;
  }
  if (cmd == "suspend" || cmd == "resume" || cmd == "quit") {
    if (args != 0) return usage(cmd.c_str());
    if (cmd == "suspend") h_.suspend();
    else if (cmd == "resume") h_.resume();
    else {
      h_.exit();
      result_.quit = true;
    }
    return true;
  }
  if (cmd == "network") {
    if (args != 1 || (w[1] != "on" && w[1] != "off")) return usage("network on|off");
    setHeadlessConnection(w[1] == "on");
    return true;
  }
  error = "unknown command " + cmd;
  return false;
}

}  // namespace engine
