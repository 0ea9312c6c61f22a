// Bad command-line input stops the executable with a message and a non-zero exit,
// before anything is played or saved.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "headlessRun.h"

namespace {

namespace fs = std::filesystem;

// exitCode stays -1 when the process could not be started or was ended by a signal. A real exit
// status lies between 0 and 255, so the two cannot be confused.
struct RunResult {
  int exitCode = -1;
  std::string err;
};

RunResult runWith(std::vector<std::string> args, const fs::path& errFile) {
  args.insert(args.begin(), headlessRun::executable().string());
  // These pointers lead into the strings of args, so args must be complete before the loop and
  // stay unchanged until the spawn. The list ends with a null pointer, as exec requires.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncated on each run, so a message from an earlier case cannot satisfy a later one. Standard
  // output is thrown away.
  posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  RunResult r;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    // The message file is read only after this wait, when the process has written all it will
    // write.
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  r.err = ss.str();
  return r;
}

class CommandLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir_ = fs::path(TAPSMITH_RES_DIR).parent_path() / ("cmdline_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // run starts.
    std::ofstream(dir_ / "a_file") << "not a folder";
    writeScriptFile();
  }
  void TearDown() override { fs::remove_all(dir_); }
  void writeScriptFile() { headlessRun::writeScript(dir_ / "quit.txt", {"wait 100", "quit"}); }
  std::vector<std::string> headless(const std::string& dataDir) {
    return {"--headless", "--script", (dir_ / "quit.txt").string(), "--resources", TAPSMITH_RES_DIR,
            "--data-dir", dataDir};
  }
  fs::path dir_;
};

struct BadArgs {
  const char* name;
  std::vector<std::string> extra;  // after the headless run's own arguments
  const char* dataDir;             // below the test folder
  const char* mentions;            // a word the message must carry
};

TEST_F(CommandLineTest, BadInputIsRefusedBeforeAnythingRuns) {
  const BadArgs cases[] = {
      {"negative seed", {"--seed", "-1"}, "data", "--seed"},
      {"seed past 64 bits", {"--seed", "99999999999999999999999"}, "data", "--seed"},
      {"seed with a sign", {"--seed=+5"}, "data", "--seed"},
      {"seed not a number", {"--seed", "12abc"}, "data", "--seed"},
      {"data folder is a file", {}, "a_file", "data folder"},
      {"data folder below a file", {}, "a_file/saves", "data folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path data = dir_ / c.dataDir;
    auto args = headless(data.string());
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const RunResult r = runWith(args, dir_ / "stderr.txt");
    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
    // Nothing was played, so nothing was saved.
    std::error_code ec;
    if (fs::is_directory(data, ec)) { EXPECT_FALSE(fs::exists(data / "pldat_s.json")); }
  }
  std::ifstream f(dir_ / "a_file");
  std::string text((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(text, "not a folder") << "the file named as the data folder is left alone";
}

TEST_F(CommandLineTest, GoodInputPlaysAndSaves) {
  const RunResult r = runWith([&] {
    auto a = headless((dir_ / "new" / "saves").string());
    // 18446744073709551615 is 2^64 - 1, the largest seed that fits in 64 bits; the range check
    // must still let it through.
    a.insert(a.end(), {"--seed", "18446744073709551615"});
    return a;
  }(), dir_ / "stderr.txt");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::is_directory(dir_ / "new" / "saves")) << "a missing folder is made";
  EXPECT_TRUE(fs::exists(dir_ / "new" / "saves" / "pldat_s.json")) << "and the game saves there";
}

}  // namespace
