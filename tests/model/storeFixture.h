/*
 * Gives each test an empty store on disk and a clock that moves only by hand. Tests derive from
 * the fixture and fill the store with put().
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/services/clock.h"
#include "engine/store/kvStore.h"
#include "testOutput.h"

// A fresh, empty key-value store in a private temporary folder and a manual clock.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folders.
    dir_ = testOutput::scratchRoot() /
           ("tapsmith_store_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted run with the same process id may have left.
    std::filesystem::remove_all(dir_);
    engine::store().setDirectory(dir_.string());
    engine::store().clearCache();
    engine::clock().setManual(true);
  }
  void TearDown() override {
    // Emptied before the folder goes, so no values carry over into the next test.
    engine::store().clearCache();
    engine::clock().setManual(false);
    std::filesystem::remove_all(dir_);
  }
  static void put(const std::string& file, const std::string& key, engine::Json v) {
    engine::store().set(file, key, std::move(v));
  }

 private:
  std::filesystem::path dir_;
};
