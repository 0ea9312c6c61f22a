#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/core/touch.h"
#include "engine/headless/audioRecorder.h"
#include "engine/headless/headless.h"
#include "engine/headless/headlessServices.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "fakeBattleHost.h"
#include "libs/quenlith.h"
#include "src/model/mngLevel.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/sfx.h"

// A headless engine with a fake scene laid out like the real one: the battle area
// (a tap zone), the monster's place, the loot layer and the interface group on top.
class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless = std::make_unique<engine::Headless>(engine::Headless::Options{.resourceDir = TAPSMITH_RES_DIR});
    engine::files().setResourceDir(TAPSMITH_RES_DIR);  // the game's file reader (effect files)
    seedRandom(7);
    mngLevel.changeLevel(1);
    engine::setConsoleSink([this](const std::string& l) { console.push_back(l); });

    host = std::make_shared<FakeBattleHost>();
    host->name = "host";
    engine::composer().stage()->insert(host);
    tapZone = engine::newRect(host.get(), 207, 246, 414, 493);
    tapZone->alpha = 0.01f;
    tapZone->name = "tapZone";
    tapZone->addTouchListener([this](engine::TouchEvent& e) {
      zonePhases.push_back(e.phase);
      if (e.phase == engine::TouchPhase::Ended) zoneSawWeakPoint.push_back(playerStats.lastTapIsWeakPoint);
      return true;
    });
    objHolder = engine::newGroup(host.get());
    objHolder->name = "objHolder";
    ui = engine::newGroup(host.get());
    ui->name = "ui";
  }
  void TearDown() override {
    engine::setConsoleSink({});
    headless.reset();
  }

  void advance(int ms) { headless->advance(ms); }
  std::vector<std::string> soundsPlayed() const {
    std::vector<std::string> out;
    // Without a recorder the list is simply empty.
    if (auto* rec = engine::audioRecorder())
      for (const auto& p : rec->plays()) out.push_back(p.path);
    return out;
  }
  // Compares whole lines; part of a line does not match.
  bool logged(const std::string& line) const {
    for (const auto& l : console)
      if (l == line) return true;
    return false;
  }

  std::unique_ptr<engine::Headless> headless;
  std::shared_ptr<FakeBattleHost> host;
  std::shared_ptr<engine::DisplayObject> tapZone;
  std::shared_ptr<engine::Group> objHolder;
  std::shared_ptr<engine::Group> ui;
  std::vector<engine::TouchPhase> zonePhases;
  std::vector<bool> zoneSawWeakPoint;
  std::vector<std::string> console;
};
