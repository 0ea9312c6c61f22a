#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/services/console.h"
#include "engine/services/device.h"
#include "engine/services/digest.h"
#include "engine/services/files.h"
#include "engine/store/jsonText.h"
#include "persistFixture.h"
#include "persistGameState.h"
#include "src/model/exportCode.h"
#include "src/model/gameSettings.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"

namespace {

using nlohmann::json;

class PlayerDataTest : public LoadedSaveTest {
 protected:
  void SetUp() override {
    LoadedSaveTest::SetUp();
    alerts = 0;
    mngPlayerData.showAlert = [this](const std::string& title, const std::string& message,
                                     const std::string& button) {
      ++alerts;
      EXPECT_EQ(title, "Error");
      EXPECT_EQ(message, "File error.");
      EXPECT_EQ(button, "Ok");
    };
  }
  void TearDown() override {
    mngPlayerData.showAlert = nullptr;
    LoadedSaveTest::TearDown();
  }

  // Every save file as it is on disk after a save, "defaults" left out.
  std::map<std::string, json> savedFiles() {
    saveGame();
    engine::store().flush();
    std::map<std::string, json> files;
    for (const auto& f : saveFile::all()) {
      json j = json::parse(engine::Files::readText(path(f)).value_or("null"), nullptr, false);
      j.erase("defaults");
      files[f] = j;
    }
    return files;
  }

  static std::string sign(const json& j) {
    return exportCode::make(engine::encodeRecord(j), gameSettings().exportSalt);
  }

  int alerts = 0;
};

TEST_F(PlayerDataTest, ExportThenImportGivesTheSameFiles) {
  fillLateGame(1);
  engine::store().set("pldat_q.json", "daily_reward_collected", 3, true);
  // Making the code reads the daily keys, which makes them keys of their file.
  const std::string code = mngPlayerData.getString();
  const auto before = savedFiles();

  fillLateGame(2);  // play on: everything differs now
  engine::store().set("pldat_q.json", "daily_reward_collected", 6, true);
  ASSERT_NE(savedFiles(), before);

  auto snapshot = mngPlayerData.getData(code);
  ASSERT_TRUE(snapshot);
  EXPECT_TRUE(mngPlayerData.loadTableToGame(*snapshot));
  saveGame();
  persist::initManagers();  // the start-up scene's pass that follows every import
  const auto after = savedFiles();
  for (const auto& [name, j] : before) EXPECT_EQ(after.at(name), j) << name;
  EXPECT_EQ(alerts, 0);
}

TEST_F(PlayerDataTest, SnapshotHasNinetyMembers) {
  fillLateGame();
  EXPECT_EQ(snapshotToJson(mngPlayerData.buildSnapshot()).size(), 90u);
}

TEST_F(PlayerDataTest, ACodeWithBlanksAndLineBreaksStillImports) {
  fillLateGame(1);
  const std::string code = mngPlayerData.getString();
  std::string pasted = "\n  ";
  for (size_t i = 0; i < code.size(); i += 60) pasted += code.substr(i, 60) + " \r\n";
  auto snapshot = mngPlayerData.getData(pasted);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(*snapshot, mngPlayerData.buildSnapshot());
}

TEST_F(PlayerDataTest, RefusedCodesAndTheAlert) {
  fillLateGame(1);
  const std::string J = engine::encodeRecord(snapshotToJson(mngPlayerData.buildSnapshot()));
  const std::string D = engine::md5Hex(gameSettings().exportSalt + J);
  json badContent = snapshotToJson(mngPlayerData.buildSnapshot());
  badContent["ps_currentWeapon"] = "ghost_blade";
  struct Case {
    const char* what;
    std::optional<std::string> code;
    int alerts;
  };
  const Case cases[] = {
      {"no text", std::nullopt, 0},
      {"empty text", "", 0},
      {"not Base64", "%%%% not a code %%%%", 0},
      {"bare snapshot without a digest", engine::base64Encode(J), 0},
      {"digest but no JSON", engine::base64Encode(D), 0},
      {"wrong digest", engine::base64Encode(std::string(32, '0') + J), 1},
      {"another salt", exportCode::make(J, "zzzzzzzzzzzzzz"), 1},
      {"JSON edited after signing", engine::base64Encode(D + J.substr(0, J.size() - 1) + " }"), 1},
      {"signed, not JSON", exportCode::make("{not json", gameSettings().exportSalt), 0},
      {"signed, JSON array after the brace", exportCode::make("{}[1]", gameSettings().exportSalt), 0},
      {"signed, unknown weapon", sign(badContent), 0},
      {"signed, empty object", sign(json::object()), 0},
  };
  for (const auto& c : cases) {
    alerts = 0;
    EXPECT_FALSE(mngPlayerData.getData(c.code)) << c.what;
    EXPECT_EQ(alerts, c.alerts) << c.what;
  }
}

TEST_F(PlayerDataTest, WithoutAHookTheAlertIsAConsoleLine) {
  mngPlayerData.showAlert = nullptr;
  std::vector<std::string> lines;
  engine::setConsoleSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_FALSE(mngPlayerData.getData(exportCode::make("{}", "zzzzzzzzzzzzzz")));
  engine::setConsoleSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("File error."), std::string::npos);
}

