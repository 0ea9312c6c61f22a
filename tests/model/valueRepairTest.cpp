#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/services/device.h"
#include "engine/services/files.h"
#include "persistFixture.h"
#include "src/model/backupFiles.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"

namespace {

using nlohmann::json;
// Every stored value, by file and key.
using Form = std::map<std::pair<std::string, std::string>, json>;

Form storedForm() {
  saveGame();
  Form f;
  for (const auto& k : saveDefaults::all(engine::clock().wallSeconds())) {
    auto v = engine::store().get(k.file, k.key);
    f[{k.file, k.key}] = v ? *v : json();
  }
  return f;
}

// Two moments of one game: a backup made at the first, every save file at the second,
// and every number of the files differing between the two.
class ValueRepairTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);  // plain JSON files, to damage by hand
    persist::load();
    play(0);
    persist::saveAndFlush();
    ASSERT_TRUE(mngPlayerData.saveToFile());
    backup_ = backupFiles::nameForNow();
    inBackup_ = storedForm();
    engine::clock().setWallSeconds(kStartWall + 100);
    play(1);
    persist::saveAndFlush();
    inFiles_ = storedForm();
    for (const auto& f : saveFile::all()) {
      auto text = engine::Files::readText(path(f));
      ASSERT_TRUE(text) << f;
      files_[f] = json::parse(*text);
    }
    keepAlert_ = mngPlayerData.showAlert;
    mngPlayerData.showAlert = [this](const std::string& t, const std::string& m, const std::string&) {
      alerts.push_back(t + " | " + m);
    };
  }
  void TearDown() override {
    mngPlayerData.showAlert = keepAlert_;
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }

  // Moment 0 or 1: each number a little larger at the later one.
  static void play(int later) {
    const int n = later * 3;
    resources.set("gold", 5000 + 1000 * n);
    resources.set("gems", 500 + n);
    resources.set("skill_points", 5 + n);
    playerStats.autoTap = 30 + n;
    playerStats.buffs = {.dmg = double(1 - later), .gold = double(later), .exp = double(1 - later)};
    playerStats.playerInventory = {{"noviceSword", 2 + n}, {"sword_08", 3 + n}, {"sword_14", 4 + n}};
    for (size_t i = 0; i < PlayerStats::upgradeIds.size(); ++i)
      playerStats.upgrades[std::string(PlayerStats::upgradeIds[i])] = static_cast<int>(2 + i + n);
    mngLevel.currentLevel = 12 + n;
    mngLevel.progress = 3 + n;
    auto& st = playerStats.statistic;
    st.max_zone = 12 + n;
    st.tutorial_step = 4 + n;
    st.totalLogins = 4 + n;
    st.rebirths = 1 + n;
    st.qRewCollected = 1 + n;
    st.freeChsetTime = engine::clock().wallSeconds() + 50;
    st.lastLogin = engine::clock().wallSeconds();
    mngQuests.rewards_id = 2 + later;
    mngQuests.rewards_progress = 10 + n;
    for (int i = 0; i < 3; ++i) {
      auto& q = mngQuests.quests[i];
      q = MngQuests::makeQuest(1 + 2 * i + later, engine::clock().wallSeconds());
      q.progress = 1 + later;
    }
    engine::store().set(saveFile::quests, "daily_reward_time", kStartWall - 86400 * (3 - later));
    engine::store().set(saveFile::quests, "daily_reward_collected", 1 + n);
    mngPlayerSpec.currentSpec = 1 + later;
    for (int i = 0; i < 3; ++i) mngPlayerSpec.specsProgress[i] = {.exp = 10.0 + i + n, .level = 3 + i + n};
    for (std::string_view id : MngAchievements::ids)
      if (auto it = mngAchievements.achievements.find(id); it != mngAchievements.achievements.end()) {
        it->second.currentProgress = 5 + n;
        it->second.currentLevel = 1 + later;
      }
  }

  // The files of the later moment, with one value of one of them replaced, and no
  // journal that would hold the file's last bytes.
  void writeFiles(const std::string& damaged, const json::json_pointer& at, const json& value) {
    for (const auto& e : std::filesystem::directory_iterator(dir_)) {
      const std::string name = e.path().filename().string();
      if (name.starts_with("store.journal") || name.ends_with(".bad")) std::filesystem::remove(e.path());
    }
    for (const auto& [file, content] : files_) {
      json j = content;
      if (file == damaged) j[at] = value;
      std::ofstream(path(file), std::ios::trunc) << j.dump();
    }
  }

  std::string backup_;
  Form inBackup_, inFiles_;
  std::map<std::string, json> files_;
  std::vector<std::string> alerts;

 private:
  MngPlayerData::AlertHook keepAlert_;
};

