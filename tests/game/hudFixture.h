#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/group.h"
#include "engine/headless/headless.h"
#include "engine/headless/headlessServices.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/sfx.h"
#include "freshGame.h"
#include "testOutput.h"

// A headless engine with the built resources, English texts, default options, no
// buffs or currencies, a fresh sound bank over the recording mixer and a store in a
// private folder. `ui` is a group two levels below the stage, where the scene puts
// its heads-up display.
class HudTest : public ::testing::Test {
 protected:
  engine::Headless h{{.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR}};
  engine::Group* ui = nullptr;

  void SetUp() override {
    lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
    lang.setLanguage("en");
    seedRandom(1);
    dir_ = testOutput::scratchRoot() /
           ("tapsmith_hud_" + std::to_string(::getpid()) + "_" +
            testOutput::safeName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dir_);
    engine::store().setDirectory(dir_.string());
    engine::store().clearCache();
    engine::store().setSecureMode(false);  // the files are read back as plain JSON
    ui = engine::newGroup(engine::newGroup(h.stage()).get()).get();
  }
  void TearDown() override {
    engine::store().clearCache();
    std::filesystem::remove_all(dir_);
    resetGameState();
  }

  const std::filesystem::path& dataDir() const { return dir_; }
  int playsOf(const std::string& handleName) {
    const std::string path = sfx::soundPath(sfx::fileOf(handleName));
    int n = 0;
    for (const auto& p : engine::audioRecorder()->plays())
      if (p.path == path) ++n;
    return n;
  }
  // Tap at the content point of an object's local point.
  void tapOn(const engine::DisplayObject* obj, float lx = 0, float ly = 0) {
    auto p = obj->localToContent(lx, ly);
    h.tap(p.x, p.y);
  }

 private:
  std::filesystem::path dir_;
};