TEST_F(PlayerDataTest, ARefusedSnapshotChangesNothing) {
  fillLateGame(1);
  const SaveSnapshot live = mngPlayerData.buildSnapshot();
  const auto before = savedFiles();
  SaveSnapshot bad = live;
  bad.cr_gold = 0;                    // would change the gold...
  bad.sp_pr_1_level = 250;            // ...but this is out of range
  EXPECT_FALSE(mngPlayerData.loadTableToGame(bad));
  EXPECT_EQ(mngPlayerData.buildSnapshot(), live);
  EXPECT_EQ(savedFiles(), before);
}

TEST_F(PlayerDataTest, ASnapshotWithoutAchievementsResetsAllEleven) {
  fillLateGame(1);
  json j = snapshotToJson(mngPlayerData.buildSnapshot());
  for (std::string_view id : MngAchievements::ids)
    for (const char* suffix : {"_porgress", "_level", "_completed"}) j.erase(std::string(id) + suffix);
  auto snapshot = mngPlayerData.getData(sign(j));
  ASSERT_TRUE(snapshot);
  EXPECT_TRUE(mngPlayerData.loadTableToGame(*snapshot));
  ASSERT_EQ(mngAchievements.achievements.size(), 11u);
  for (const auto& [id, rec] : mngAchievements.achievements) {
    EXPECT_EQ(rec.currentProgress, 0) << id;
    EXPECT_EQ(rec.currentLevel, 1) << id;
    EXPECT_FALSE(rec.isCompleted) << id;
  }
}

TEST_F(PlayerDataTest, ASnapshotWithAchievementsRestoresThem) {
  fillLateGame(1);
  const auto saved = mngAchievements.achievements;
  const std::string code = mngPlayerData.getString();
  fillLateGame(2);
  ASSERT_TRUE(mngPlayerData.loadTableToGame(*mngPlayerData.getData(code)));
  for (const auto& [id, rec] : saved) {
    const auto& now = mngAchievements.achievements.at(id);
    EXPECT_EQ(now.currentProgress, rec.currentProgress) << id;
    EXPECT_EQ(now.currentLevel, rec.currentLevel) << id;
    EXPECT_EQ(now.isCompleted, rec.isCompleted) << id;
  }
}

TEST_F(PlayerDataTest, ImportWritesDailyKeysAndTalentsItself) {
  fillLateGame(1);
  engine::store().set("pldat_q.json", "daily_reward_time", 1764999999);
  engine::store().set("pldat_q.json", "daily_reward_collected", 2);
  const std::string code = mngPlayerData.getString();
  const auto nodes = mngSkillTree.getNodesToSave();
  engine::store().flush();

  fillLateGame(2);
  engine::store().set("pldat_q.json", "daily_reward_time", 5, true);
  engine::store().set("pldat_q.json", "daily_reward_collected", 0, true);
  engine::store().flush();
  ASSERT_TRUE(mngPlayerData.loadTableToGame(*mngPlayerData.getData(code)));
  engine::clock().advance(16);
  engine::store().update();  // no saveGame: loadTableToGame asked for these writes
  json q = json::parse(*engine::Files::readText(path("pldat_q.json")));
  EXPECT_EQ(q["daily_reward_time"], 1764999999);
  EXPECT_EQ(q["daily_reward_collected"], 2);
  json sp = json::parse(*engine::Files::readText(path("pldat_sp.json")));
  EXPECT_EQ(sp["unlocked_talents"], nodes);
  EXPECT_EQ(mngSkillTree.getNodesToSave(), nodes);  // the tree took the list again

  saveGame();
  engine::store().flush();
  sp = json::parse(*engine::Files::readText(path("pldat_sp.json")));
  EXPECT_EQ(sp["unlocked_talents"], nodes);
  EXPECT_EQ(sp["skill_points"], 17 + 1);
}

