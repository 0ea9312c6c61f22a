#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "src/model/mngSkillTree.h"
#include "src/model/persist.h"
#include "testOutput.h"

// A fresh documents folder per test, the store pointed at it with nothing cached,
// and both clocks stepped by hand from a fixed moment.
class SaveFolderTest : public ::testing::Test {
 protected:
  // 9:00:00 UTC on 1 December 2025.
  static constexpr int64_t kStartWall = 1764579600;

  void SetUp() override {
    std::string tmpl = (testOutput::scratchRoot() / "tapsmith-save-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    engine::files().setDocumentsDir(dir_);
    engine::files().setResourceDir(TAPSMITH_RES_DIR);
    persist::openFolder(dir_);  // as the game opens its folder
    engine::store().clearCache();
    engine::store().setSecureMode(false);
    engine::clock().setManual(true);
    engine::clock().setWallSeconds(kStartWall);
  }

  void TearDown() override {
    engine::store().clearCache();
    engine::store().setSecureMode(false);
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  std::string path(const std::string& name) const { return dir_ + "/" + name; }

  std::string dir_;
};

// The game loaded from that fresh folder as a first start loads it, in plain JSON files.
class LoadedSaveTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);
    persist::load();
    engine::store().flush();
  }
  void TearDown() override {
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }
  // A kill (records and pending writes gone) and the next start's load.
  static void killAndLoad() {
    engine::store().clearCache();
    persist::load();
  }
};
