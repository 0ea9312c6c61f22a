/*
 * Forks writers that save ever newer generations over one path, kills each with SIGKILL at a
 * random moment, and checks that the parent then reads a complete save. Both processes build the
 * same saveText for a generation, so the number read back is enough to rebuild and compare the
 * whole text. The child is reaped before the read, so no writer is running by then.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/services/files.h"
#include "tempDir.h"

namespace {

// A save of a few kilobytes whose content tells whether it is whole.
std::string saveText(int generation) {
  nlohmann::json j;
  j["generation"] = generation;
  nlohmann::json list = nlohmann::json::array();
  // The item count follows the generation: 0 and 300 give 400 items, 299 gives 699, so
  // neighbouring saves differ in length.
  for (int i = 0; i < 400 + generation % 300; ++i) list.push_back({{"id", "sword_" + std::to_string(i)}, {"lvl", i}});
  j["count"] = list.size();
  j["playerInventory"] = list;
  return j.dump();
}

TEST(AtomicWrite, AKilledWriterNeverLeavesAHalfWrittenFile) {
  TempDir dir;
  const std::string path = dir.file("pldat_a.json");
  ASSERT_TRUE(engine::Files::writeAtomic(path, saveText(0)));
  std::mt19937 rng(12345);
  // Mostly short lives that die inside a write; every tenth lives long enough to finish some.
  std::uniform_int_distribution<int> shortUs(0, 3000), longUs(5000, 30000);
  int lastGeneration = 0;
  for (int round = 0; round < 150; ++round) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Loops until the kill. Starting one past the last generation seen keeps the numbers rising
      // across rounds, which the comparison with lastGeneration relies on.
      for (int g = lastGeneration + 1;; ++g) engine::Files::writeAtomic(path, saveText(g));
      ::_exit(0);
    }
    const int lifeUs = round % 10 == 9 ? longUs(rng) : shortUs(rng);
    std::this_thread::sleep_for(std::chrono::microseconds(lifeUs));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any end other than by a signal would mean that the child stopped on its own.
    ASSERT_TRUE(WIFSIGNALED(status));

    auto text = engine::Files::readText(path);
    ASSERT_TRUE(text) << "round " << round;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "round " << round << ": half-written file";
    ASSERT_EQ(j["playerInventory"].size(), j["count"].get<size_t>());
    ASSERT_EQ(j.dump(), saveText(j["generation"].get<int>()));
    ASSERT_GE(j["generation"].get<int>(), lastGeneration) << "an older save came back";
    lastGeneration = j["generation"].get<int>();
  }
  EXPECT_GT(lastGeneration, 0) << "the child never finished a single write";
}

}  // namespace
