/*
 * Exercises the default values of the save files and how they live beside the keys the player has
 * stored. registerAll hands the defaults to the store, which writes them a little later under a
 * "defaults" object in each file, while stored keys stay at the top level. A new run is imitated
 * by clearing the records in memory and registering again with a later time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/services/files.h"
#include "persistFixture.h"
#include "src/model/saveDefaults.h"

namespace {

using nlohmann::json;

class SaveDefaultsTest : public SaveFolderTest {
 protected:
  // A missing file gives a null value, and text that does not parse gives a discarded one instead
  // of an exception; neither is an object, so is_object tells both from a good file. With secure
  // set, the substitution is undone before parsing.
  json readFile(const std::string& name, bool secure = false) {
    auto text = engine::Files::readText(path(name));
    if (!text) return json();
    return json::parse(secure ? engine::KeyValueStore::unsubstitute(*text) : *text, nullptr, false);
  }
  // A new run: the records in memory are gone, the files stay.
  void restart() { engine::store().clearCache(); }
};

TEST_F(SaveDefaultsTest, FirstStartWritesAllTwelveFilesSixteenMillisecondsLater) {
  saveDefaults::registerAll(kStartWall);
  // The write is due 16 milliseconds after registration: at 15 no file may exist, and one more
  // brings them out.
  engine::clock().advance(15);
  engine::store().update();
  for (const auto& f : saveFile::all()) EXPECT_FALSE(std::filesystem::exists(path(f))) << f;
  engine::clock().advance(1);
  engine::store().update();
  EXPECT_FALSE(engine::store().hasPendingWrites());

  ASSERT_EQ(saveFile::all().size(), 12u);
  size_t registered = 0;
  for (const auto& f : saveFile::all()) {
    json j = readFile(f);
    ASSERT_TRUE(j.is_object()) << f;
    ASSERT_TRUE(j.contains("defaults")) << f;
    for (const auto& k : saveDefaults::all(kStartWall)) {
      if (k.file != f) continue;
      ++registered;
      EXPECT_EQ(j["defaults"][k.key], k.value) << f << " " << k.key;
    }
  }
  // Equal counts show that no default names a file outside the list, since such a key would never
  // have been compared above.
  EXPECT_EQ(registered, saveDefaults::all(kStartWall).size());

  json s = readFile("pldat_s.json")["defaults"];
  EXPECT_EQ(s["freeChsetTime"], kStartWall);
  EXPECT_EQ(s["lastLogin"], kStartWall);
  json q = readFile("pldat_q.json")["defaults"];
  for (const char* k : {"quest_one_time", "quest_two_time", "quest_three_time"})
    EXPECT_EQ(q[k], kStartWall + 11520) << k;
  EXPECT_EQ(q["daily_reward_list"].size(), 7u);
  EXPECT_EQ(q["daily_reward_list"][1], (json{{"type", "weapon"}, {"id", "sword_14"}}));
  EXPECT_EQ(readFile("pldat_ach.json")["defaults"].size(), 11u);
  EXPECT_EQ(readFile("pldat_u.json")["defaults"].size(), 10u);
}

TEST_F(SaveDefaultsTest, KeysReadWithTheirDefaultsBecomeKeysOfTheFile) {
  saveDefaults::registerAll(kStartWall);
  EXPECT_EQ(engine::store().get("pldat_s.json", "lastLogin"), json(kStartWall));
  EXPECT_EQ(engine::store().get("pldat_a.json", "currentWeapon"), json("noviceSword"));
  // The two reads above are enough to turn those defaults into stored keys, which the flush then
  // writes at the top level.
  engine::store().flush();
  json s = readFile("pldat_s.json");
  EXPECT_EQ(s["lastLogin"], kStartWall);
  EXPECT_FALSE(s.contains("rebirths"));  // never read, so only a default
}

TEST_F(SaveDefaultsTest, LaterStartKeepsStoredKeysAndMovesTheTimeDefaults) {
  saveDefaults::registerAll(kStartWall);
  engine::store().set("pldat_s.json", "lastLogin", kStartWall + 5);
  engine::store().set("pldat_a.json", "gold", 1234, true);
  engine::store().set("pldat_q.json", "quest_two_time", kStartWall + 99, true);
  // The flush must come before restart, because clearing the records would discard writes still
  // waiting.
  engine::store().flush();

  restart();
  const int64_t later = kStartWall + 86400;
  saveDefaults::registerAll(later);
  engine::clock().advance(16);
  engine::store().update();

  json s = readFile("pldat_s.json");
  // The stored time wins over the new default, while the copy under "defaults" moves to the later
  // start.
  EXPECT_EQ(s["lastLogin"], kStartWall + 5);
  EXPECT_EQ(s["defaults"]["lastLogin"], later);
  EXPECT_EQ(s["defaults"]["freeChsetTime"], later);
  json a = readFile("pldat_a.json");
  EXPECT_EQ(a["gold"], 1234);
  json q = readFile("pldat_q.json");
  EXPECT_EQ(q["quest_two_time"], kStartWall + 99);
  EXPECT_EQ(q["defaults"]["quest_one_time"], later + 11520);
  // quest_one_time was neither set nor read in the first run, so it never became a stored key and
  // follows the new default. quest_two_time was set and stays.
  EXPECT_EQ(engine::store().get("pldat_q.json", "quest_one_time"), json(later + 11520));
}

TEST_F(SaveDefaultsTest, SecureModeWritesTheDeviceFormAndReadsItBack) {
  engine::store().setSecureMode(true);
  saveDefaults::registerAll(kStartWall);
  engine::store().set("pldat_a.json", "currentWeapon", "sword_08", true);
  engine::store().flush();
  auto raw = engine::Files::readText(path("pldat_a.json"));
  ASSERT_TRUE(raw);
  // In secure mode even the key name must not be readable in the raw file.
  EXPECT_EQ(raw->find("currentWeapon"), std::string::npos);  // not plain text
  EXPECT_EQ(readFile("pldat_a.json", true)["currentWeapon"], "sword_08");

  restart();
  // Defaults are not registered again after the restart, and the default is noviceSword anyway, so
  // sword_08 can only come from the file.
  EXPECT_EQ(engine::store().get("pldat_a.json", "currentWeapon"), json("sword_08"));
}

}  // namespace
