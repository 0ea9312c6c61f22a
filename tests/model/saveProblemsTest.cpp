// Save files that cannot be read or written, through the real save layer with faults
// injected into the files service (permissions prove nothing when tests run as root).
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>

#include "engine/services/console.h"
#include "engine/services/device.h"
#include "engine/services/fileJobs.h"
#include "engine/services/files.h"
#include "libs/lang.h"
#include "persistFixture.h"
#include "src/model/backupFiles.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/saveProblems.h"

namespace {

using engine::FileOp;
using nlohmann::json;

// One call of the alert hook as the tests see it. The hook's third argument is dropped, so nothing
// here can check it.
struct Alert {
  std::string title, message;
};

// Records alerts and console lines instead of showing them. A test brings the model to a known
// state, injects an errno with fail(), runs the save code and then compares the recorded text with
// what is really on disk.
class SaveProblemsTest : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);
    // The real English texts are loaded because several tests compare an alert word for word.
    lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
    lang.setLanguage("en");
    // What has been told is remembered beyond a single test; without this, an alert shown by an
    // earlier test would be held back in the next one.
    saveProblems::forgetShown();
    // Both hooks capture this fixture, so TearDown has to take them out before the object is
    // destroyed.
    saveProblems::setAlert([this](const std::string& t, const std::string& m, const std::string&) {
      alerts.push_back({t, m});
    });
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    // The fault hook is global too: left in place, it would fail file operations of the tests that
    // follow.
    engine::Files::setFault({});
    engine::setConsoleSink({});
    saveProblems::setAlert({});
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }
  // A first run that reached zone 12, then a fresh start on its files.
  void playToZone12() {
    persist::load();
    mngLevel.currentLevel = 12;
    persist::saveAndFlush();
    // Drops the values held in memory, so the next load has to go to the files and meets the
    // injected fault.
    engine::store().clearCache();
  }
  // Makes op (or several) fail with error on paths that hold part.
  static void fail(std::set<FileOp> ops, std::string part, int error) {
    // The hook answers with an errno, and 0 lets the operation through. The match is on any part
    // of the path, so "/pldat_s.json" also covers "/pldat_s.json.bad". A later call takes the
    // place of the earlier fault, as the loop over write errors relies on.
    engine::Files::setFault([=](FileOp op, const std::string& p) {
      return ops.count(op) && p.find(part) != std::string::npos ? error : 0;
    });
  }
  // Searches the lines recorded since the test began or last cleared them.
  bool console(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // Reads the file itself, not the store's copy in memory. A file that can't be read gives null,
  // and text that is not JSON gives a discarded value without an exception; is_object() is false
  // for both.
  json onDisk(const std::string& name) {
    auto text = engine::Files::readText(path(name));
    return text ? json::parse(*text, nullptr, false) : json();
  }

  std::vector<Alert> alerts;
  std::vector<std::string> lines;
};

// The file holds zone 12 but its read fails, so the game starts on defaults at zone 1. The next
// save may write that state only after the old file has been moved to the .bad name.
TEST_F(SaveProblemsTest, AnUnreadableSaveFileIsKeptAsideNeverReplacedUnseen) {
  playToZone12();
  fail({FileOp::Read}, "/pldat_s.json", EIO);
  persist::load();
  // The file could be read again from here on, but the model already runs on defaults. The save
  // below must still treat the old content as unseen.
  engine::Files::setFault({});
  EXPECT_EQ(mngLevel.currentLevel, 1);
  persist::saveAndFlush();
  // The unreadable bytes are kept whole beside the new file.
  EXPECT_EQ(onDisk("pldat_s.json.bad")["cur_zone"], 12);
  EXPECT_EQ(onDisk("pldat_s.json")["cur_zone"], 1);
  // One alert covers the whole event; it has to name the file, the kept copy, the folder and the
  // reason.
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_EQ(alerts[0].title, lang.getString("save_unreadable_title"));
  EXPECT_NE(alerts[0].message.find("pldat_s.json"), std::string::npos) << alerts[0].message;
  EXPECT_NE(alerts[0].message.find("pldat_s.json.bad"), std::string::npos);
  EXPECT_NE(alerts[0].message.find(dir_), std::string::npos) << "names the folder";
  EXPECT_NE(alerts[0].message.find("a disk error"), std::string::npos);
  EXPECT_TRUE(console("pldat_s.json.bad"));
}

