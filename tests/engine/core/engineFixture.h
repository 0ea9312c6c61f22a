/*
 * Gives tests a freshly reset engine whose time moves only when they move it, and gathers its log
 * lines for checking. Derived fixtures call this SetUp first and this TearDown last.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scenes.h"
#include "engine/services/clock.h"

// A blank engine on a manual clock; step() plays frames of about 16.7 ms.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::resetEngine();
    engine::clock().setManual(true);
    engine::setLogSink([this](const std::string& l) { logs.push_back(l); });
  }
  void TearDown() override {
    // The sink writes into this fixture, so it is removed before the reset and before logs is
    // destroyed.
    engine::setLogSink({});
    engine::resetEngine();
  }
  void step(int ms) {
    int64_t end = engine::clock().millis() + ms;
    while (engine::clock().millis() < end) {
      // The last frame takes what is left: step(50) runs frames of 16, 16, 16 and 2 ms, and
      // step(0) runs none.
      int64_t dt = std::min<int64_t>(16, end - engine::clock().millis());
      engine::clock().advance(dt);
      engine::runFrame();
    }
  }
  engine::Group* stage() { return engine::composer().stage(); }
  std::vector<std::string> logs;
};
