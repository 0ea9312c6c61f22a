#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/services/device.h"
#include "engine/services/files.h"
#include "libs/lang.h"
#include "persistFixture.h"
#include "src/model/backupFiles.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/saveRepair.h"

namespace {

using nlohmann::json;

// A save with a backup made at one moment and the files moved on since: the backup
// holds zone 12, 5000 gold, damage level 5, 30 s of auto-tap; the files zone 14, 9000
// gold, level 7, 60 s.
class SaveRepairTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);
    persist::load();
    play(12, 5000, 5, 30);
    ASSERT_TRUE(mngPlayerData.saveToFile());
    // Must be taken before the clock moves, because the name is made from the current time.
    backup_ = backupFiles::nameForNow();
    engine::clock().setWallSeconds(kStartWall + 100);
    play(14, 9000, 7, 60);
    // Saved on each SetUp and put back by TearDown. Two SetUps in a row would save the recording
    // hook itself and lose the real one.
    keepAlert_ = mngPlayerData.showAlert;
    mngPlayerData.showAlert = [this](const std::string& t, const std::string& m, const std::string&) {
      alerts.push_back(t + " | " + m);
    };
  }
  void TearDown() override {
    engine::Files::setFault(nullptr);
    mngPlayerData.showAlert = keepAlert_;
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }
  // Sets the model and writes it out at once. The zone also serves as the highest zone and the
  // login count, and gems are a tenth of the gold: 5000 gives 500, 9000 gives 900.
  static void play(int zone, double gold, int dmgLevel, double autoTap) {
    mngLevel.currentLevel = zone;
    playerStats.statistic.max_zone = zone;
    playerStats.statistic.totalLogins = zone;
    resources.set("gold", gold);
    resources.set("gems", gold / 10);
    playerStats.upgrades["dmgBase"] = dmgLevel;
    playerStats.autoTap = autoTap;
    persist::saveAndFlush();
  }

 public:
  void garble(const std::string& file) { std::ofstream(path(file)) << "{\"cur_zone\": 14, \"gold\": "; }
  // The journals gone too: only a backup can bring the damaged files back.
  void loseJournals() {
    for (const char* j : engine::kJournalNames) std::filesystem::remove(path(j));
  }

 protected:
  // A kill and the next start.
  static void restart() {
    // Without this, load() could be answered from memory and never meet the damaged file.
    engine::store().clearCache();
    persist::load();
  }
  json onDisk(const std::string& file) {
    auto text = engine::Files::readText(path(file));
    return text ? json::parse(*text, nullptr, false) : json();
  }

  std::string backup_;
  std::vector<std::string> alerts;

 private:
  MngPlayerData::AlertHook keepAlert_;
};

TEST_F(SaveRepairTest, OnlyTheLostFilesMembersComeFromTheNewestBackup) {
  struct Case {
    const char* name;
    std::function<void(SaveRepairTest&)> damage;
    int zone;
    double gold, gems;
    int dmgLevel;
    double autoTap;
  };
  const Case cases[] = {
      {"statistics file garbled", [](SaveRepairTest& t) { t.garble(saveFile::statistic); }, 12, 9000, 900, 7, 60},
      {"upgrades unreadable",
       [](SaveRepairTest&) {
         engine::Files::setFault([](engine::FileOp op, const std::string& p) {
           return op == engine::FileOp::Read && p.ends_with("/pldat_u.json") ? EIO : 0;
         });
       },
       14, 9000, 900, 5, 60},
      // The copies are newer than the backup: they keep the gold and gems.
      {"player file garbled", [](SaveRepairTest& t) { t.garble(saveFile::player); }, 14, 9000, 900, 7, 30},
      {"player file and its gold copy garbled",
       [](SaveRepairTest& t) {
         t.garble(saveFile::player);
         t.garble(saveFile::goldCopy);
       },
       14, 5000, 900, 7, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {  // a fresh folder with the same history each time
      TearDown();
      SetUp();
    }
    c.damage(*this);
    loseJournals();
    restart();
    engine::Files::setFault(nullptr);
    EXPECT_EQ(mngLevel.currentLevel, c.zone);
    EXPECT_EQ(resources.get("gold"), c.gold);
    EXPECT_EQ(resources.get("gems"), c.gems);
    EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), c.dmgLevel);
    EXPECT_EQ(playerStats.autoTap, c.autoTap);
    ASSERT_EQ(alerts.size(), 1u) << "told once";
    EXPECT_NE(alerts[0].find(backup_), std::string::npos) << alerts[0];
    EXPECT_EQ(alerts[0].rfind(lang.getString("backup_restored_title"), 0), 0u) << alerts[0];

    // The rebuilt state is on disk already: the next start reads it and says nothing.
    alerts.clear();
    restart();
    EXPECT_EQ(mngLevel.currentLevel, c.zone);
    EXPECT_EQ(resources.get("gold"), c.gold);
    EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), c.dmgLevel);
    EXPECT_TRUE(alerts.empty());
  }
}

