// Batches of the twelve save files, killed at random moments: after every kill and the
// next start, all twelve files hold the same batch, never older than the last whose
// flush returned. Also with write-behind, where the kills land while the store's own
// thread writes the journals and files of batches handed to it, several queued at once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "tempDir.h"

namespace {

using engine::Json;
using engine::KeyValueStore;

const char* const kFiles[12] = {"settings.json",        "pldat_a.json",       "pldat_a_curr_weapon.json",
                                "pldat_a_inv.json",     "pldat_a_w_slots.json", "pldat_a_gold.json",
                                "pldat_a_gems.json",    "pldat_u.json",       "pldat_s.json",
                                "pldat_q.json",         "pldat_sp.json",      "pldat_ach.json"};

// Shared with the child through an anonymous mapping.
struct Progress {
  std::atomic<int64_t> started{0};  // batch whose write has begun
  std::atomic<int64_t> done{0};     // last batch whose flush (with write-behind: settle) returned
};

// Files of a game-like size (the inventory ones a few kilobytes), all naming the batch.
void putBatch(KeyValueStore& s, int64_t batch) {
  for (const char* f : kFiles) {
    s.set(f, "batch", batch);
    if (std::string(f).find("inv") != std::string::npos || std::string(f) == "pldat_a.json") {
      Json inventory = Json::array();
      for (int i = 0; i < 22; ++i) inventory.push_back({{"id", "sword_" + std::to_string(i)}, {"lvl", batch + i}});
      s.set(f, "playerInventory", std::move(inventory));
    }
    s.set(f, "stamp", "batch " + std::to_string(batch), true);
  }
}

[[noreturn]] void writeForever(const std::string& dir, Progress* p, bool writeBehind) {
  engine::setConsoleSink([](const std::string&) {});
  // The files are written in place within microseconds of their journal: a disk that
  // takes its time over each one keeps the kills landing between the two.
  engine::Files::setFault([](engine::FileOp op, const std::string& path) {
    if (op == engine::FileOp::Write && path.find("store.journal") == std::string::npos) ::usleep(200);
    return 0;
  });
  KeyValueStore s;
  s.setSecureMode(true);
  s.setDirectory(dir);  // a restart: finishes what the last run left
  s.setWriteBehind(writeBehind);
  for (int64_t g = p->started.load() + 1;; ++g) {
    putBatch(s, g);
    p->started = g;
    if (!writeBehind) {
      s.flush();
      p->done = g;
    } else if (s.writeNow(); g % 3 == 0) {
      // Up to three batches queue up for the thread before the writer waits for them.
      s.settle();
      p->done = g;
    }
  }
}

// The batch a file names, or -1 when it is missing, does not parse or disagrees with itself.
int64_t batchOf(const std::string& path) {
  auto text = engine::Files::readText(path);
  if (!text) return -1;
  Json j = Json::parse(KeyValueStore::unsubstitute(*text), nullptr, false);
  if (!j.is_object() || !j.contains("batch") || !j["batch"].is_number_integer()) return -1;
  const int64_t b = j["batch"].get<int64_t>();
  if (j.value("stamp", std::string()) != "batch " + std::to_string(b)) return -1;
  if (j.contains("playerInventory") && j["playerInventory"].at(21).at("lvl").get<int64_t>() != b + 21) return -1;
  return b;
}

class StoreKill : public ::testing::TestWithParam<bool> {};

TEST_P(StoreKill, EveryKillLeavesAllTwelveFilesOnOneBatch) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  void* mem = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* progress = new (mem) Progress;
  std::vector<std::string> lines;
  engine::setConsoleSink([&](const std::string& l) { lines.push_back(l); });

  std::mt19937 rng(20261226);
  std::uniform_int_distribution<int> shortUs(0, 6000), longUs(20000, 80000);
  constexpr int kKills = 320;
  int mixedBeforeStart = 0;  // kills that left the files on two batches until the start mended them
  int64_t lastSeen = 0;
  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) writeForever(dir.path(), progress, GetParam());
    std::this_thread::sleep_for(std::chrono::microseconds(kill % 10 == 7 ? longUs(rng) : 1500 + shortUs(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";
    const int64_t started = progress->started, done = progress->done;

    std::set<int64_t> raw;
    for (const char* f : kFiles) raw.insert(batchOf(dir.file(f)));
    if (raw.size() > 1) ++mixedBeforeStart;

    // The next start, as the game opens its folder.
    KeyValueStore reader;
    reader.setSecureMode(true);
    reader.setDirectory(dir.path());
    // Killed before the first batch's journal was complete: no file exists yet, and
    // that is whole too (a batch whose flush returned is never missing).
    std::set<int64_t> afterStart;
    for (const char* f : kFiles) afterStart.insert(batchOf(dir.file(f)));
    if (done == 0 && afterStart == std::set<int64_t>{-1}) continue;
    std::set<int64_t> batches;
    for (const char* f : kFiles) {
      const int64_t b = batchOf(dir.file(f));
      if (started == 0) continue;  // killed before its first batch began
      ASSERT_GE(b, 0) << f << " is missing or torn after kill " << kill;
      auto viaStore = reader.get(f, "batch");
      ASSERT_TRUE(viaStore && *viaStore == Json(b)) << f << " after kill " << kill;
      batches.insert(b);
    }
    if (started == 0) continue;
    ASSERT_EQ(batches.size(), 1u) << "the files hold two batches after kill " << kill;
    const int64_t b = *batches.begin();
    ASSERT_GE(b, done) << "a batch whose flush returned was lost at kill " << kill;
    ASSERT_LE(b, started);
    ASSERT_GE(b, lastSeen) << "an older batch came back at kill " << kill;
    lastSeen = b;
  }
  engine::setConsoleSink({});
  std::printf("store kill test%s: %d kills, %d left two batches on disk until the next start mended them, "
              "%lld batches written\n",
              GetParam() ? " (write-behind)" : "", kKills, mixedBeforeStart, static_cast<long long>(progress->done.load()));
  RecordProperty("kills", kKills);
  RecordProperty("mixed_before_start", mixedBeforeStart);
  // The kills must land inside batches, or the test proves nothing.
  EXPECT_GT(mixedBeforeStart, 0);
  EXPECT_GT(progress->done.load(), 20);
  munmap(mem, sizeof(Progress));
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Flush, StoreKill, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "WriteBehind" : "Synced"; });
