#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "tempDir.h"

// A store on a fresh folder, restarted at will, with its console lines and problems
// caught; a batch sets "n" in a few files.
class StoreBatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clock().setManual(true);
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
    open();
  }
  void TearDown() override {
    engine::Files::setFault({});
    engine::setConsoleSink({});
  }
  // A start of the game on the folder: nothing cached.
  void open() {
    store = engine::KeyValueStore();
    store.setDirectory(dir.path());
    store.setProblemHandler([this](const engine::StoreProblem& p) { problems.push_back(p); });
  }
  void batch(int n, std::initializer_list<const char*> names = {"a.json", "b.json", "c.json"}) {
    for (const char* f : names) store.set(f, "n", n, true);
  }
  engine::Json onDisk(const std::string& file) {
    auto text = engine::Files::readText(dir.file(file));
    return text ? engine::Json::parse(*text, nullptr, false) : engine::Json();
  }
  // Makes op fail with error on paths ending in suffix.
  static void fail(engine::FileOp op, std::string suffix, int error) {
    engine::Files::setFault([=](engine::FileOp o, const std::string& path) {
      const bool match = o == op && path.size() >= suffix.size() &&
                         path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0;
      return match ? error : 0;
    });
  }

  TempDir dir;
  engine::KeyValueStore store;
  std::vector<std::string> lines;
  std::vector<engine::StoreProblem> problems;
};
