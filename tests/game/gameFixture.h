#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/events.h"
#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "engine/headless/headlessServices.h"
#include "engine/services/clock.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "libs/quenlith.h"
#include "engine/services/fileJobs.h"
#include "scene/gameEntry.h"
#include "scene/gameScene.h"
#include "scene/sceneTestAccess.h"
#include "scene/screenRegistry.h"
#include "src/battle/objLoot.h"
#include "src/battle/objMonster.h"
#include "src/model/mngLevel.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/mngAds.h"
#include "src/ui/sfx.h"
#include "src/ui/uiAchievementPopup.h"
#include "src/ui/uiMonsterHpBar.h"
#include "src/ui/uiBossAutoButton.h"
#include "src/ui/uiBossButton.h"
#include "src/ui/uiButtonQuest.h"
#include "engine/core/runtime.h"
#include "freshGame.h"
#include "testOutput.h"

// Removes a test's data folder once everything else of the test is gone: the engine's
// teardown may still write a last file into it.
struct DataFolderGuard {
  std::filesystem::path folder;
  ~DataFolderGuard() {
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
  }
};

// The real game on the headless backend, started by the entry from an empty data
// folder, with the later screens replaced by recorders.
class GameTest : public ::testing::Test, private DataFolderGuard {
 public:
  // The screen the next fixture is made on, in pixels; a suite for another screen sets
  // it in its SetUpTestSuite and puts it back in its TearDownTestSuite.
  struct ScreenSize {
    int width, height;
  };
  static inline ScreenSize nextScreen{414, 896};

 protected:
  engine::Headless h{{.width = nextScreen.width, .height = nextScreen.height, .resourceDir = TAPSMITH_RES_DIR}};

  struct Opened {
    std::vector<std::string> windows;          // "offline", "adReward", "chest", "rebirth", "classChoice", overlays
    std::vector<RewardScreenOptions> rewards;  // reward windows
    std::vector<int> tutorialSteps;
  } opened;

  void SetUp() override {
    dir_ = testOutput::scratchRoot() /
           ("tapsmith_game_" + std::to_string(::getpid()) + "_" +
            testOutput::safeName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    folder = dir_;
    engine::files().setDocumentsDir(dir_.string());
    engine::store().setDirectory(dir_.string());
    engine::store().clearCache();
    engine::files().setResourceDir(TAPSMITH_RES_DIR);
    engine::platform() = engine::Platform{};
    auto& m = screenRegistry();
    m.classChoice = [this](engine::Group*) { opened.windows.push_back("classChoice"); };
    auto& w = windowRegistry();
    w["offlineRewards"] = [this](const WindowRequest&) { return record("offline"); };
    w["adReward"] = [this](const WindowRequest&) { return record("adReward"); };
    // In place of the window, which pays as it grants its first weapon.
    w["openChest"] = [this](const WindowRequest& r) {
      auto none = record("chest " + r.chest.id);
      if (r.chest.pay) r.chest.pay();
      return none;
    };
    w["rebirth"] = [this](const WindowRequest&) { return record("rebirth"); };
    w["reward"] = [this](const WindowRequest& r) -> std::shared_ptr<engine::DisplayObject> {
      opened.rewards.push_back(r.reward);
      return nullptr;
    };
    m.tutorialStep = [this](int step) { opened.tutorialSteps.push_back(step); };
  }
  void TearDown() override {
    engine::fileJobs().settle();  // no backup lands in the folder after it is gone
    engine::store().flush();
    engine::store().clearCache();
    resetGameState();  // the registry's recorders hold this fixture
    engine::platform() = engine::Platform{};
    std::filesystem::remove_all(dir_);
  }

  const std::filesystem::path& dataDir() const { return dir_; }

  // The entry up to the running scene of play; a first run taps through the intro.
  void startToGame(uint64_t seed = 7) {
    startGame({.seed = seed});
    h.advance(400);
    if (engine::composer().currentName() == "scene.preLoad" && playerStats.statistic.totalLogins < 1) {
      h.advance(12100);
      h.tap("skipZone");
    }
    h.advance(2500);
    engine::fileJobs().settle();  // the first backup, written off the frame, is in its folder
    ASSERT_EQ(engine::composer().currentName(), "scene.game");
    ASSERT_NE(scene(), nullptr);
    ASSERT_TRUE(sceneParts(scene()).isActive);
  }
  // Back through the start-up scene, as after an import (which writes the store).
  void reenter(bool save = true) {
    if (save) saveGame();
    scene()->onGameDataReset();
    h.advance(2600);
    ASSERT_EQ(engine::composer().currentName(), "scene.game");
  }

  GScene* scene() const { return currentGameScene(); }
  // A recorder's stand-in for a window: the name written down, nothing made.
  std::shared_ptr<engine::DisplayObject> record(const std::string& window) {
    opened.windows.push_back(window);
    return nullptr;
  }
  // The game's own windows of these names in place of the recorders.
  static void useRealWindows(std::initializer_list<const char*> names) {
    WindowRegistry mine = windowRegistry();
    resetWindowRegistry();
    const WindowRegistry real = windowRegistry();
    for (const char* n : names) mine[n] = real.at(n);
    windowRegistry() = mine;
  }
  objMonster* monster() const { return scene() ? sceneParts(scene()).sd.monster.get() : nullptr; }

  // Waits until the monster's spawn animation is over and it takes hits.
  void waitForMonster() {
    for (int i = 0; i < 200 && !(monster() && monster()->isAlive && monster()->stats.hp > 0 && sceneParts(scene()).sd.monsterHp->isVisible); ++i)
      h.advance(16);
    h.advance(100);
  }
  // Kills the monster on screen and waits for its death to be handled.
  void killMonster() {
    waitForMonster();
    scene()->applyHit(monster()->stats.hp + 1);
    h.advance(400);
  }
  // The sum of the loot piles lying in the loot layer, by type.
  double lootOnScreen(const std::string& type, int* piles = nullptr) const {
    double sum = 0;
    int n = 0;
    auto* holder = sceneParts(scene()).sd.objHolder.get();
    for (int i = 1; i <= holder->numChildren(); ++i)
      if (auto* l = dynamic_cast<objLoot*>(holder->child(i)); l && !l->isGone() && l->type == type) {
        sum += l->amount;
        ++n;
      }
    if (piles) *piles = n;
    return sum;
  }
  // One frame of dt milliseconds.
  void longFrame(int ms) { h.longFrame(ms); }

 private:
  std::filesystem::path dir_;
};
