#include <algorithm>

#include "gameFixture.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/ui/uiBaseButton.h"
#include "src/windows/uiTabLoadGame.h"
#include "src/windows/uiWindowExportImport.h"
#include "src/windows/uiWindowLoadGame.h"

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

TEST_F(SaveWindowsTest, BackupListSortedAsTextShownFromLastAndPruned) {
  const std::string code = mngPlayerData.getString();
  std::vector<std::string> names;
  for (int d = 1; d <= 40; ++d) {
    names.push_back("BACKUP " + std::to_string(1 + d % 12) + "." + std::to_string(1 + d % 28) + ".2025 (9-0-" + std::to_string(d) + ").pdat");
    ASSERT_TRUE(backupFiles::write(names.back(), code));
  }
  std::sort(names.begin(), names.end());
  auto win = uiWindowLoadGame::create({.parent = scene()});
  ASSERT_EQ(win->data_cards.size(), 33u);
  EXPECT_EQ(win->data_cards.front()->file, names.back());
  EXPECT_EQ(win->data_cards.back()->file, names[7]);
  auto left = backupFiles::list();
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, std::vector<std::string>(names.begin() + 7, names.end()));
  EXPECT_TRUE(win->data_cards.front()->data.has_value());

  auto* row = win->data_cards.front().get();
  row->deleteFile();
  EXPECT_TRUE(row->file.empty());
  EXPECT_FALSE(row->data.has_value());
  EXPECT_FALSE(row->loadBtn);
  EXPECT_EQ(backupFiles::list().size(), 32u);
  EXPECT_EQ(win->data_cards.size(), 33u);
}

TEST_F(SaveWindowsTest, DecemberSortsBeforeSeptember) {
  const std::string code = mngPlayerData.getString();
  ASSERT_TRUE(backupFiles::write("BACKUP 12.1.2025 (9-0-0).pdat", code));
  ASSERT_TRUE(backupFiles::write("BACKUP 9.30.2025 (9-0-0).pdat", code));
  auto win = uiWindowLoadGame::create({.parent = scene()});
  ASSERT_EQ(win->data_cards.size(), 2u);
  EXPECT_EQ(win->data_cards[0]->file, "BACKUP 9.30.2025 (9-0-0).pdat");
}

}  // namespace

namespace {
TEST_F(SaveWindowsTest, ImportOfCheckedCodeLoadsAndKeepsIt) {
  auto win = uiWindowExportImport::create({.parent = scene()});
  win->testCode(mngPlayerData.getString());
  ASSERT_TRUE(win->snapshot.has_value());
  win->snapshot->cr_gold = 12345;
  h.tap("importBtn");
  h.advance(3000);
  EXPECT_EQ(mngPlayerData.buildSnapshot().cr_gold, 12345);
}
}  // namespace