// Each number of each save file, made a text, a list or 1e308: the start takes it
// from the backup (the player file's five keys with a copy file of their own from the
// copy, a copy's own value from the player file), every other value keeps its newer
// state, and the damaged file is kept as NAME.bad.
TEST_F(ValueRepairTest, NothingTheBackupHoldsIsLostToABrokenValue) {
  const json kinds[] = {"x", json::array(), 1e308};
  const std::set<std::string> copied = {"currentWeapon", "playerInventory", "weaponSlots", "gold", "gems"};
  int cases = 0;
  for (const auto& [file, content] : files_) {
    int leaves = 0;  // the file's first number is broken all three ways, the others one way each, in turn
    for (const auto& [key, value] : content.items()) {
      // The talent tree's version is the game's own, written again at every save.
      if (key == "defaults" || key == "tree_version") continue;
      // The numbers of this value: itself, or the members and items it holds.
      std::vector<json::json_pointer> numbers;
      const json flat = json(value).flatten();
      for (const auto& [leaf, v] : flat.items())
        if (v.is_number()) numbers.push_back(json::json_pointer("/" + key) / json::json_pointer(leaf));
      for (const auto& at : numbers) {
        const int leaf = leaves++;
        for (int k = 0; k < 3; ++k) {
          if (leaf > 0 && k != leaf % 3) continue;
          const json& kind = kinds[k];
          const std::string what = file + " " + at.to_string() + " = " + kind.dump();
          SCOPED_TRACE(what);
          ++cases;
          writeFiles(file, at, kind);
          engine::store().clearCache();
          alerts.clear();
          persist::load();
          const Form now = storedForm();

          Form expected = inFiles_;
          const bool keptByCopy = file.starts_with("pldat_a_") || (file == saveFile::player && copied.contains(key));
          if (!keptByCopy) {
            json& v = expected[{file, key}];
            const json& old = inBackup_[{file, key}];
            // A member of an object or a weapon's level comes alone; an achievement whole.
            if (v.is_object()) {
              v[at.back()] = old[at.back()];
            } else {
              v = old;
            }
          }
          for (const auto& [where, v] : expected) {
            auto it = now.find(where);
            ASSERT_NE(it, now.end());
            EXPECT_EQ(it->second, v) << where.first << " " << where.second;
          }
          if (keptByCopy) {
            EXPECT_TRUE(alerts.empty()) << alerts[0];
          } else {
            EXPECT_TRUE(std::filesystem::exists(path(file + ".bad"))) << "the damaged file is kept";
            ASSERT_EQ(alerts.size(), 1u);
            EXPECT_NE(alerts[0].find(backup_), std::string::npos) << alerts[0];
            EXPECT_NE(alerts[0].find(file), std::string::npos) << alerts[0];
          }
          if (HasFailure()) return;
        }
      }
    }
  }
  EXPECT_GT(cases, 36);
}

// Without a backup a broken value reads as its default, as before, and nothing is told.
TEST_F(ValueRepairTest, WithoutABackupABrokenValueIsItsDefault) {
  for (const auto& n : backupFiles::list()) backupFiles::remove(n);
  writeFiles(saveFile::upgrades, json::json_pointer("/critDmg"), "x");
  engine::store().clearCache();
  persist::load();
  EXPECT_EQ(playerStats.getUpgradeLevel("critDmg"), 1);
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), (inFiles_[{saveFile::upgrades, "dmgBase"}].get<int>()));
  EXPECT_TRUE(alerts.empty());
}

}  // namespace
