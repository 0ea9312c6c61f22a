// The settings page and the backup rows tell what really happened on disk.
#include <cerrno>

#include "engine/core/contentArea.h"
#include "engine/core/nativeAlert.h"
#include "engine/services/files.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/model/saveProblems.h"
#include "src/screens/uiScreenMenu.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/upperText.h"
#include "src/windows/uiTabLoadGame.h"
#include "src/windows/uiWindowLoadGame.h"
#include "src/windows/uiWindowSettings.h"

namespace {

using engine::FileOp;

// Runs the real menu, settings page and backup list over a started game while chosen file
// operations are made to fail. Each test fails an operation first, checks what the player is told,
// then lifts the fault and repeats the same action.
class SaveResultTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    startToGame();
    // Both are cleared after the game has started, so the tests count only their own alerts. A
    // problem already told raises no second alert, so a remembered one would hide the first.
    saveProblems::forgetShown();
    engine::NativeAlert::clearHistory();
    screenRegistry().overlay = [](const std::string& name, engine::Group* scene) -> std::shared_ptr<uiOverlay> {
      const auto& area = engine::contentArea();
      if (name == "menu") return uiScreenMenu::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
      return nullptr;
    };
  }
  void TearDown() override {
    // The fault is set on engine::Files itself, not on this fixture, so it would outlast the test.
    // It is lifted before the base class cleans up.
    engine::Files::setFault({});
    GameTest::TearDown();
  }
  // Returns null if the menu did not open or the page has another type, so callers assert on the
  // result before using it.
  uiWindowSettings* openSettings() {
    scene()->showScreen("menu");
    h.advance(20);
    auto* m = dynamic_cast<uiScreenMenu*>(scene()->overlay("menu"));
    if (!m) return nullptr;
    m->switchScreen("settings");
    return dynamic_cast<uiWindowSettings*>(m->windows["settings"].get());
  }
  // Lets the window or page shown last finish appearing, then taps.
  void tapObject(engine::DisplayObject* o) {
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_NE(o, nullptr);
    h.advance(uiWindowBase::kMinAppearMs);
    // An object's x and y are in its parent's coordinates, so the parent does the conversion.
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
    h.advance(20);
  }
  // Fails one kind of operation, and only on paths containing /backups; returning 0 lets other
  // file work through. The lambda copies op and error because it is called after this function has
  // returned.
  static void failBackups(FileOp op, int error) {
    engine::Files::setFault([=](FileOp o, const std::string& p) {
      return o == op && p.find("/backups") != std::string::npos ? error : 0;
    });
  }
  // Counts over the whole history since SetUp, so a repeated failure that stays at 1 proves no new
  // alert came.
  size_t alertsTitled(const std::string& key) {
    size_t n = 0;
    for (const auto& r : engine::NativeAlert::history())
      if (r.title == lang.getString(key)) ++n;
    return n;
  }
};

TEST_F(SaveResultTest, SavedShowsOnlyAfterTheBackupIsWritten) {
  auto* s = openSettings();
  ASSERT_NE(s, nullptr);
  const size_t before = mngPlayerData.getFilesList().size();
  failBackups(FileOp::Write, ENOSPC);
  tapObject(s->findByName("settingsSave"));
  EXPECT_EQ(mngPlayerData.getFilesList().size(), before);
  ASSERT_TRUE(s->saveConfirm->isVisible);
  EXPECT_EQ(s->saveConfirm->text(), upperText(lang.getString("save_failed")) + "!");
  EXPECT_EQ(alertsTitled("backup_failed_title"), 1u);
  const auto* a = engine::NativeAlert::current();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->message.find(backupFiles::folder()), std::string::npos) << a->message;
  engine::NativeAlert::press(1);

  // Failing again tells the page, not another alert.
  tapObject(s->findByName("settingsSave"));
  EXPECT_EQ(s->saveConfirm->text(), upperText(lang.getString("save_failed")) + "!");
  EXPECT_EQ(alertsTitled("backup_failed_title"), 1u);

  engine::Files::setFault({});
  tapObject(s->findByName("settingsSave"));
  EXPECT_EQ(mngPlayerData.getFilesList().size(), before + 1);
  EXPECT_EQ(s->saveConfirm->text(), upperText(lang.getString("saved")) + "!");
}

// The save button writes the progress and a backup: with the save files failing and
// the backup written, the page says only the backup was saved, never "SAVED!".
TEST_F(SaveResultTest, ABackupAloneIsNotToldAsSaved) {
  auto* s = openSettings();
  ASSERT_NE(s, nullptr);
  const size_t before = mngPlayerData.getFilesList().size();
  engine::Files::setFault([](FileOp o, const std::string& p) {
    return o == FileOp::Write && p.find("/backups") == std::string::npos ? EROFS : 0;
  });
  resources.add("gold", 25);  // played since the last save
  tapObject(s->findByName("settingsSave"));
  EXPECT_EQ(mngPlayerData.getFilesList().size(), before + 1) << "the backup is written";
  ASSERT_TRUE(s->saveConfirm->isVisible);
  EXPECT_EQ(s->saveConfirm->text(), upperText(lang.getString("backup_only_saved")) + "!");
  EXPECT_EQ(alertsTitled("save_failed_title"), 1u);
  engine::NativeAlert::press(1);

  engine::Files::setFault({});
  h.advance(1100);  // a second later: a new backup name
  tapObject(s->findByName("settingsSave"));
  EXPECT_EQ(s->saveConfirm->text(), upperText(lang.getString("saved")) + "!");
}

TEST_F(SaveResultTest, ADeletedRowSaysRemovedOnlyWhenTheFileIsGone) {
  // With the folder emptied, the one file written below has to be the only row.
  for (const auto& n : backupFiles::list()) backupFiles::remove(n);
  // The name must have the exact form of a backup name, without zero padding, or the list would
  // pass over it.
  const std::string name = "BACKUP 12.1.2025 (9-0-0).pdat";
  ASSERT_TRUE(backupFiles::write(name, mngPlayerData.getString()));
  auto win = uiWindowLoadGame::create({.parent = scene()});
  ASSERT_EQ(win->data_cards.size(), 1u);
  auto* row = win->data_cards[0].get();

  failBackups(FileOp::Remove, EACCES);
  // The file is still on disk, so the row has to keep its name, data and load button.
  row->deleteFile();
  EXPECT_EQ(row->file, name);
  EXPECT_TRUE(row->data.has_value());
  EXPECT_TRUE(row->loadBtn);
  EXPECT_EQ(row->title->text(), name);
  EXPECT_EQ(alertsTitled("backup_remove_failed_title"), 1u);
  const auto* a = engine::NativeAlert::current();
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->message.find(name), std::string::npos);
  // The injected EACCES has to reach the player as the permission reason in words.
  EXPECT_NE(a->message.find(lang.getString("save_reason_permission")), std::string::npos);
  engine::NativeAlert::press(1);
  EXPECT_TRUE(engine::Files::exists(backupFiles::folder() + "/" + name));

  engine::Files::setFault({});
  // The retry works on the same row, which is possible only because the failed attempt left its
  // file name in place.
  row->deleteFile();
  EXPECT_TRUE(row->file.empty());
  EXPECT_EQ(row->title->text(), lang.getString("file_removed"));
  EXPECT_FALSE(engine::Files::exists(backupFiles::folder() + "/" + name));
}

}  // namespace