// A file rebuilt only in play is not told as restored: one left alone unreadable (it
// could not be moved aside either) and one whose rebuilt state cannot be written both
// play from the backup, and the player hears that this part is not saved.
TEST_F(SaveRepairTest, WhatCannotBeWrittenIsToldAsPlayingFromTheBackup) {
  struct Case {
    const char* name;
    engine::Files::Fault fault;
  };
  const Case cases[] = {
      {"upgrades unreadable and not movable",
       [](engine::FileOp op, const std::string& p) {
         return (op == engine::FileOp::Read || op == engine::FileOp::Rename) && p.find("/pldat_u.json") != std::string::npos
                    ? EIO
                    : 0;
       }},
      {"upgrades unreadable and the folder read-only",
       [](engine::FileOp op, const std::string& p) {
         if (op == engine::FileOp::Read && p.ends_with("/pldat_u.json")) return EIO;
         return op == engine::FileOp::Write && p.find("/backups") == std::string::npos ? EROFS : 0;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
      alerts.clear();
    }
    loseJournals();
    engine::Files::setFault(c.fault);
    restart();
    engine::Files::setFault(nullptr);
    EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 5) << "the backup's level is in play";
    EXPECT_EQ(mngLevel.currentLevel, 14);
    std::vector<std::string> told;
    for (const auto& a : alerts)
      if (a.rfind(lang.getString("backup_in_play_title"), 0) == 0) told.push_back(a);
    ASSERT_EQ(told.size(), 1u) << (alerts.empty() ? "" : alerts[0]);
    EXPECT_NE(told[0].find("pldat_u.json"), std::string::npos) << told[0];
    EXPECT_NE(told[0].find(backup_), std::string::npos) << told[0];
    for (const auto& a : alerts) EXPECT_EQ(a.rfind(lang.getString("backup_restored_title"), 0), std::string::npos) << a;
  }
}

TEST_F(SaveRepairTest, RebuiltFileIsWrittenAtOnceBesideTheKeptBrokenOne) {
  garble(saveFile::statistic);
  loseJournals();
  restart();
  EXPECT_FALSE(engine::store().hasPendingWrites());
  EXPECT_EQ(onDisk(saveFile::statistic)["cur_zone"], 12);
  EXPECT_EQ(onDisk(saveFile::statistic)["totalLogins"], 12);
  EXPECT_TRUE(std::filesystem::exists(path(saveFile::statistic + ".bad"))) << "the damaged file is kept";
  EXPECT_EQ(onDisk(saveFile::player)["gold"], 9000) << "an intact file keeps its newer state";
}

TEST_F(SaveRepairTest, ABackupThatFailsItsChecksIsPassedOverForAnOlderOne) {
  // A newer backup whose digest no longer matches, and a newer one that is no code.
  std::string code = mngPlayerData.getString();
  code[3] = code[3] == 'A' ? 'B' : 'A';
  ASSERT_TRUE(backupFiles::write("BACKUP 1.1.2030 (0-0-0).pdat", code));
  ASSERT_TRUE(backupFiles::write("BACKUP 1.2.2030 (0-0-0).pdat", "not a code"));
  garble(saveFile::statistic);
  loseJournals();
  restart();
  EXPECT_EQ(mngLevel.currentLevel, 12);
  ASSERT_EQ(alerts.size(), 1u) << "no alert for the broken backups themselves";
  EXPECT_NE(alerts[0].find(backup_), std::string::npos) << alerts[0];
}

TEST_F(SaveRepairTest, WithoutAUsableBackupTheDefaultsStayAsBefore) {
  for (const auto& n : backupFiles::list()) backupFiles::remove(n);
  ASSERT_TRUE(backupFiles::write("BACKUP 1.1.2030 (0-0-0).pdat", "not a code"));
  garble(saveFile::statistic);
  loseJournals();
  restart();
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(playerStats.statistic.totalLogins, 0);
  EXPECT_EQ(resources.get("gold"), 9000);
  EXPECT_TRUE(alerts.empty());
}

// The journal of the last save holds the damaged files' latest bytes: they come back
// whole, newer than the backup, and the damaged ones are kept beside them.
TEST_F(SaveRepairTest, TheJournalsCopyOfADamagedFileWinsOverTheBackup) {
  const struct {
    const char* name;
    std::function<void(SaveRepairTest&)> damage;
  } cases[] = {
      {"statistics file garbled", [](SaveRepairTest& t) { t.garble(saveFile::statistic); }},
      {"upgrades unreadable",
       [](SaveRepairTest&) {
         engine::Files::setFault([](engine::FileOp op, const std::string& p) {
           return op == engine::FileOp::Read && p.ends_with("/pldat_u.json") ? EIO : 0;
         });
       }},
      {"player file and its gold copy garbled",
       [](SaveRepairTest& t) {
         t.garble(saveFile::player);
         t.garble(saveFile::goldCopy);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    c.damage(*this);
    restart();
    engine::Files::setFault(nullptr);
    EXPECT_EQ(mngLevel.currentLevel, 14);
    EXPECT_EQ(resources.get("gold"), 9000);
    EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 7);
    EXPECT_EQ(playerStats.autoTap, 60);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(onDisk(saveFile::statistic)["cur_zone"], 14);
    restart();
    EXPECT_EQ(mngLevel.currentLevel, 14);
    EXPECT_EQ(resources.get("gold"), 9000);
  }
  EXPECT_TRUE(std::filesystem::exists(path(saveFile::player + ".bad"))) << "the damaged file is kept";
  EXPECT_TRUE(std::filesystem::exists(path(saveFile::goldCopy + ".bad")));
}

// The backup is there but older. Seeing 14 and 60 instead of 12 and 30 shows that it is not
// applied when nothing is lost.
TEST_F(SaveRepairTest, IntactFilesNeedNoBackup) {
  restart();
  EXPECT_EQ(mngLevel.currentLevel, 14);
  EXPECT_EQ(playerStats.autoTap, 60);
  EXPECT_TRUE(alerts.empty());
}

}  // namespace