TEST_F(PlayerDataTest, BackupFileHoldsThePlainCodeAndLoadsBack) {
  const char* old = std::getenv("TZ");
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  engine::store().setSecureMode(true);  // backups stay plain even then
  fillLateGame(1);
  mngPlayerData.saveToFile();
  const std::string name = "BACKUP 12.1.2025 (9-0-0).pdat";
  EXPECT_EQ(mngPlayerData.getFilesList(), std::vector<std::string>{name});
  auto text = mngPlayerData.loadFromFile(name);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, mngPlayerData.getString());
  const SaveSnapshot live = mngPlayerData.buildSnapshot();

  fillLateGame(2);
  auto snapshot = mngPlayerData.getData(*text);
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(*snapshot, live);
  EXPECT_TRUE(mngPlayerData.loadTableToGame(*snapshot));
  EXPECT_EQ(mngPlayerData.buildSnapshot(), live);

  mngPlayerData.removeFile(name);
  EXPECT_TRUE(mngPlayerData.getFilesList().empty());
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST_F(PlayerDataTest, DeeplyNestedTextDoesNotBringTheGameDown) {
  // Extra members pass the checks; they must not travel on into the game, and a
  // pasted code nested a million deep must not exhaust the stack anywhere.
  const std::string deep = std::string(1000000, '[') + std::string(1000000, ']');
  json j = snapshotToJson(mngPlayerData.buildSnapshot());
  std::string J = engine::encodeRecord(j);
  J.insert(1, "\"extra\":" + deep + ",");
  const std::string list = "\"dl_reward_list\":[";
  const size_t at = J.find(list);
  ASSERT_NE(at, std::string::npos);
  J.insert(at + list.size() + 1, "\"extra\":" + deep + ",");
  auto snapshot = mngPlayerData.getData(exportCode::make(J, gameSettings().exportSalt));
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->dl_reward_list, saveDefaults::dailyRewardList());
  EXPECT_TRUE(mngPlayerData.loadTableToGame(*snapshot));
  // Too deep where a number belongs: refused quietly.
  j["cr_gold"] = 0;
  J = engine::encodeRecord(j);
  J.replace(J.find("\"cr_gold\":0") + 10, 1, deep);
  EXPECT_FALSE(mngPlayerData.getData(exportCode::make(J, gameSettings().exportSalt)));
  EXPECT_EQ(alerts, 0);
}

TEST_F(PlayerDataTest, TheFuzzSeedsAreCodesTheGameAccepts) {
  // The fuzz targets start from these; a seed the checks refuse would leave the
  // loading paths unexplored.
  const std::string seeds = std::string(TAPSMITH_SOURCE_DIR) + "/tests/fuzz/seeds/";
  for (const char* name : {"new_game.code", "new_game_wrapped.code", "late_game.code",
                           "late_game_wrapped.code"}) {
    auto text = engine::Files::readText(seeds + "fuzz_save_code/" + name);
    ASSERT_TRUE(text) << name;
    EXPECT_TRUE(mngPlayerData.getData(*text)) << name;
  }
  for (const char* name : {"new_game.json", "late_game.json"}) {
    auto text = engine::Files::readText(seeds + "fuzz_snapshot_check/" + name);
    ASSERT_TRUE(text) << name;
    EXPECT_TRUE(mngPlayerData.getData(exportCode::make(*text, gameSettings().exportSalt))) << name;
  }
  EXPECT_EQ(alerts, 0);
}

}  // namespace
