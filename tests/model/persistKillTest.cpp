#include <gtest/gtest.h>

#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>

#include "engine/services/device.h"
#include "engine/services/files.h"
#include "persistFixture.h"
#include "persistGameState.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"

namespace {

using nlohmann::json;

// What the saving child tells the parent, in memory both share.
struct Progress {
  std::atomic<int64_t> started{0};  // generation whose save has begun
  std::atomic<int64_t> done{0};     // last generation flushed completely
  std::atomic<int64_t> runs{0};
};

// The generation each file shows, read from the markers the child writes; -1 when
// the markers of one file disagree (a file mixing two saves).
int64_t generationOf(const std::string& name, const json& j) {
  auto num = [&](const char* key) { return j.at(key).get<double>(); };
  auto all = [](std::initializer_list<double> v) {
    for (double x : v)
      if (x != *v.begin()) return int64_t(-1);
    return int64_t(*v.begin());
  };
  if (name == "pldat_a.json") return all({num("gold"), num("gems") / 2, num("autoTap")});
  if (name == "pldat_a_gold.json") return int64_t(num("gold"));
  if (name == "pldat_a_gems.json") return int64_t(num("gems") / 2);
  if (name == "pldat_a_inv.json") return int64_t(j.at("playerInventory").at(0).at("lvl").get<double>()) - 1;
  if (name == "pldat_u.json") return all({num("dmgBase") - 1, num("weapSlot_5") - 1});
  if (name == "pldat_s.json") return all({num("totalLogins"), num("rebirths")});
  if (name == "pldat_q.json") return all({num("q_reward_progress"), num("quest_three_progress")});
  if (name == "pldat_sp.json") return all({num("wizard_exp"), num("crusher_exp")});
  if (name == "pldat_ach.json")
    return all({j.at("monster_hunter").at(0).get<double>(), j.at("buy_upgrade").at(0).get<double>()});
  return -2;  // no marker (settings, the text and slot copies)
}

void setGeneration(int64_t g) {
  const double d = static_cast<double>(g);
  resources.set("gold", d);
  resources.set("gems", 2 * d);
  playerStats.autoTap = d;
  playerStats.playerInventory.at(0).lvl = static_cast<int>(g + 1);
  playerStats.upgrades["dmgBase"] = static_cast<int>(g + 1);
  playerStats.upgrades["weapSlot_5"] = static_cast<int>(g + 1);
  playerStats.statistic.totalLogins = static_cast<int>(g);
  playerStats.statistic.rebirths = static_cast<int>(g);
  mngQuests.rewards_progress = d;
  mngQuests.quests[2].progress = d;
  mngPlayerSpec.specsProgress[0].exp = d;
  mngPlayerSpec.specsProgress[2].exp = d;
  mngAchievements.achievements["monster_hunter"].currentProgress = d;
  mngAchievements.achievements["buy_upgrade"].currentProgress = d;
}

[[noreturn]] void saveForever(Progress* p) {
  // The files are written in place within microseconds of their journal: a disk that
  // takes its time over each one keeps the kills landing between the two.
  engine::Files::setFault([](engine::FileOp op, const std::string& path) {
    if (op == engine::FileOp::Write && path.find("store.journal") == std::string::npos) ::usleep(250);
    return 0;
  });
  engine::store().clearCache();
  persist::load();  // a restart: reads what the last run left
  fillLateGame();
  for (int64_t g = p->started.load() + 1;; ++g) {
    setGeneration(g);
    p->started = g;
    saveGame();
    engine::store().flush();
    p->done = g;
  }
}

class PersistKillTest : public SaveFolderTest {};

TEST_F(PersistKillTest, KilledAtAnyMomentTheFilesHoldOneWholeSave) {
  engine::device().setSimulator(false);  // the device form, as players have it
  void* mem = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(mem, MAP_FAILED);
  auto* progress = new (mem) Progress;

  std::mt19937 rng(20251201);
  std::uniform_int_distribution<int> delayUs(0, 12000);
  constexpr int kKills = 240;
  std::map<std::string, int64_t> lastSeen;
  int midSave = 0;  // kills that left files of two saves side by side until the next start

  for (int kill = 0; kill < kKills; ++kill) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) saveForever(progress);
    // Most runs die a few milliseconds in, some while still loading; every tenth
    // gets long enough to finish saves even on a slow, busy disk.
    int wait = 3000 + delayUs(rng);
    if (kill % 10 == 0) wait = delayUs(rng) / 10;
    if (kill % 10 == 5) wait = 150000 + 10 * delayUs(rng);
    usleep(wait);
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended by itself";

    const int64_t started = progress->started, done = progress->done;
    // What the kill left, before a start looks at it.
    std::set<int64_t> raw;
    for (const auto& f : saveFile::all()) {
      auto text = engine::Files::readText(path(f));
      json j = text ? json::parse(engine::KeyValueStore::unsubstitute(*text), nullptr, false) : json();
      try {
        const int64_t g = j.is_object() ? generationOf(f, j) : -4;
        if (g != -2) raw.insert(g);
      } catch (const json::exception&) {
        raw.insert(-3);
      }
    }
    if (raw.size() > 1) ++midSave;
    engine::store().clearCache();  // the next start: it finishes a save the kill cut short

    std::set<int64_t> seen;
    for (const auto& f : saveFile::all()) {
      auto text = engine::Files::readText(path(f));
      if (!text) {
        EXPECT_EQ(done, 0) << f << " missing after kill " << kill;
        continue;
      }
      json j = json::parse(engine::KeyValueStore::unsubstitute(*text), nullptr, false);
      ASSERT_TRUE(j.is_object()) << f << " unreadable after kill " << kill;
      ASSERT_TRUE(j.contains("defaults")) << f;
      if (done == 0 && started == 0) continue;  // only the start-up writes so far
      int64_t g = -2;
      try {
        g = generationOf(f, j);
      } catch (const json::exception&) {
        g = -3;  // written by the start-up before the first save: no markers yet
      }
      if (g == -2 || g == -3) continue;
      ASSERT_GE(g, 0) << f << " mixes two saves after kill " << kill;
      // The last complete save or the one begun since, never older.
      EXPECT_TRUE(g >= done && g <= started) << f << " holds " << g << ", done " << done
                                             << ", started " << started;
      EXPECT_GE(g, lastSeen[f]) << f << " went back to an older save";
      lastSeen[f] = g;
      seen.insert(g);
    }
    ASSERT_LE(seen.size(), 1u) << "the files hold two saves after kill " << kill;
  }
  RecordProperty("kills", kKills);
  RecordProperty("kills_mid_save", midSave);
  RecordProperty("generations", static_cast<int>(progress->done.load()));
  int strayTemporaries = 0;  // left by writes cut short; harmless, never read
  for (const auto& e : std::filesystem::directory_iterator(dir_))
    if (e.path().filename().string().rfind('.', 0) == 0) ++strayTemporaries;
  std::printf("game kill test: %d kills, %d inside a save, %lld saves completed, %d stray temporaries\n",
              kKills, midSave, static_cast<long long>(progress->done.load()), strayTemporaries);
  // The kills must really land inside saves, or the test proves nothing.
  EXPECT_GT(progress->done.load(), 0);
  EXPECT_GT(midSave, 0);
  munmap(mem, sizeof(Progress));
}

}  // namespace
