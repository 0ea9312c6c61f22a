#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <filesystem>
#include <fstream>

#include "engine/services/console.h"
#include "persistFixture.h"
#include "src/model/backupFiles.h"
#include "src/model/persist.h"

namespace {

// Takes the date as people write it and converts it to the offsets of std::tm, where years count
// from 1900 and months from 0: December 2025 becomes tm_year 125 and tm_mon 11.
std::tm at(int year, int month, int day, int hour, int minute, int second) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = second;
  return t;
}

TEST(BackupName, FromLocalDateAndTimeWithoutLeadingZeros) {
  EXPECT_EQ(backupFiles::nameFor(at(2025, 12, 1, 9, 0, 0)), "BACKUP 12.1.2025 (9-0-0).pdat");
  EXPECT_EQ(backupFiles::nameFor(at(2025, 3, 9, 14, 5, 7)), "BACKUP 3.9.2025 (14-5-7).pdat");
  EXPECT_EQ(backupFiles::nameFor(at(2026, 10, 31, 23, 59, 59)),
            "BACKUP 10.31.2026 (23-59-59).pdat");
}

TEST(BackupName, NowUsesTheWallClockInTheLocalZone) {
  engine::clock().setManual(true);
  const char* old = std::getenv("TZ");
  // Copied before setenv is called, since that call may invalidate the pointer from getenv. Later
  // on, old is only used to tell whether TZ was set at all.
  const std::string saved = old ? old : "";
  setenv("TZ", "UTC0", 1);
  tzset();
  engine::clock().setWallSeconds(1764579600);  // 9:00:00 UTC, 1 December 2025
  EXPECT_EQ(backupFiles::nameForNow(), "BACKUP 12.1.2025 (9-0-0).pdat");
  // POSIX writes the offset as what must be added to local time to get UTC, so -3 lies east and
  // 9:00 UTC reads as 12:00. The new zone counts only once tzset has run.
  setenv("TZ", "XYZ-3", 1);  // three hours east
  tzset();
  EXPECT_EQ(backupFiles::nameForNow(), "BACKUP 12.1.2025 (12-0-0).pdat");
  if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

TEST(BackupName, OnlyTheExactFormIsABackupName) {
  const char* good[] = {"BACKUP 12.1.2025 (9-0-0).pdat", "BACKUP 3.9.2025 (14-5-7).pdat",
                        "BACKUP 1.31.1999 (0-59-59).pdat", "BACKUP 2.29.2024 (23-0-0).pdat",
                        "BACKUP 2.29.2000 (0-0-0).pdat", "BACKUP 4.30.2025 (9-0-0).pdat"};
  for (const char* n : good) EXPECT_TRUE(backupFiles::isBackupName(n)) << n;
  const char* bad[] = {
      "",
      "BACKUP 12.1.2025 (9-0-0).pdat.tmp",
      ".BACKUP 12.1.2025 (9-0-0).pdat.tmpAbc123",
      "../BACKUP 12.1.2025 (9-0-0).pdat",
      "BACKUP 12.1.2025 (9-0-0).pdat/../../pldat_a.json",
      "sub/BACKUP 12.1.2025 (9-0-0).pdat",
      "BACKUP 12.1.2025 (9-0-0)/.pdat",
      "BACKUP 01.1.2025 (9-0-0).pdat",   // leading zero
      "BACKUP 13.1.2025 (9-0-0).pdat",   // month 13
      "BACKUP 12.32.2025 (9-0-0).pdat",  // day 32
      "BACKUP 12.1.25 (9-0-0).pdat",     // two-digit year
      "BACKUP 12.1.20251 (9-0-0).pdat",
      "BACKUP 12.1.2025 (24-0-0).pdat",
      "BACKUP 12.1.2025 (9-60-0).pdat",
      "BACKUP 12.1.2025 (9-0-60).pdat",  // no leap second
      "BACKUP 2.30.2025 (9-0-0).pdat",   // no such day
      "BACKUP 2.29.2025 (9-0-0).pdat",   // not a leap year
      "BACKUP 2.29.1900 (9-0-0).pdat",   // centuries are not, but every fourth one
      "BACKUP 4.31.2025 (9-0-0).pdat",
      "BACKUP 11.31.2025 (9-0-0).pdat",
      "BACKUP 0.1.2025 (9-0-0).pdat",
      "BACKUP 12.0.2025 (9-0-0).pdat",
      "BACKUP 12.1.2025 (9-0-00).pdat",
      "BACKUP 12.1.2025 (9-0-0).PDAT",
      "BACKUP 12.1.2025 (9-0-0)",
      "backup 12.1.2025 (9-0-0).pdat",
      "notes.pdat",
      "pldat_a.json",
      "BACKUP 12.1.2025 (9-0-0).pdat\n",
  };
  for (const char* n : bad) EXPECT_FALSE(backupFiles::isBackupName(n)) << n;
  // The explicit length keeps what follows the NUL: 29 characters of a valid name, the NUL, the x
  // and the literal's own terminator make 32. A check that stopped at the first NUL would accept
  // this name.
  EXPECT_FALSE(backupFiles::isBackupName(std::string("BACKUP 12.1.2025 (9-0-0).pdat\0x", 32)));
}

TEST(BackupName, StampOrdersByTheMomentNotByTheText) {
  const auto a = backupFiles::stampOf("BACKUP 9.30.2025 (23-59-59).pdat");
  const auto b = backupFiles::stampOf("BACKUP 12.1.2025 (0-0-0).pdat");
  // Both stamps are optional values, so they must be known to exist before they are dereferenced
  // below.
  ASSERT_TRUE(a && b);
  // As text the September name would sort after the December one, because "9" is greater than "1".
  EXPECT_LT(*a, *b);
  EXPECT_EQ(b->year, 2025);
  EXPECT_EQ(b->month, 12);
  EXPECT_EQ(a->second, 59);
  // Names that are no backups, here notes.pdat and 30 February, are dropped from the result.
  // 10-0-0 comes before 9-0-1 since hours compare as numbers.
  EXPECT_EQ(backupFiles::newestFirst({"BACKUP 9.30.2025 (9-0-0).pdat", "notes.pdat", "BACKUP 1.2.2026 (3-4-5).pdat",
                                      "BACKUP 12.1.2025 (9-0-0).pdat", "BACKUP 12.1.2025 (10-0-0).pdat",
                                      "BACKUP 12.1.2025 (9-0-1).pdat", "BACKUP 2.30.2025 (9-0-0).pdat"}),
            (std::vector<std::string>{"BACKUP 1.2.2026 (3-4-5).pdat", "BACKUP 12.1.2025 (10-0-0).pdat",
                                      "BACKUP 12.1.2025 (9-0-1).pdat", "BACKUP 12.1.2025 (9-0-0).pdat",
                                      "BACKUP 9.30.2025 (9-0-0).pdat"}));
}

class BackupFolderTest : public SaveFolderTest {};

// Pruning keeps the newest by date and never touches a file of another name.
TEST_F(BackupFolderTest, PruneKeepsTheNewestAndLeavesOtherFiles) {
  std::vector<std::string> names;
  // One backup a month, oldest first, from 1.28.2020 for i = 0 to 4.28.2023 for i = 39. Day 28
  // exists in every month, so each name is valid.
  for (int i = 0; i < 40; ++i) {
    names.push_back(backupFiles::nameFor(at(2020 + i / 12, 1 + i % 12, 28, 12, 0, 0)));
    ASSERT_TRUE(backupFiles::write(names.back(), "CODE"));
  }
  // Dated 2019, this would be the first to go if it were taken for a backup, but 30 February makes
  // it a foreign name.
  std::ofstream(path("backups/BACKUP 2.30.2019 (9-0-0).pdat")) << "x";
  std::ofstream(path("backups/notes.pdat")) << "x";
  backupFiles::prune();
  auto left = backupFiles::newestFirst(backupFiles::list());
  // 33 of the 40 remain. Walking the names backwards gives newest first, so i = 39 down to 7 are
  // kept and the seven oldest, 0 to 6, are gone.
  EXPECT_EQ(left, std::vector<std::string>(names.rbegin(), names.rbegin() + 33));
  EXPECT_TRUE(std::filesystem::exists(path("backups/BACKUP 2.30.2019 (9-0-0).pdat")));
  EXPECT_TRUE(std::filesystem::exists(path("backups/notes.pdat")));
}

TEST_F(BackupFolderTest, WriteListReadRemove) {
  EXPECT_TRUE(backupFiles::list().empty());  // no folder yet
  const std::string name = "BACKUP 12.1.2025 (9-0-0).pdat";
  // The first write has to create the folder as well, as none exists yet.
  ASSERT_TRUE(backupFiles::write(name, "CODE-ONE"));
  ASSERT_TRUE(backupFiles::write(name, "CODE-TWO"));  // same second: replaces
  EXPECT_EQ(backupFiles::list(), std::vector<std::string>{name});
  EXPECT_EQ(backupFiles::read(name), "CODE-TWO");
  backupFiles::remove(name);
  EXPECT_TRUE(backupFiles::list().empty());
  EXPECT_FALSE(backupFiles::read(name));
}

TEST_F(BackupFolderTest, ListKeepsOnlyBackupNames) {
  std::filesystem::create_directories(path("backups/folder.pdat"));
  for (const char* n : {"BACKUP 1.2.2025 (3-4-5).pdat", "BACKUP 12.1.2025 (9-0-0).pdat",
                        "notes.pdat", "x.pdat.old", ".BACKUP 1.2.2025 (3-4-5).pdat.tmpA1b2C3"})
    std::ofstream(path(std::string("backups/") + n)) << "x";
  auto names = backupFiles::list();
  // Sorted here so that the test does not depend on the order in which list returns the names.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"BACKUP 1.2.2025 (3-4-5).pdat",
                                             "BACKUP 12.1.2025 (9-0-0).pdat"}));
}