// With Rename failing as well, the file can't be set aside. The only way left to keep its progress
// is to leave it alone for the rest of the run, while the other save files go on being written.
TEST_F(SaveProblemsTest, AnUnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
  playToZone12();
  // Taken as raw text, so that the comparison after the saves and the reset catches a change of
  // even one byte.
  const std::string before = *engine::Files::readText(path("pldat_s.json"));
  fail({FileOp::Read, FileOp::Rename}, "/pldat_s.json", EACCES);
  persist::load();
  persist::saveAndFlush();
  resetGameData();  // even a reset leaves it alone
  persist::saveAndFlush();
  // Lifted before the checks, which read through the same files service and would otherwise fail
  // themselves.
  engine::Files::setFault({});
  EXPECT_EQ(*engine::Files::readText(path("pldat_s.json")), before);
  EXPECT_FALSE(engine::Files::exists(path("pldat_s.json.bad")));
  EXPECT_TRUE(onDisk("pldat_a.json").is_object()) << "the other files are still saved";
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].message.find("won't write over it"), std::string::npos) << alerts[0].message;
  EXPECT_NE(alerts[0].message.find("no permission"), std::string::npos);
  // Once it can be read again, the progress in it is all there.
  engine::store().clearCache();
  // The hold on the file ends with a load that can read it: zone 12 comes back, not the zone 1 the
  // game was running with.
  persist::load();
  EXPECT_EQ(mngLevel.currentLevel, 12);
}

struct WriteCase {
  int error;
  const char* reason;  // the English words the alert uses
};

// Each case plays a new run in which three saves fail. The player gets one alert with the reason
// in words, while the console gets a line with the system's own text for each failure.
TEST_F(SaveProblemsTest, AFailedSaveIsToldOncePerRunWithItsReasonAndFolder) {
  // ENAMETOOLONG covers the errors without words of their own, which share the general reason.
  const WriteCase cases[] = {{ENOSPC, "the disk is full"},
                             {EROFS, "the disk is read-only"},
                             {EACCES, "no permission"},
                             {ENOTDIR, "the data folder is not a folder"},
                             {EIO, "a disk error"},
                             {ENAMETOOLONG, "a system error"}};
  // A load and a save without faults come first, so that the failures below come from the injected
  // errors alone.
  persist::load();
  persist::saveAndFlush();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    saveProblems::forgetShown();  // a new run
    alerts.clear();
    lines.clear();
    fail({FileOp::Write, FileOp::Rename}, dir_, c.error);
    for (int i = 0; i < 3; ++i) {
      // Changes a value in each round, so that there is something new to write.
      resources.add("gold", 1);
      persist::saveAndFlush();
    }
    ASSERT_EQ(alerts.size(), 1u) << "one alert however many saves fail";
    EXPECT_EQ(alerts[0].title, "Progress not saved");
    EXPECT_EQ(alerts[0].message, std::string("Progress can't be saved: ") + c.reason + ".\nFolder: " + dir_);
    EXPECT_TRUE(console(std::strerror(c.error)));
    EXPECT_GE(lines.size(), 3u) << "a console line for every failure";
  }
  // The game went on; the next save that can be written is.
  engine::Files::setFault({});
  // A value no earlier round could have produced, which proves that this save reached the disk.
  resources.set("gold", 4321);
  persist::saveAndFlush();
  EXPECT_EQ(onDisk("pldat_a.json")["gold"], 4321);
}

