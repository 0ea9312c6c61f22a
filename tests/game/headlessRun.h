/*
 * Starts the built program as a separate process on a script file and a data folder, and either
 * leaves it running under its process id or waits for its exit code.
 */
#pragma once
// Runs the real executable headless on a script, for the end-to-end scenarios.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace headlessRun {

namespace fs = std::filesystem;

inline fs::path executable() { return fs::path(TAPSMITH_RES_DIR).parent_path() / "tapsmith"; }
inline fs::path shotDir() { return fs::path(TAPSMITH_RES_DIR).parent_path() / "e2e_shots"; }

// Returns without waiting, so the caller must reap the child with waitpid; -1 means it never
// started.
inline pid_t launch(const fs::path& script, const fs::path& data) {
  std::vector<std::string> args = {executable().string(), "--headless", "--script", script.string(), "--data-dir",
                                   data.string(), "--resources", TAPSMITH_RES_DIR, "--seed", "3"};
  // These pointers lead into the strings of args, which must neither change nor go away before the
  // spawn call returns.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

inline int runToEnd(const fs::path& script, const fs::path& data) {
  const pid_t pid = launch(script, data);
  if (pid <= 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, the same as a failed start.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline void writeScript(const fs::path& path, const std::vector<std::string>& lines) {
  std::ofstream out(path);
  for (const auto& l : lines) out << l << "\n";
}

}  // namespace headlessRun
