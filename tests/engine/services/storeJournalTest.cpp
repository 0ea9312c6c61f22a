#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>

#include "engine/services/appName.h"
#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "engine/store/journal.h"
#include "engine/store/kvStore.h"
#include "storeBatchFixture.h"
#include "tempDir.h"

namespace {

using engine::FileOp;
using engine::Files;
using engine::Json;
using engine::KeyValueStore;
using engine::StoreProblem;

TEST(Journal, EncodesAndDecodesAndRefusesEveryDamage) {
  engine::Journal j;
  j.sequence = 41;
  j.files["pldat_a.json"] = {std::string("{\"gold\":1}\n\0tail", 16),
                             {engine::contentDigest("older"), engine::contentDigest("old"), engine::kNoFile}};
  j.files["settings.json"] = {"", {}};
  const std::string text = engine::encodeJournal(j);
  auto back = engine::decodeJournal(text);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->sequence, 41u);
  ASSERT_EQ(back->files.size(), 2u);
  EXPECT_EQ(back->files["pldat_a.json"].data, j.files["pldat_a.json"].data);
  EXPECT_EQ(back->files["pldat_a.json"].earlier, j.files["pldat_a.json"].earlier);
  EXPECT_TRUE(back->files["settings.json"].earlier.empty());

  // A write cut short anywhere, or any byte changed, and the journal is not used.
  for (size_t n = 0; n < text.size(); ++n) ASSERT_FALSE(engine::decodeJournal(text.substr(0, n))) << n;
  for (size_t i = 0; i < text.size(); ++i) {
    std::string bad = text;
    bad[i] = static_cast<char>(bad[i] ^ 0x20);
    ASSERT_FALSE(engine::decodeJournal(bad)) << i;
  }
  EXPECT_FALSE(engine::decodeJournal(text + "x"));
  EXPECT_EQ(engine::journalName(41), engine::journalName(43));
  EXPECT_NE(engine::journalName(41), engine::journalName(42));
}

// The header names the application that wrote the journal, as it gave its name at start.
TEST(Journal, IsHeadedWithTheApplicationsName) {
  engine::Journal j;
  j.sequence = 7;
  j.files["a.json"] = {"{}", {}};
  engine::setAppName("someGame");
  const std::string text = engine::encodeJournal(j);
  EXPECT_EQ(text.rfind("someGame journal 1\n", 0), 0u) << text.substr(0, 30);
  EXPECT_TRUE(engine::decodeJournal(text));
  engine::setAppName("otherGame");
  EXPECT_FALSE(engine::decodeJournal(text)) << "another application's journal";
  engine::setAppName("");
  EXPECT_EQ(engine::appName(), "app");
  EXPECT_EQ(engine::encodeJournal(j).rfind("app journal 1\n", 0), 0u);
}

TEST_F(StoreBatchTest, ABatchCutShortIsCompletedAtTheNextStart) {
  batch(1);
  ASSERT_TRUE(store.flush());
  // The journal is written, then b.json cannot be written (as if killed right there).
  fail(FileOp::Write, "/b.json", EIO);
  batch(2);
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(onDisk("a.json")["n"], 2);
  EXPECT_EQ(onDisk("b.json")["n"], 1);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, StoreProblem::Kind::CannotWrite);
  EXPECT_EQ(problems[0].file, "b.json");
  Files::setFault({});

  open();
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 2) << f;
  EXPECT_EQ(*store.get("b.json", "n"), Json(2));
}

TEST_F(StoreBatchTest, AJournalThatCannotBeWrittenReplacesNothing) {
  batch(1);
  ASSERT_TRUE(store.flush());
  Files::setFault([](FileOp op, const std::string& path) {
    return op == FileOp::Write && path.find("store.journal") != std::string::npos ? ENOSPC : 0;
  });
  batch(2);
  EXPECT_FALSE(store.flush());
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 1) << f;
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].error, ENOSPC);
  EXPECT_NE(problems[0].path.find(dir.path()), std::string::npos);
  Files::setFault({});
  open();
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 1) << f;
}

