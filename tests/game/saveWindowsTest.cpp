#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "gameFixture.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiWindowBase.h"
#include "src/windows/uiTabLoadGame.h"
#include "src/windows/uiWindowExportImport.h"
#include "src/windows/uiWindowLoadGame.h"
#include "engine/services/clipboard.h"
#include "libs/lang.h"

namespace {

class SaveWindowsTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startToGame();
    for (const auto& n : backupFiles::list()) backupFiles::remove(n);
  }
};

TEST_F(SaveWindowsTest, ExportShowsLiveCodeAndBadCodeChangesNothing) {
  auto win = uiWindowExportImport::create({.parent = scene()});
  ASSERT_TRUE(win->exportCode);
  EXPECT_EQ(win->exportCode->text(), mngPlayerData.getString());
  EXPECT_FALSE(win->importBtn->enabled);
  win->testCode("garbage");
  EXPECT_EQ(win->importCode->text(), "Invalid Data or Code");
  EXPECT_FALSE(win->importBtn->enabled);
  EXPECT_FALSE(win->codeValid);
  // Surrounding blanks are accepted; an invalid code after a valid one disables again.
  win->testCode("  \n" + mngPlayerData.getString() + "\n ");
  EXPECT_TRUE(win->codeValid);
  EXPECT_TRUE(win->importBtn->enabled);
  win->testCode("AAAA");
  EXPECT_FALSE(win->importBtn->enabled);
  EXPECT_FALSE(win->snapshot.has_value());
}

// Forty backups over three years and every month, plus names that only look like
// backups: the list shows the 33 newest by their moments, newest first, and deletes
// the 7 oldest; the other files stay and take no place.
TEST_F(SaveWindowsTest, BackupListNewestFirstByDateAndPrunedToThirtyThree) {
  const std::string code = mngPlayerData.getString();
  struct Dated {
    std::tm t;
    std::string name;
  };
  std::vector<Dated> made;
  for (int i = 0; i < 40; ++i) {
    std::tm t{};
    t.tm_year = 2024 + i % 3 - 1900;  // 2024, 2025, 2026
    t.tm_mon = (i * 5) % 12;          // every month, one- and two-digit ones mixed
    t.tm_mday = 1 + (i * 7) % 28;
    t.tm_hour = (i * 11) % 24;
    t.tm_min = (i * 13) % 60;
    t.tm_sec = i;
    made.push_back({t, backupFiles::nameFor(t)});
    ASSERT_TRUE(backupFiles::write(made.back().name, code));
  }
  const char* strays[] = {"BACKUP 2.30.2025 (9-0-0).pdat",  "BACKUP 12.1.2025 (24-0-0).pdat",
                          "BACKUP 12.1.2025 (9-0-60).pdat", "BACKUP 12.01.2025 (9-0-0).pdat",
                          "BACKUP 2.29.2025 (9-0-0).pdat",  "notes.pdat",
                          "BACKUP 12.1.2025 (9-0-0).pdat.old"};
  std::filesystem::create_directories(dataDir() / "backups");
  for (const char* n : strays) std::ofstream(dataDir() / "backups" / n) << code;
  auto moment = [](std::tm t) { return std::mktime(&t); };
  std::sort(made.begin(), made.end(), [&](const Dated& a, const Dated& b) { return moment(a.t) > moment(b.t); });
  ASSERT_NE(made[0].name.substr(0, 9), made[39].name.substr(0, 9)) << "the dates are mixed";

  auto win = uiWindowLoadGame::create({.parent = scene()});
  // The tap makes the rows in view; the frames after it make the rest.
  EXPECT_EQ(win->data_cards.size(), uiWindowLoadGame::kRowsAtOnce);
  h.advance(16);
  EXPECT_EQ(win->data_cards.size(), uiWindowLoadGame::kRowsAtOnce + uiWindowLoadGame::kRowsPerFrame);
  h.advance(300);
  ASSERT_EQ(win->data_cards.size(), 33u);
  for (size_t i = 0; i < 33; ++i) EXPECT_EQ(win->data_cards[i]->file, made[i].name) << i;
  for (size_t i = 1; i < 33; ++i) EXPECT_GT(win->data_cards[i]->y, win->data_cards[i - 1]->y) << i;
  for (size_t i = 0; i < 40; ++i)
    EXPECT_EQ(std::filesystem::exists(dataDir() / "backups" / made[i].name), i < 33) << made[i].name;
  for (const char* n : strays) EXPECT_TRUE(std::filesystem::exists(dataDir() / "backups" / n)) << n;
  EXPECT_TRUE(win->data_cards.front()->data.has_value());

  auto* row = win->data_cards.front().get();
  row->deleteFile();
  EXPECT_TRUE(row->file.empty());
  EXPECT_FALSE(row->data.has_value());
  EXPECT_FALSE(row->loadBtn);
  EXPECT_EQ(backupFiles::list().size(), 32u);
  EXPECT_EQ(win->data_cards.size(), 33u);
}