TEST_F(BackupFolderTest, OtherNamesNeverReachTheFileSystem) {
  std::ofstream(path("pldat_a.json")) << "{}";
  std::filesystem::create_directories(path("backups"));
  std::ofstream(path("backups/notes.pdat")) << "keep";
  // The last name leads back to a file inside the backups folder, and notes.pdat lies there
  // directly, so the refusal must rest on the form of the name and not on where the path ends up.
  for (const char* n : {"../pldat_a.json", "notes.pdat", "..", "/etc/passwd",
                        "../backups/notes.pdat"}) {
    EXPECT_FALSE(backupFiles::read(n)) << n;
    backupFiles::remove(n);
    EXPECT_FALSE(backupFiles::write(n, "overwritten")) << n;
  }
  EXPECT_TRUE(std::filesystem::exists(path("pldat_a.json")));
  EXPECT_TRUE(std::filesystem::exists(path("backups/notes.pdat")));
  // Existence alone would not reveal an overwritten file, so the content is compared too.
  std::ifstream in(path("pldat_a.json"));
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "{}");
}

TEST_F(BackupFolderTest, UnwritableFolderGivesAConsoleLineAndNoFile) {
  // A plain file where the folder should be.
  std::ofstream(path("backups")) << "in the way";
  std::vector<std::string> lines;
  engine::setConsoleSink([&](const std::string& l) { lines.push_back(l); });
  EXPECT_FALSE(backupFiles::write("BACKUP 12.1.2025 (9-0-0).pdat", "CODE"));
  EXPECT_FALSE(backupFiles::read("BACKUP 12.1.2025 (9-0-0).pdat"));
  // The sink refers to the local lines vector and must not outlive it.
  engine::setConsoleSink(nullptr);
  // One line for the failed write and one for the failed read.
  ASSERT_EQ(lines.size(), 2u);
  for (const auto& l : lines) EXPECT_EQ(l.rfind("File error: ", 0), 0u) << l;
}