TEST_F(StoreBatchTest, ATornJournalLeavesTheOlderOneInCharge) {
  batch(1);
  ASSERT_TRUE(store.flush());
  batch(2);
  ASSERT_TRUE(store.flush());
  // Batch 3 died while writing its journal, before any file was touched.
  const std::string third = dir.file(engine::journalName(3));
  const std::string whole = *Files::readText(third);  // batch 1's, about to be overwritten
  ASSERT_TRUE(Files::writeAtomic(third, whole.substr(0, whole.size() / 2)));
  open();
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 2) << f;
  // The next batch goes where the torn one was, so batch 2's journal stays whole.
  batch(3, {"a.json"});
  ASSERT_TRUE(store.flush());
  EXPECT_TRUE(engine::decodeJournal(*Files::readText(dir.file(engine::journalName(2)))));
  EXPECT_EQ(engine::decodeJournal(*Files::readText(third))->sequence, 3u);
}

TEST_F(StoreBatchTest, ReplacementsLostWithThePowerComeBackFromTheJournal) {
  batch(1);
  ASSERT_TRUE(store.flush());
  const std::string firstA = *Files::readText(dir.file("a.json"));
  for (int n = 2; n <= 4; ++n) {
    batch(n, {"a.json", "b.json"});
    ASSERT_TRUE(store.flush());
  }
  batch(5, {"c.json"});  // a.json is not in this batch: its journal entry is carried
  ASSERT_TRUE(store.flush());
  // After a power loss a.json shows its bytes from three renames ago, b.json is
  // zeroed, c.json is empty.
  ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), firstA));
  ASSERT_TRUE(Files::writeAtomic(dir.file("b.json"), std::string(40, '\0')));
  ASSERT_TRUE(Files::writeAtomic(dir.file("c.json"), ""));
  open();
  EXPECT_EQ(onDisk("a.json")["n"], 4);
  EXPECT_EQ(onDisk("b.json")["n"], 4);
  EXPECT_EQ(onDisk("c.json")["n"], 5);
}

// Files are written over in place after the journal: a kill leaves the new bytes cut
// short, or whole with the old file's tail after them. The next start knows both as
// the batch's own write and finishes it; nothing is taken for broken.
TEST_F(StoreBatchTest, AWriteInPlaceCutShortIsCompletedAtTheNextStart) {
  store.set("a.json", "pad", std::string(300, 'x'));
  store.set("b.json", "pad", std::string(300, 'x'));
  batch(1);
  ASSERT_TRUE(store.flush());
  const std::string oldA = *Files::readText(dir.file("a.json"));
  store.set("a.json", "pad", "short");
  store.set("b.json", "pad", "short");
  batch(2);
  ASSERT_TRUE(store.flush());
  const std::string newA = *Files::readText(dir.file("a.json")), newB = *Files::readText(dir.file("b.json"));
  ASSERT_LT(newA.size(), oldA.size());
  ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), newA + oldA.substr(newA.size())));
  ASSERT_TRUE(Files::writeAtomic(dir.file("b.json"), newB.substr(0, newB.size() / 2)));
  open();
  EXPECT_EQ(*Files::readText(dir.file("a.json")), newA);
  EXPECT_EQ(*Files::readText(dir.file("b.json")), newB);
  EXPECT_EQ(*store.get("a.json", "pad"), Json("short"));
  EXPECT_FALSE(Files::exists(dir.file("a.json.bad")));
  EXPECT_FALSE(Files::exists(dir.file("b.json.bad")));
}

TEST_F(StoreBatchTest, UnchangedBytesAreNotWrittenAgain) {
  batch(1);
  ASSERT_TRUE(store.flush());
  std::vector<std::string> writes;
  Files::setFault([&](FileOp op, const std::string& path) {
    if (op == FileOp::Write) writes.push_back(path.substr(path.rfind('/') + 1));
    return 0;
  });
  batch(1);  // the same values again
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(writes.empty()) << writes.front();
  store.set("b.json", "n", 2, true);
  store.set("c.json", "n", 1, true);
  EXPECT_TRUE(store.flush());
  ASSERT_EQ(writes.size(), 2u);
  EXPECT_NE(writes[0].find("store.journal"), std::string::npos);
  EXPECT_EQ(writes[1], "b.json");
}