// No fault is injected here: a plain file stands where the data folder should be, and ENOTDIR
// comes from the system itself. The reason must survive the way up to the alert.
TEST_F(SaveProblemsTest, ADataFolderThatIsAFileIsToldByItsRealReason) {
  const std::string file = path("not_a_folder");
  ASSERT_TRUE(engine::Files::writeAtomic(file, "x"));
  // The files service and the store each keep their own folder, so both are pointed at the plain
  // file.
  engine::files().setDocumentsDir(file);
  engine::store().setDirectory(file);
  persist::load();
  persist::saveAndFlush();
  EXPECT_FALSE(mngPlayerData.saveToFile());
  // Progress and backups are told separately: a failed save doesn't silence the alert for a failed
  // backup, which names the backups folder instead of the data folder.
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0].message, "Progress can't be saved: the data folder is not a folder.\nFolder: " + file);
  EXPECT_EQ(alerts[1].message,
            "The backup can't be saved: the data folder is not a folder.\nFolder: " + file + "/backups");
  EXPECT_TRUE(console("File error: " + file + "/backups: " + std::strerror(ENOTDIR)));
}

TEST_F(SaveProblemsTest, AMissingBackupsFolderOnAReadOnlyDiskSaysSo) {
  persist::load();
  fail({FileOp::MakeDir}, "/backups", EROFS);
  EXPECT_FALSE(mngPlayerData.saveToFile());
  EXPECT_TRUE(console(std::string("backups: ") + std::strerror(EROFS))) << (lines.empty() ? "" : lines.back());
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].message.find("the disk is read-only"), std::string::npos);
  // A backup that cannot be written into an existing folder: told the same way, once.
  engine::Files::setFault({});
  // Without the fault the folder gets made, so the next failure can only come from writing the
  // backup inside it.
  ASSERT_TRUE(mngPlayerData.saveToFile());
  // The closing slash limits the fault to files inside the folder and leaves the folder's own path
  // alone.
  fail({FileOp::Write}, "/backups/", ENOSPC);
  EXPECT_FALSE(mngPlayerData.saveToFile());
  EXPECT_TRUE(console(std::strerror(ENOSPC)));
  // Still the alert from the read-only disk: a second backup failure in the same run, even for
  // another reason, adds only a console line.
  EXPECT_EQ(alerts.size(), 1u);
}

// A reward's backup is written off the frame: its failure is told once the write has
// failed, the same way, and a later one that works is in the folder.
TEST_F(SaveProblemsTest, ABackupWrittenOffTheFrameIsToldWhenItFails) {
  persist::load();
  fail({FileOp::Write}, "/backups/", ENOSPC);
  mngPlayerData.saveToFileBehind();
  // Brings the queued write to its end; before that, neither the alert nor the file can be relied
  // on to be there.
  engine::fileJobs().settle();
  ASSERT_EQ(alerts.size(), 1u);
  EXPECT_NE(alerts[0].message.find("the disk is full"), std::string::npos) << alerts[0].message;
  EXPECT_NE(alerts[0].message.find(backupFiles::folder()), std::string::npos);
  EXPECT_TRUE(console(std::strerror(ENOSPC)));
  // A failed write must not leave a partial file that the list would offer as a backup.
  EXPECT_TRUE(mngPlayerData.getFilesList().empty());

  engine::Files::setFault({});
  mngPlayerData.saveToFileBehind();
  engine::fileJobs().settle();
  EXPECT_EQ(alerts.size(), 1u);
  ASSERT_EQ(mngPlayerData.getFilesList().size(), 1u);
  // Loading it back shows that the file is complete, not merely listed.
  EXPECT_TRUE(mngPlayerData.loadFromFile(mngPlayerData.getFilesList()[0]));
}

// The result of removeFile tells whether the file is gone, not whether this call deleted it. A
// refused removal is false, and removing a file that is already absent is true.
TEST_F(SaveProblemsTest, ABackupIsReportedGoneOnlyWhenItIsGone) {
  persist::load();
  ASSERT_TRUE(mngPlayerData.saveToFile());
  const std::string name = mngPlayerData.getFilesList().at(0);
  fail({FileOp::Remove}, name, EACCES);
  EXPECT_FALSE(mngPlayerData.removeFile(name));
  // errno has to outlast the call, since it is what tells the caller why the removal failed.
  EXPECT_EQ(errno, EACCES);
  EXPECT_TRUE(engine::Files::exists(backupFiles::folder() + "/" + name));
  engine::Files::setFault({});
  EXPECT_TRUE(mngPlayerData.removeFile(name));
  EXPECT_FALSE(engine::Files::exists(backupFiles::folder() + "/" + name));
  EXPECT_TRUE(mngPlayerData.removeFile(name)) << "already gone is gone";
}

