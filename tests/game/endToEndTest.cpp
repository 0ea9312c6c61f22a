// The real executable, headless, from an empty data folder: intro, loading, play to
// the third zone's boss and past it, restart, and a restart after a kill -9.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/kvStore.h"
#include "headlessRun.h"
#include "src/model/storeRead.h"
#include "testOutput.h"

namespace {

namespace fs = std::filesystem;
using headlessRun::executable;
using headlessRun::launch;
using headlessRun::runToEnd;
using headlessRun::shotDir;
using headlessRun::writeScript;

// Taps at the monster, now and then where the boss button shows up and on a reward to
// claim, and on whatever a first-run tutorial step points at.
void addPlay(std::vector<std::string>& lines, int taps, const std::string& midShot = "") {
  for (int i = 0; i < taps; ++i) {
    lines.push_back("tapif tutorialTapZone");
    lines.push_back("tap 207 300");
    lines.push_back("wait 45");
    if (i % 10 == 0) {
      lines.push_back("tap 207 457");
      // A beaten boss opens its reward window; the reward is granted on claim.
      lines.push_back("tapif rewardClaim");
    }
    if (!midShot.empty() && i == taps / 2) lines.push_back("shot " + midShot);
  }
}

struct Saved {
  double zone = -1, gold = -1, logins = -1;
  bool hasMace = false;
};

// What the save files on disk say, read through the store in its device form.
Saved readSave(const fs::path& data) {
  auto& s = engine::store();
  s.setDirectory(data.string());
  s.setSecureMode(true);
  s.clearCache();
  Saved r;
  r.zone = storeRead::number(s.get("pldat_s.json", "cur_zone"), -1);
  r.gold = storeRead::number(s.get("pldat_a_gold.json", "gold"), -1);
  r.logins = storeRead::number(s.get("pldat_s.json", "totalLogins"), -1);
  if (auto inv = s.get("pldat_a_inv.json", "playerInventory")) r.hasMace = inv->dump().find("mace_01") != std::string::npos;
  s.clearCache();
  s.setSecureMode(false);
  return r;
}

}  // namespace

TEST(EndToEnd, PlayQuitRestartAndKill) {
  if (!fs::exists(executable())) GTEST_SKIP() << "tapsmith is not built";
  const fs::path data = testOutput::scratchRoot() / ("tapsmith_e2e_" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(shotDir());
  const fs::path shots = shotDir();

  // 1. First run: intro, loading, play through zone 3's boss.
  std::vector<std::string> first = {"wait 1000", "shot " + (shots / "1_intro.png").string(), "wait 5000",
                                    "tap 207 800", "wait 7000", "tap 207 800", "wait 400",
                                    "shot " + (shots / "2_loading.png").string(), "wait 2500",
                                    "shot " + (shots / "3_game.png").string()};
  addPlay(first, 1400, (shots / "4_play.png").string());
  first.push_back("wait 3000");
  first.push_back("shot " + (shots / "5_zone4.png").string());
  first.push_back("quit");
  writeScript(data.string() + "_1.txt", first);
  fs::create_directories(data);
  ASSERT_EQ(runToEnd(data.string() + "_1.txt", data), 0);

  const Saved afterPlay = readSave(data);
  EXPECT_GE(afterPlay.zone, 4) << "the boss of zone 3 was beaten";
  EXPECT_GT(afterPlay.gold, 0);
  EXPECT_TRUE(afterPlay.hasMace) << "zone 2's boss gives the mace";
  EXPECT_EQ(afterPlay.logins, 1);
  EXPECT_FALSE(fs::is_empty(data / "backups"));

  // 2. Restart: no intro, the same zone, gold and weapons.
  writeScript(data.string() + "_2.txt", {"wait 2500", "shot " + (shots / "6_restart.png").string(), "quit"});
  ASSERT_EQ(runToEnd(data.string() + "_2.txt", data), 0);
  const Saved afterRestart = readSave(data);
  EXPECT_EQ(afterRestart.zone, afterPlay.zone);
  EXPECT_EQ(afterRestart.gold, afterPlay.gold);
  EXPECT_TRUE(afterRestart.hasMace);
  EXPECT_EQ(afterRestart.logins, 2);

  // 3. Killed in the middle of play: the next start finds the last autosave.
  std::vector<std::string> third = {"wait 2500"};
  addPlay(third, 3000);
  for (int i = 0; i < 400; ++i) third.push_back("wait 1000");
  writeScript(data.string() + "_3.txt", third);
  // Runs at full speed; it is killed right after its first save in play (an autosave
  // or a boss kill), well before the script ends.
  const fs::path stats = data / "pldat_s.json";
  const auto before = fs::last_write_time(stats);
  const pid_t pid = launch(data.string() + "_3.txt", data);
  ASSERT_GT(pid, 0);
  // The start itself writes the file once (its registered defaults); the next write
  // is a save of play.
  auto changed = before;
  for (int writes = 0, i = 0; writes < 2 && i < 20000; ++i) {
    std::this_thread::sleep_for(std::chrono::microseconds(500));
    std::error_code ec;
    const auto now = fs::last_write_time(stats, ec);
    if (!ec && now != changed) {
      changed = now;
      ++writes;
    }
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the run was still going when it was killed";
  const Saved afterKill = readSave(data);
  EXPECT_GE(afterKill.zone, afterRestart.zone);
  EXPECT_GE(afterKill.logins, 3);
  EXPECT_TRUE(afterKill.hasMace);

  writeScript(data.string() + "_4.txt", {"wait 2500", "shot " + (shots / "7_after_kill.png").string(), "quit"});
  ASSERT_EQ(runToEnd(data.string() + "_4.txt", data), 0);
  const Saved afterKillRestart = readSave(data);
  EXPECT_EQ(afterKillRestart.zone, afterKill.zone) << "restarts from the autosave";
  EXPECT_TRUE(afterKillRestart.hasMace);

  fs::remove_all(data);
  for (int i = 1; i <= 4; ++i) fs::remove(data.string() + "_" + std::to_string(i) + ".txt");
}