TEST_F(StoreBatchTest, FilesChangedOutsideTheGameAreLeftAsTheyAre) {
  // (A file that the last batch created and that is gone looks like a creation the
  // kill prevented; it comes back. Files of a few batches are told apart.)
  batch(1);
  ASSERT_TRUE(store.flush());
  batch(2);
  ASSERT_TRUE(store.flush());
  std::filesystem::remove(dir.file("a.json"));
  ASSERT_TRUE(Files::writeAtomic(dir.file("b.json"), R"({"n":77,"defaults":{}})"));
  open();
  EXPECT_FALSE(Files::exists(dir.file("a.json")));
  EXPECT_EQ(*store.get("b.json", "n"), Json(77));
  EXPECT_EQ(onDisk("c.json")["n"], 2);
  // Nor do they come back later from a journal that still remembered them.
  batch(3, {"c.json"});
  ASSERT_TRUE(store.flush());
  std::filesystem::remove(dir.file("c.json"));
  open();
  EXPECT_FALSE(Files::exists(dir.file("a.json")));
  EXPECT_FALSE(Files::exists(dir.file("c.json")));
}

TEST_F(StoreBatchTest, UnreadableFileIsMovedAsideWhenItCanBe) {
  ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), R"({"n":12,"defaults":{}})"));
  fail(FileOp::Read, "/a.json", EIO);
  EXPECT_FALSE(store.get("a.json", "n"));
  Files::setFault({});
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, StoreProblem::Kind::CannotRead);
  EXPECT_EQ(problems[0].error, EIO);
  EXPECT_EQ(problems[0].keptAs, dir.file("a.json.bad"));
  EXPECT_EQ(Json::parse(*Files::readText(dir.file("a.json.bad")))["n"], 12);
  store.set("a.json", "n", 1, true);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(onDisk("a.json")["n"], 1);
}

TEST_F(StoreBatchTest, UnreadableFileThatCannotBeMovedIsNeverWrittenOver) {
  const std::string zone12 = R"({"cur_zone":12,"defaults":{}})";
  ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), zone12));
  Files::setFault([](FileOp op, const std::string& path) {
    const bool ours = path == "" || path.find("/a.json") != std::string::npos;
    return ours && (op == FileOp::Read || op == FileOp::Rename) ? EACCES : 0;
  });
  EXPECT_FALSE(store.get("a.json", "cur_zone"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].error, EACCES);
  EXPECT_TRUE(problems[0].keptAs.empty());
  batch(2);  // a.json among the others
  store.set("a.json", "cur_zone", 1, true);
  EXPECT_TRUE(store.flush());
  store.reset("a.json");
  store.flush();
  Files::setFault({});
  EXPECT_EQ(*Files::readText(dir.file("a.json")), zone12);
  EXPECT_EQ(onDisk("b.json")["n"], 2);
  // Nor later from the journal.
  open();
  EXPECT_EQ(*Files::readText(dir.file("a.json")), zone12);
  EXPECT_EQ(*store.get("a.json", "cur_zone"), Json(12));
}

TEST_F(StoreBatchTest, AFolderThatIsAFileIsToldWithItsReason) {
  const std::string blocked = dir.file("docs");
  ASSERT_TRUE(Files::writeAtomic(blocked, "x"));
  store.setDirectory(blocked);
  store.set("s.json", "k", 1, true);
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].path, blocked);
  EXPECT_EQ(problems[0].error, ENOTDIR);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.back().find(std::strerror(ENOTDIR)), std::string::npos) << lines.back();
}

}  // namespace