// Each failure is told by what really happened: a retry that fails for another reason
// (creating a journal that exists on a read-only disk says "File exists") must not
// replace it, and a save file that is a folder is not the data folder being no folder.
TEST_F(SaveProblemsTest, AFailedSaveNamesItsRealReason) {
  struct Case {
    const char* name;
    std::function<void(const std::string& statisticFile)> spoil;
    const char* reason;
  };
  const Case cases[] = {
      {"a read-only disk", [](const std::string&) { fail({FileOp::Write}, "/", EROFS); }, "save_reason_read_only"},
      {"a folder in a save file's place",
       [](const std::string& file) {
         std::filesystem::remove(file);
         std::filesystem::create_directory(file);
       },
       "save_reason_is_folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
      alerts.clear();
      lines.clear();
    }
    playToZone12();
    persist::load();
    mngLevel.currentLevel = 11;
    persist::saveAndFlush();
    for (const char* j : engine::kJournalNames) ASSERT_TRUE(engine::Files::exists(path(j))) << "both journals are there";
    c.spoil(path(saveFile::statistic));
    mngLevel.currentLevel = 13;
    persist::saveAndFlush();
    engine::Files::setFault({});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_NE(alerts[0].message.find(lang.getString(c.reason)), std::string::npos) << alerts[0].message;
    EXPECT_EQ(alerts[0].message.find(lang.getString("save_reason_not_folder")), std::string::npos) << alerts[0].message;
    EXPECT_FALSE(console(std::strerror(EEXIST)));
  }
}

TEST_F(SaveProblemsTest, EveryErrorHasThePlayersWordsForIt) {
  const std::pair<int, const char*> reasons[] = {
      {ENOSPC, "save_reason_full"},      {EROFS, "save_reason_read_only"},     {EACCES, "save_reason_permission"},
      {ENOTDIR, "save_reason_not_folder"}, {EISDIR, "save_reason_is_folder"}, {ELOOP, "save_reason_not_file"},
      {EMLINK, "save_reason_not_file"},  {ENXIO, "save_reason_not_file"},      {EFBIG, "save_reason_too_large"},
      {ENOENT, "save_reason_missing"},   {EIO, "save_reason_io"},             {EPROTO, "save_reason_other"}};
  for (const auto& [error, key] : reasons) EXPECT_EQ(saveProblems::reasonText(error), lang.getString(key)) << key;
}

TEST_F(SaveProblemsTest, EveryMessageHasItsTextAndPlaceholdersInEveryLanguage) {
  const char* const keys[] = {"save_failed_title",     "save_failed_info",       "backup_failed_info",
                              "save_unreadable_title", "save_unreadable_kept",   "save_unreadable_left",
                              "save_reason_full",      "save_reason_read_only",  "save_reason_permission",
                              "save_reason_not_folder", "save_reason_io",        "save_reason_other",
                              "save_reason_is_folder", "save_reason_not_file",  "save_reason_too_large",
                              "save_reason_missing",
                              "save_failed", "backup_failed_title", "backup_remove_failed_title", "backup_remove_failed_info"};
  auto placeholders = [](const std::string& text) {
    std::set<std::string> found;
    const std::regex mark("\\{[a-z]+\\}");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
      found.insert(it->str());
    return found;
  };
  std::map<std::string, std::set<std::string>> english;
  for (const char* code : {"en", "ru", "ua"}) {
    lang.setLanguage(code);
    for (const char* k : keys) {
      ASSERT_TRUE(lang.strings.count(k)) << code << " lacks " << k;
      const std::string text = lang.strings.at(k);
      EXPECT_FALSE(text.empty()) << code << " " << k;
      if (std::string(code) == "en") english[k] = placeholders(text);
      else EXPECT_EQ(placeholders(text), english[k]) << code << " " << k;
    }
  }
  lang.setLanguage("en");
}

}  // namespace