// A backups folder that is a link may lead anywhere: files there named like backups
// are not the game's to delete.
TEST_F(BackupFolderTest, ALinkedBackupsFolderIsNotPrunedThrough) {
  std::filesystem::create_directories(path("elsewhere"));
  for (int i = 0; i < 40; ++i) std::ofstream(path("elsewhere/" + backupFiles::nameFor(at(2020 + i, 1, 28, 12, 0, 0)))) << "x";
  ASSERT_EQ(::symlink(path("elsewhere").c_str(), path("backups").c_str()), 0);
  std::vector<std::string> lines;
  engine::setConsoleSink([&](const std::string& l) { lines.push_back(l); });
  backupFiles::prune();
  engine::setConsoleSink(nullptr);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path("elsewhere")), {}), 40);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("not removed"), std::string::npos) << lines[0];
}

// A backup that is a link, a pipe or huge is not read (and a pipe does not hold the game up).
TEST_F(BackupFolderTest, OnlyARegularBackupOfASaneSizeIsRead) {
  std::filesystem::create_directories(path("backups"));
  std::ofstream(path("code.txt")) << "CODE";
  const std::string link = "BACKUP 1.1.2025 (9-0-0).pdat", pipe = "BACKUP 1.2.2025 (9-0-0).pdat",
                    huge = "BACKUP 1.3.2025 (9-0-0).pdat";
  ASSERT_EQ(::symlink(path("code.txt").c_str(), path("backups/" + link).c_str()), 0);
  ASSERT_EQ(::mkfifo(path("backups/" + pipe).c_str(), 0644), 0);
  std::ofstream(path("backups/" + huge)) << std::string(2 << 20, 'A');
  EXPECT_FALSE(backupFiles::read(link));
  EXPECT_EQ(errno, ELOOP);
  auto fromPipe = std::async(std::launch::async, [&] { return backupFiles::read(pipe); });
  if (fromPipe.wait_for(std::chrono::seconds(3)) != std::future_status::ready) {
    ADD_FAILURE() << "reading a pipe waits for a writer";
    const int w = ::open(path("backups/" + pipe).c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) ::close(w);
  }
  EXPECT_FALSE(fromPipe.get());
  EXPECT_FALSE(backupFiles::read(huge));
  EXPECT_EQ(errno, EFBIG);
  EXPECT_EQ(backupFiles::list().size(), 3u) << "they are listed, and told unreadable when opened";
}

// A kill during a backup's write leaves its temporary; the next start removes it.
TEST_F(BackupFolderTest, TemporariesOfAKilledBackupWriteGoAtStart) {
  ASSERT_TRUE(backupFiles::write("BACKUP 1.2.2025 (3-4-5).pdat", "CODE"));
  const std::string leftover = path("backups/.BACKUP 1.2.2025 (3-4-6).pdat.tmpA1b2C3");
  std::ofstream(leftover) << "half a co";
  std::ofstream(path("backups/notes.txt")) << "mine";
  persist::load();
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_TRUE(std::filesystem::exists(path("backups/notes.txt")));
  EXPECT_EQ(backupFiles::read("BACKUP 1.2.2025 (3-4-5).pdat"), "CODE");
}

}  // namespace
