#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/store/kvStore.h"

// Points the store at a fresh temporary folder for each test.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tapsmith_model_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    engine::store().clearCache();
    engine::store().setDirectory(dir_.string());
  }
  void TearDown() override {
    engine::store().clearCache();
    std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
};
