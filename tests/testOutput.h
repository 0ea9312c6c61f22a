#pragma once
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Where tests put what they write: screenshots in one folder that stays for a look
// after the run, scratch folders beside it that each test removes. Both lie under the
// build folder, so a test run leaves nothing in the system's temporary folder.
namespace testOutput {

inline std::filesystem::path root() { return TAPSMITH_TEST_OUT; }

// The path of a screenshot (a file name such as "menu_en.png"); the folder is made.
inline std::string shot(const std::string& file) {
  const auto dir = root() / "shots";
  std::filesystem::create_directories(dir);
  return (dir / file).string();
}

// The folder that holds the tests' data folders; it is made.
inline std::filesystem::path scratchRoot() {
  const auto dir = root() / "scratch";
  std::filesystem::create_directories(dir);
  return dir;
}

// A data folder path unique to this process and the name; not made: whoever makes it
// removes it.
inline std::filesystem::path scratch(const std::string& name) {
  return scratchRoot() / (name + "_" + std::to_string(::getpid()));
}

// A test's name as one folder name: a parameterised test's "Name/2" would make two.
inline std::string safeName(std::string name) {
  for (char& c : name)
    if (c == '/') c = '_';
  return name;
}

// A data folder shared by a test program's cases: made here once per name, removed when
// the program ends.
inline std::filesystem::path scratchForRun(const std::string& name) {
  static struct Made {
    std::vector<std::filesystem::path> dirs;
    ~Made() {
      std::error_code ec;
      for (const auto& d : dirs) std::filesystem::remove_all(d, ec);
    }
  } made;
  const auto dir = scratch(name);
  std::filesystem::create_directories(dir);
  if (std::find(made.dirs.begin(), made.dirs.end(), dir) == made.dirs.end()) made.dirs.push_back(dir);
  return dir;
}

}  // namespace testOutput
