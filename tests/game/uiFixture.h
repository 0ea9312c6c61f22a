#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "engine/headless/headlessServices.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/ui/sfx.h"
#include "src/ui/uiAchievementPopup.h"
#include "freshGame.h"

// A headless engine with the built resources, English texts, both sound options on,
// a fresh sound bank over the recording mixer and no banner left from earlier tests.
class UiTest : public ::testing::Test {
 protected:
  engine::Headless h{{.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR}};

  void SetUp() override {
    lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
    lang.setLanguage("en");
    seedRandom(1);
  }
  void TearDown() override { resetGameState(); }

  engine::AudioRecorder& mixer() { return *engine::audioRecorder(); }
  engine::Group* stage() { return h.stage(); }
  // Plays of effects and tracks since the last clear, by path.
  int playsOf(const std::string& path) {
    int n = 0;
    for (const auto& p : mixer().plays())
      if (p.path == path) ++n;
    return n;
  }
};