TEST_F(SaveWindowsTest, DecemberIsNewerThanSeptemberAndALaterYearNewerStill) {
  const std::string code = mngPlayerData.getString();
  for (const char* n : {"BACKUP 9.30.2025 (9-0-0).pdat", "BACKUP 12.1.2025 (9-0-0).pdat",
                        "BACKUP 1.1.2026 (0-0-0).pdat", "BACKUP 12.1.2025 (10-0-0).pdat"})
    ASSERT_TRUE(backupFiles::write(n, code));
  auto win = uiWindowLoadGame::create({.parent = scene()});
  ASSERT_EQ(win->data_cards.size(), 4u);
  EXPECT_EQ(win->data_cards[0]->file, "BACKUP 1.1.2026 (0-0-0).pdat");
  EXPECT_EQ(win->data_cards[1]->file, "BACKUP 12.1.2025 (10-0-0).pdat");
  EXPECT_EQ(win->data_cards[2]->file, "BACKUP 12.1.2025 (9-0-0).pdat");
  EXPECT_EQ(win->data_cards[3]->file, "BACKUP 9.30.2025 (9-0-0).pdat");
}

// However many backups are broken, opening the list raises one alert, with their count.
TEST_F(SaveWindowsTest, BrokenBackupsAreToldInOneAlertWithTheirCount) {
  std::vector<std::string> alerts;
  auto keep = mngPlayerData.showAlert;
  mngPlayerData.showAlert = [&](const std::string& title, const std::string& message, const std::string&) {
    alerts.push_back(title + " | " + message);
  };
  const std::string code = mngPlayerData.getString();
  std::string otherDigest = code;  // a digest that no longer matches its content
  otherDigest[3] = otherDigest[3] == 'A' ? 'B' : 'A';
  for (int s = 0; s < 36; ++s) {
    const std::string n = "BACKUP 12.1.2025 (9-0-" + std::to_string(s) + ").pdat";
    ASSERT_TRUE(backupFiles::write(n, s < 3 ? code : s % 2 ? otherDigest : "not a code"));
  }
  // Closed before its last row: nothing more is made, nothing is told.
  auto early = uiWindowLoadGame::create({.parent = scene()});
  early->removeSelf();
  h.advance(300);
  EXPECT_EQ(early->data_cards.size(), uiWindowLoadGame::kRowsAtOnce);
  EXPECT_TRUE(alerts.empty());

  auto win = uiWindowLoadGame::create({.parent = scene()});
  EXPECT_TRUE(alerts.empty()) << "told once every row is made";
  h.advance(300);
  mngPlayerData.showAlert = keep;
  ASSERT_EQ(win->data_cards.size(), 33u);
  ASSERT_EQ(alerts.size(), 1u);
  // The three good ones are the oldest and were pruned: all 33 kept rows are broken.
  EXPECT_NE(alerts[0].find("33"), std::string::npos) << alerts[0];
  EXPECT_NE(alerts[0].find(lang.getString("backups_unreadable_title")), std::string::npos);
  for (auto& row : win->data_cards) EXPECT_FALSE(row->data.has_value());

  // Nothing broken: no alert at all.
  for (const auto& n : backupFiles::list()) backupFiles::remove(n);
  ASSERT_TRUE(backupFiles::write("BACKUP 12.1.2025 (9-0-0).pdat", code));
  alerts.clear();
  mngPlayerData.showAlert = [&](const std::string& t, const std::string&, const std::string&) { alerts.push_back(t); };
  auto quiet = uiWindowLoadGame::create({.parent = scene()});
  mngPlayerData.showAlert = keep;
  EXPECT_EQ(quiet->data_cards.size(), 1u);
  EXPECT_TRUE(alerts.empty());
}

// Every backup written prunes the folder to the kept ones at once.
TEST_F(SaveWindowsTest, EveryBackupWrittenPrunesTheFolder) {
  for (int i = 0; i < 60; ++i) {
    engine::clock().setWallSeconds(engine::clock().wallSeconds() + 61);
    ASSERT_TRUE(mngPlayerData.saveToFile());
    ASSERT_LE(backupFiles::list().size(), backupFiles::kKept);
  }
  const auto left = backupFiles::newestFirst(backupFiles::list());
  ASSERT_EQ(left.size(), backupFiles::kKept);
  EXPECT_EQ(left.front(), backupFiles::nameForNow()) << "the newest stays";
}

}  // namespace

namespace {
TEST_F(SaveWindowsTest, ImportOfCheckedCodeLoadsAndKeepsIt) {
  auto win = uiWindowExportImport::create({.parent = scene()});
  win->testCode(mngPlayerData.getString());
  ASSERT_TRUE(win->snapshot.has_value());
  win->snapshot->cr_gold = 12345;
  h.advance(uiWindowBase::kMinAppearMs);
  h.tap("importBtn");
  h.advance(3000);
  EXPECT_EQ(mngPlayerData.buildSnapshot().cr_gold, 12345);
}
}  // namespace

