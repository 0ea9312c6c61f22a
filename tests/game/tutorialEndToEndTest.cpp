// The real executable, headless, from an empty data folder, played the way a new player
// plays the tutorial: the monster, then exactly what each step points at, through all
// seven steps; a screenshot of every step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/kvStore.h"
#include "headlessRun.h"
#include "src/model/storeRead.h"
#include "testOutput.h"

namespace {

namespace fs = std::filesystem;

// Taps at the monster only: a tutorial step on screen takes none of these, since none
// of its zones covers that point once step 1 is over.
void hitMonster(std::vector<std::string>& lines, int taps) {
  for (int i = 0; i < taps; ++i) {
    lines.push_back("tap 207 300");
    lines.push_back("wait 45");
  }
}

// Also the boss button when it is up and the reward window of a beaten boss.
void playZones(std::vector<std::string>& lines, int taps) {
  for (int i = 0; i < taps; ++i) {
    lines.push_back("tap 207 300");
    lines.push_back("wait 45");
    if (i % 10 == 0) {
      lines.push_back("tap 207 457");
      lines.push_back("tapif rewardClaim");
    }
  }
}

std::vector<std::string> tutorialScript(const fs::path& shots) {
  auto shot = [&](int step) { return "shot " + (shots / ("tutorial_step_" + std::to_string(step) + ".png")).string(); };
  std::vector<std::string> s = {"wait 6000", "tap 207 800", "wait 7000", "tap 207 800", "wait 3500"};
  // 1: the lifted monster; the zone's tap strikes it.
  s.insert(s.end(), {shot(1), "tap tutorialTapZone"});
  // 2: its death brings the coins; the zone opens a second later. A coin lying on the
  // zone's middle takes a tap first, so tap until the step is gone.
  hitMonster(s, 40);
  s.insert(s.end(), {"wait 1200", shot(2)});
  for (int i = 0; i < 6; ++i) s.insert(s.end(), {"tapif tutorialTapZone", "wait 50"});
  // 3: 28 gold; the zone is the first row's buy button.
  for (int i = 0; i < 8; ++i) s.insert(s.end(), {"tapif loot", "wait 30"});
  hitMonster(s, 200);
  s.insert(s.end(), {"wait 300", shot(3), "tap tutorialTapZone"});
  // 4: the zone is ready for its boss; the zone is the boss button.
  hitMonster(s, 400);
  s.insert(s.end(), {"wait 300", shot(4), "tap tutorialTapZone"});
  hitMonster(s, 500);
  s.insert(s.end(), {"wait 1500", "tap rewardClaim"});
  // 5: zone 2's boss gives the mace; its claim shows the collection with the mace lifted.
  playZones(s, 900);
  s.insert(s.end(), {"wait 300", shot(5), "tap tutorialTapZone"});
  // 6: zone 3's boss opens zone 4: the first weapon slot; its tap opens the slot choice.
  playZones(s, 1200);
  s.insert(s.end(), {"wait 300", shot(6), "tap tutorialTapZone", "wait 600", "tap slotCard_noviceSword", "wait 600"});
  // 7: zone 4's boss brings 60 gems; the zone is the first chest's price. A tap on the
  // chest's picture buys nothing and leaves the step up; the price buys it, and the
  // chest's window opens.
  playZones(s, 1500);
  s.insert(s.end(), {"wait 300", shot(7), "tap shopIcon_chest_01", "wait 400",
                     "shot " + (shots / "tutorial_step_7_picture_tapped.png").string(), "tap tutorialTapZone", "wait 600",
                     "tap chestDim", "wait 3000", "shot " + (shots / "tutorial_after.png").string(), "quit"});
  return s;
}

int savedTutorialStep(const fs::path& data) {
  auto& s = engine::store();
  s.setDirectory(data.string());
  s.setSecureMode(true);
  s.clearCache();
  const double step = storeRead::number(s.get("pldat_s.json", "tutorial_step"), -1);
  s.clearCache();
  s.setSecureMode(false);
  return int(step);
}

TEST(TutorialEndToEnd, NewPlayerWalksThroughAllSevenSteps) {
  if (!fs::exists(headlessRun::executable())) GTEST_SKIP() << "tapsmith is not built";
  const fs::path data = testOutput::scratchRoot() / ("tapsmith_tutorial_e2e_" + std::to_string(::getpid()));
  const fs::path shots = headlessRun::shotDir();
  fs::remove_all(data);
  fs::create_directories(data);
  fs::create_directories(shots);
  for (int n = 1; n <= 7; ++n) fs::remove(shots / ("tutorial_step_" + std::to_string(n) + ".png"));
  // Kept beside the shots, to run again in another language.
  const fs::path script = shots / "tutorial_script.txt";
  headlessRun::writeScript(script, tutorialScript(shots));

  // A `tap NAME` with nothing of that name on screen stops the run with an error, so a
  // clean exit means every step was up when the player went for it.
  ASSERT_EQ(headlessRun::runToEnd(script, data), 0);
  EXPECT_EQ(savedTutorialStep(data), 8);
  for (int n = 1; n <= 7; ++n) EXPECT_TRUE(fs::exists(shots / ("tutorial_step_" + std::to_string(n) + ".png"))) << n;
  fs::remove_all(data);
}

}  // namespace