// With write-behind the batches go to the store's thread; a test holds the thread
// inside a batch's journal write to hand more batches over meanwhile.
class WriteBehindTest : public StoreBatchTest {
 protected:
  void SetUp() override {
    StoreBatchTest::SetUp();
    batch(1);
    ASSERT_TRUE(store.flush());
    store.setWriteBehind(true);
  }
  void TearDown() override {
    release();
    store.setWriteBehind(false);
    StoreBatchTest::TearDown();
  }
  // The next journal write waits until release(); every operation then goes to `also`.
  void holdNextJournal(Files::Fault also = {}) {
    held_ = false;
    open_ = false;
    Files::setFault([this, also](FileOp op, const std::string& path) {
      if (op == FileOp::Write && path.find("store.journal") != std::string::npos && !held_.exchange(true)) {
        std::unique_lock<std::mutex> l(m_);
        cv_.wait(l, [this] { return open_; });
      }
      return also ? also(op, path) : 0;
    });
  }
  void release() {
    {
      std::lock_guard<std::mutex> l(m_);
      open_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex m_;
  std::condition_variable cv_;
  std::atomic<bool> held_{false};
  bool open_ = true;
};

TEST_F(WriteBehindTest, BatchesHandedOverMeanwhileLandInOrder) {
  holdNextJournal();
  batch(2);
  EXPECT_TRUE(store.writeNow()) << "returns without waiting for the disk";
  EXPECT_EQ(onDisk("a.json")["n"], 1);
  batch(3);
  store.writeNow();
  batch(1, {"b.json"});  // back to the bytes on disk, which batch 2 is about to replace
  store.writeNow();
  release();
  store.settle();
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(onDisk("a.json")["n"], 3);
  EXPECT_EQ(onDisk("b.json")["n"], 1);
  EXPECT_EQ(onDisk("c.json")["n"], 3);
  Files::setFault({});
  open();
  EXPECT_EQ(onDisk("b.json")["n"], 1);
}

// Batch 3's journal is made while batch 2 is still on its way, so b.json may show
// batch 2's bytes when batch 3 is cut short: the next start must finish batch 3 there
// too, not take b.json for a file changed outside the game.
TEST_F(WriteBehindTest, ABatchCutShortOverTheOneBeforeIsCompletedAtTheNextStart) {
  auto writesOfB = std::make_shared<std::atomic<int>>(0);
  holdNextJournal([writesOfB](FileOp op, const std::string& path) {
    const bool b = path.size() >= 7 && path.compare(path.size() - 7, 7, "/b.json") == 0;
    return op == FileOp::Write && b && ++*writesOfB == 2 ? EIO : 0;  // batch 3's
  });
  batch(2);
  store.writeNow();
  batch(3);
  store.writeNow();
  release();
  store.settle();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "b.json");
  EXPECT_EQ(onDisk("b.json")["n"], 2);
  Files::setFault({});
  open();
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 3) << f;
}

TEST_F(WriteBehindTest, AFailedJournalDropsWhatWasBuiltOnItAndIsToldLater) {
  holdNextJournal([](FileOp op, const std::string& path) {
    return op == FileOp::Write && path.find("store.journal") != std::string::npos ? ENOSPC : 0;
  });
  batch(2);
  store.writeNow();
  batch(3);  // built on batch 2's journal, which will not be there
  store.writeNow();
  EXPECT_TRUE(problems.empty()) << "told once the thread has tried";
  release();
  store.waitForWrites();  // what the process's end does
  EXPECT_TRUE(problems.empty()) << "waiting alone tells nobody";
  store.settle();
  ASSERT_EQ(problems.size(), 1u) << "batch 3 is dropped, not tried";
  EXPECT_EQ(problems[0].error, ENOSPC);
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 1) << f;

  // The disk has room again: the next batch starts from the journal that is there.
  Files::setFault({});
  problems.clear();
  batch(4);
  store.writeNow();
  store.settle();
  EXPECT_TRUE(problems.empty());
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 4) << f;
  const auto first = engine::decodeJournal(*Files::readText(dir.file(engine::journalName(1))));
  const auto second = engine::decodeJournal(*Files::readText(dir.file(engine::journalName(2))));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->sequence, 1u) << "the one in charge during the failure stays whole";
  EXPECT_EQ(second->sequence, 2u);
  open();
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 4) << f;
}