namespace {

// A finger that starts on a row's load button and slides away scrolls the list and
// loads nothing.
TEST_F(SaveWindowsTest, SlideOverLoadScrollsAndLoadsNothing) {
  SaveSnapshot other = mngPlayerData.buildSnapshot();
  other.cr_gold = 987654;
  const std::string code = mngPlayerData.getString();
  for (int i = 1; i <= 6; ++i) ASSERT_TRUE(backupFiles::write("BACKUP 1.1.2026 (0-0-" + std::to_string(i) + ").pdat", code));
  const double gold = mngPlayerData.buildSnapshot().cr_gold;
  auto win = uiWindowLoadGame::create({.parent = scene()});
  h.advance(16);  // the rows below the view come a frame later
  ASSERT_EQ(win->data_cards.size(), 6u);
  auto* row = win->data_cards[1].get();
  ASSERT_TRUE(row->loadBtn);
  row->data = other;  // what a load of this row would bring in
  auto* list = win->holder.get();
  const float before = list->contentPosition().y;
  const auto p = row->loadBtn->localToContent(0, 0);
  auto* sceneBefore = scene();
  h.advance(uiWindowBase::kMinAppearMs);  // a window takes touches once it has appeared
  h.drag(p.x, p.y, p.x, p.y - 150, 300);
  h.advance(3000);
  EXPECT_LT(list->contentPosition().y, before - 20) << "the list scrolled";
  EXPECT_EQ(scene(), sceneBefore) << "no restart";
  EXPECT_EQ(mngPlayerData.buildSnapshot().cr_gold, gold);
  EXPECT_FALSE(win->isGone());
}

// A deleted row keeps its place and says so in red, centred in the row.
TEST_F(SaveWindowsTest, DeletedRowShowsRedCentredText) {
  ASSERT_TRUE(backupFiles::write("BACKUP 12.31.2025 (23-59-59).pdat", mngPlayerData.getString()));
  auto win = uiWindowLoadGame::create({.parent = scene()});
  ASSERT_EQ(win->data_cards.size(), 1u);
  auto* row = win->data_cards[0].get();
  const float rowY = row->y;
  h.advance(uiWindowBase::kMinAppearMs);
  ASSERT_TRUE(h.tap("backupDelete"));
  EXPECT_TRUE(backupFiles::list().empty());
  auto* t = row->title.get();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->text(), lang.getString("file_removed"));
  ASSERT_FALSE(t->glyphs().empty());
  const auto red = t->fill;
  EXPECT_GT(red.r, 0.7f);
  EXPECT_LT(red.g, 0.3f);
  EXPECT_LT(red.b, 0.3f);
  const auto box = t->contentBounds();
  const auto mid = row->localToContent(0, 0);
  EXPECT_NEAR((box.xMin + box.xMax) / 2, mid.x, 1);
  EXPECT_NEAR((box.yMin + box.yMax) / 2, mid.y, 1);
  EXPECT_FALSE(row->loadBtn);
  EXPECT_EQ(row->findByName("backupDelete"), nullptr);
  EXPECT_FLOAT_EQ(row->y, rowY);
}

// The paste button reads the clipboard: a valid code, blanks around it, enables the
// import; then a bad one disables it again.
TEST_F(SaveWindowsTest, PasteButtonChecksTheClipboard) {
  auto win = uiWindowExportImport::create({.parent = scene()});
  const std::string code = mngPlayerData.getString();
  engine::clipboard().setText("  " + code + "\n");
  h.advance(uiWindowBase::kMinAppearMs);
  ASSERT_TRUE(h.tap("pasterBtn"));
  h.advance(50);
  EXPECT_TRUE(win->codeValid);
  EXPECT_TRUE(win->importBtn->enabled);
  EXPECT_EQ(win->importCode->text(), "  " + code + "\n");
  engine::clipboard().setText("not a code");
  ASSERT_TRUE(h.tap("pasterBtn"));
  h.advance(50);
  EXPECT_FALSE(win->codeValid);
  EXPECT_FALSE(win->importBtn->enabled);
  EXPECT_EQ(win->importCode->text(), "Invalid Data or Code");
}

}  // namespace

// A row names the moment of its backup in the player's language; in English it reads
// as the file's own name.
TEST_F(SaveWindowsTest, BackupRowNamesItsMomentInThePlayersLanguage) {
  ASSERT_TRUE(backupFiles::write("BACKUP 12.1.2025 (9-0-0).pdat", mngPlayerData.getString()));
  const std::pair<const char*, const char*> cases[] = {{"en", "BACKUP 12.1.2025 (9-0-0).pdat"},
                                                       {"ru", "Копия от 01.12.2025, 9:00:00"},
                                                       {"ua", "Копія від 01.12.2025, 9:00:00"}};
  for (const auto& [code, want] : cases) {
    SCOPED_TRACE(code);
    lang.setLanguage(code);
    auto win = uiWindowLoadGame::create({.parent = scene()});
    ASSERT_EQ(win->data_cards.size(), 1u);
    auto* t = win->data_cards[0]->title.get();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), want);
    win->removeSelf();
    h.advance(50);
  }
  lang.setLanguage("en");
}
