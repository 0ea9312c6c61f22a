// The save folder as a hostile tester leaves it: pipes, links, broken files, a bad
// journal slot, a read-only disk, a folder that vanishes, crafted journals, huge
// files. The store must not hang, write through a link, lose what its journal holds,
// or tell the wrong reason. Link targets are files under the build folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <set>

#include "engine/services/fileJobs.h"
#include "engine/store/journal.h"
#include "storeBatchFixture.h"

namespace {

using engine::FileOp;
using engine::Files;
using engine::Json;
using engine::StoreProblem;

// Runs work on a thread and gives whether it ended within a few seconds. A pipe it
// waits on is opened from both ends meanwhile, so the work ends either way.
bool endsWithoutWaiting(const std::function<void()>& work, const std::vector<std::string>& pipes) {
  auto done = std::async(std::launch::async, work);
  if (done.wait_for(std::chrono::seconds(3)) == std::future_status::ready) {
    done.get();
    return true;
  }
  while (done.wait_for(std::chrono::milliseconds(20)) != std::future_status::ready) {
    for (const auto& p : pipes) {
      const int r = ::open(p.c_str(), O_RDONLY | O_NONBLOCK);
      const int w = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
      if (w >= 0) ::close(w);
      if (r >= 0) ::close(r);
    }
  }
  done.get();
  return false;
}

mode_t typeOf(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

class HostileFolderTest : public StoreBatchTest {
 protected:
  void TearDown() override {
    store.setWriteBehind(false);
    StoreBatchTest::TearDown();
  }
  std::optional<Json> n(const std::string& file) { return store.get(file, "n"); }
  // The next case starts on an empty folder.
  void emptyFolder() {
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) std::filesystem::remove_all(e.path());
    problems.clear();
    open();
  }
  bool console(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
  // The journal in charge: the newest valid one of the two.
  std::optional<engine::Journal> newestJournal() {
    std::optional<engine::Journal> newest;
    for (const char* name : engine::kJournalNames)
      if (auto text = Files::readText(dir.file(name)))
        if (auto j = engine::decodeJournal(*text); j && (!newest || j->sequence > newest->sequence)) newest = j;
    return newest;
  }

  TempDir elsewhere;  // what links point to: a folder of the build's own
};

TEST(FilesOnHostileGround, OnlyRegularFilesAreReadAndNoLinkIsFollowedForOwnFiles) {
  TempDir dir;
  const std::string pipe = dir.file("pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  engine::ReadResult r;
  EXPECT_TRUE(endsWithoutWaiting([&] { r = Files::read(pipe); }, {pipe}));
  EXPECT_TRUE(r.failed());
  EXPECT_EQ(r.error, ENXIO);
  EXPECT_TRUE(endsWithoutWaiting([&] { r = Files::readOwn(pipe); }, {pipe}));
  EXPECT_EQ(r.error, ENXIO);
  EXPECT_EQ(Files::read(dir.path()).error, EISDIR);

  const std::string target = dir.file("target"), link = dir.file("link");
  ASSERT_TRUE(Files::writeAtomic(target, "precious"));
  ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
  EXPECT_EQ(Files::read(link).text, "precious") << "resources may be links";
  EXPECT_EQ(Files::readOwn(link).error, ELOOP);
  EXPECT_FALSE(Files::overwriteSynced(link, "x"));
  EXPECT_EQ(errno, ELOOP);
  bool touched = true;
  EXPECT_FALSE(Files::overwriteUnsynced(link, "x", &touched));
  EXPECT_FALSE(touched);
  const std::string second = dir.file("second");
  ASSERT_EQ(::link(target.c_str(), second.c_str()), 0);
  EXPECT_FALSE(Files::overwriteSynced(second, "x"));
  EXPECT_EQ(errno, EMLINK);
  EXPECT_FALSE(Files::overwriteUnsynced(second, "x", &touched));
  EXPECT_FALSE(touched);
  EXPECT_TRUE(endsWithoutWaiting([&] { EXPECT_FALSE(Files::overwriteSynced(pipe, "x")); }, {pipe}));
  EXPECT_TRUE(Files::writeAtomic(link, "new"));  // the link itself is replaced
  EXPECT_EQ(*Files::readText(target), "precious");
  EXPECT_EQ(typeOf(link), S_IFREG);

  EXPECT_TRUE(Files::isPlainFolder(dir.path()));
  const std::string folderLink = dir.file("folderLink");
  ASSERT_EQ(::symlink(dir.path().c_str(), folderLink.c_str()), 0);
  EXPECT_FALSE(Files::isPlainFolder(folderLink));
  EXPECT_TRUE(Files::exists(folderLink));

  ASSERT_TRUE(Files::writeAtomic(dir.file("big"), std::string(Files::kMaxSaveBytes + 1, ' ')));
  EXPECT_EQ(Files::readOwn(dir.file("big")).error, EFBIG);
  EXPECT_TRUE(Files::readOwn(dir.file("big"), Files::kMaxSaveBytes + 1).ok());
}

// In place of a save file or either journal: the store neither waits nor stops saving.
TEST_F(HostileFolderTest, APipeAnywhereNeverHoldsTheStoreUp) {
  for (const char* name : {"a.json", "store.journal.0", "store.journal.1"}) {
    SCOPED_TRACE(name);
    emptyFolder();
    batch(1);
    ASSERT_TRUE(store.flush());
    batch(2);
    ASSERT_TRUE(store.flush());
    const std::string pipe = dir.file(name);
    ASSERT_TRUE(Files::removeFile(pipe));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    bool saved = false;
    std::optional<Json> a;
    ASSERT_TRUE(endsWithoutWaiting(
        [&] {
          open();
          a = n("a.json");
          batch(3);
          saved = store.flush();
        },
        {pipe}));
    EXPECT_TRUE(saved);
    for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 3) << f;
    EXPECT_EQ(a, Json(2));
    if (std::string(name) == "a.json") EXPECT_EQ(typeOf(dir.file("a.json.bad")), S_IFIFO) << "the pipe is kept aside";
    else EXPECT_EQ(typeOf(pipe), S_IFREG) << "the journal took the pipe's place";
    open();
    EXPECT_EQ(n("b.json"), Json(3));
  }
}

TEST_F(HostileFolderTest, NoLinkIsEverWrittenThroughOrRead) {
  const std::string target = elsewhere.file("precious.json");
  const std::string precious = R"({"n":99,"defaults":{}})";
  struct Case {
    const char* name;
    bool hard;
  };
  for (const Case c : {Case{"store.journal.0", false}, Case{"store.journal.1", false}, Case{"a.json", false},
                       Case{"a.json", true}, Case{"store.journal.0", true}}) {
    SCOPED_TRACE(std::string(c.name) + (c.hard ? " (hard link)" : ""));
    emptyFolder();
    ASSERT_TRUE(Files::writeAtomic(target, precious));
    batch(1);
    ASSERT_TRUE(store.flush());
    const std::string link = dir.file(c.name);
    std::filesystem::remove(link);
    ASSERT_EQ(c.hard ? ::link(target.c_str(), link.c_str()) : ::symlink(target.c_str(), link.c_str()), 0);
    open();
    const auto a = n("a.json");
    if (std::string(c.name) == "a.json" && !c.hard) {
      EXPECT_EQ(a, Json(1)) << "not read through the link";
    }
    for (int b = 2; b <= 4; ++b) {
      batch(b);
      EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(*Files::readText(target), precious) << "written through the link";
    EXPECT_EQ(typeOf(link), S_IFREG);
    open();
    for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 4) << f;
  }
}

TEST_F(HostileFolderTest, ABrokenFileComesBackFromTheNewestJournalNotEmpty) {
  batch(1);
  ASSERT_TRUE(store.flush());
  batch(2, {"a.json", "b.json"});
  ASSERT_TRUE(store.flush());
  const std::string broken = "{\"n\": 2, \"defau";
  ASSERT_TRUE(Files::writeAtomic(dir.file("b.json"), broken));
  ASSERT_TRUE(Files::writeAtomic(dir.file("c.json"), std::string("\x01\x02 binary", 9)));
  open();
  EXPECT_EQ(n("b.json"), Json(2));
  EXPECT_EQ(n("c.json"), Json(1));
  EXPECT_FALSE(store.wasSetAside("b.json")) << "nothing of it is lost";
  EXPECT_EQ(*Files::readText(dir.file("b.json.bad")), broken);
  EXPECT_EQ(onDisk("b.json")["n"], 2) << "on disk at once";
  EXPECT_TRUE(problems.empty());
  // An edit that still parses is the player's: it stays.
  ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), R"({"n":50,"defaults":{}})"));
  open();
  EXPECT_EQ(n("a.json"), Json(50));
  EXPECT_EQ(n("b.json"), Json(2));
}

// store.journal.0 cannot be written (a folder, no permission): the saves go on through
// the other one, and the next start finds them.
TEST_F(HostileFolderTest, OneBadJournalSlotDoesNotStopTheSaves) {
  struct Case {
    const char* name;
    std::function<void(const std::string& folder)> spoil;
  };
  const Case cases[] = {
      {"a folder", [](const std::string& d) { std::filesystem::create_directory(d + "/store.journal.0"); }},
      {"unwritable",
       [](const std::string&) {
         Files::setFault([](FileOp op, const std::string& p) {
           return op == FileOp::Write && p.ends_with("/store.journal.0") ? EACCES : 0;
         });
       }},
      {"the other one a folder",
       [](const std::string& d) { std::filesystem::create_directory(d + "/store.journal.1"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    emptyFolder();
    c.spoil(dir.path());
    for (int b = 1; b <= 5; ++b) {
      batch(b);
      EXPECT_TRUE(store.flush()) << "batch " << b;
      for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], b) << f;
    }
    EXPECT_TRUE(problems.empty());
    ASSERT_TRUE(newestJournal());
    EXPECT_EQ(newestJournal()->sequence, 5u);
    Files::setFault({});
    // A batch cut short after its journal is still finished at the next start.
    batch(6);
    Files::setFault([](FileOp op, const std::string& p) { return op == FileOp::Write && p.ends_with("/b.json") ? EIO : 0; });
    EXPECT_FALSE(store.flush());
    Files::setFault({});
    open();
    for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 6) << f;
  }
}

// After a run that saved through one slot only, the newest journal may sit in either
// file: the next journal never goes over it in place, where a cut-short write would
// leave no journal whole.
TEST_F(HostileFolderTest, TheNewestJournalIsNeverWrittenOverInPlace) {
  std::filesystem::create_directory(dir.file("store.journal.0"));
  for (int b = 1; b <= 4; ++b) {
    batch(b);
    ASSERT_TRUE(store.flush());
  }
  std::filesystem::remove(dir.file("store.journal.0"));
  open();
  ASSERT_TRUE(newestJournal());
  const std::string newestFile = *Files::readText(dir.file("store.journal.1"));
  ASSERT_EQ(engine::decodeJournal(newestFile)->sequence, 4u);
  std::vector<std::string> journalWrites;
  Files::setFault([&](FileOp op, const std::string& p) {
    if (op == FileOp::Write && p.find("store.journal") != std::string::npos) journalWrites.push_back(p);
    return 0;
  });
  batch(5);
  ASSERT_TRUE(store.flush());
  Files::setFault({});
  ASSERT_FALSE(journalWrites.empty());
  EXPECT_EQ(journalWrites.front(), dir.file("store.journal.0"));
  EXPECT_EQ(*Files::readText(dir.file("store.journal.1")), newestFile);
}

TEST_F(HostileFolderTest, AReadOnlyDiskIsToldAsOne) {
  batch(1);
  ASSERT_TRUE(store.flush());
  // Every open for writing answers as a read-only file system does.
  Files::setFault([](FileOp op, const std::string&) { return op == FileOp::Write ? EROFS : 0; });
  batch(2);
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].error, EROFS) << std::strerror(problems[0].error);
  EXPECT_TRUE(console(std::strerror(EROFS)));
  EXPECT_FALSE(console(std::strerror(EEXIST)));
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 1) << f;
}

TEST_F(HostileFolderTest, AFolderInPlaceOfASaveFileIsToldAsOne) {
  batch(1);
  ASSERT_TRUE(store.flush());
  ASSERT_TRUE(Files::removeFile(dir.file("b.json")));
  std::filesystem::create_directory(dir.file("b.json"));
  batch(2);
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].file, "b.json");
  EXPECT_EQ(problems[0].error, EISDIR);
  EXPECT_EQ(onDisk("a.json")["n"], 2);
}

// With write-behind: the folder goes while the thread writes a batch.
TEST_F(HostileFolderTest, AVanishedFolderIsToldLikeAnyWriteFailure) {
  batch(1);
  ASSERT_TRUE(store.flush());
  store.setWriteBehind(true);
  std::mutex m;
  std::condition_variable cv;
  bool entered = false, go = false;
  Files::setFault([&](FileOp op, const std::string& p) {
    if (op == FileOp::Write && p.find("store.journal") != std::string::npos) {
      std::unique_lock<std::mutex> l(m);
      if (!entered) {
        entered = true;
        cv.notify_all();
        cv.wait(l, [&] { return go; });
      }
    }
    return 0;
  });
  batch(2);
  store.writeNow();
  {
    std::unique_lock<std::mutex> l(m);
    cv.wait(l, [&] { return entered; });
    std::filesystem::remove_all(dir.path());
    go = true;
  }
  cv.notify_all();
  store.settle();
  Files::setFault({});
  ASSERT_FALSE(problems.empty());
  EXPECT_EQ(problems[0].kind, StoreProblem::Kind::CannotWrite);
  EXPECT_EQ(problems[0].error, ENOENT);
  // The next batch makes the folder again and lands whole.
  problems.clear();
  batch(3);
  EXPECT_TRUE(store.flush());
  EXPECT_TRUE(problems.empty());
  for (const char* f : {"a.json", "b.json", "c.json"}) EXPECT_EQ(onDisk(f)["n"], 3) << f;
}

// Whatever a file operation throws on the store's thread or the backups' file thread
// comes back as a failure with its reason; the process goes on.
TEST_F(HostileFolderTest, NoExceptionLeavesAFileThread) {
  store.setWriteBehind(true);
  Files::setFault([](FileOp op, const std::string& p) -> int {
    if (op == FileOp::Write && p.find("store.journal") != std::string::npos)
      throw std::filesystem::filesystem_error("gone", p, std::make_error_code(std::errc::no_such_file_or_directory));
    return 0;
  });
  batch(1);
  store.writeNow();
  store.settle();
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].error, ENOENT);

  int heard = 0;
  engine::fileJobs().post([]() -> int { throw std::bad_alloc(); }, [&](int e) { heard = e; });
  engine::fileJobs().settle();
  EXPECT_EQ(heard, EIO);
  Files::setFault({});
  batch(2);
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(onDisk("a.json")["n"], 2);
}

TEST_F(HostileFolderTest, AJournalNamesOnlyTheStoresFiles) {
  engine::Journal j;
  j.sequence = 7;
  j.files["a.json"] = {R"({"n":7,"defaults":{}})", {engine::kNoFile}};
  j.files["planted"] = {"planted bytes", {engine::kNoFile}};
  ASSERT_TRUE(Files::writeAtomic(dir.file("store.journal.1"), engine::encodeJournal(j)));
  store = engine::KeyValueStore();
  store.setFileNames({"a.json", "b.json", "c.json"});
  store.setDirectory(dir.path());
  EXPECT_FALSE(Files::exists(dir.file("planted")));
  EXPECT_EQ(onDisk("a.json")["n"], 7) << "the store's own file is still finished";
  EXPECT_TRUE(console("planted"));
  // The journal the next batch writes forgets the name too.
  batch(8, {"b.json"});
  ASSERT_TRUE(store.flush());
  EXPECT_FALSE(newestJournal()->files.count("planted"));
}

TEST(Journal, NamesOnlyPlainFilesBesideIt) {
  for (const char* name : {"store.journal.0", "store.journal.1", ".a.json.tmpAbC123", "../a.json", "x/a.json", ""}) {
    engine::Journal j;
    j.sequence = 3;
    j.files[name] = {"{}", {engine::kNoFile}};
    EXPECT_FALSE(engine::decodeJournal(engine::encodeJournal(j))) << name;
  }
}

TEST_F(HostileFolderTest, OnlyTheNewestBrokenCopiesAreKeptAndNoneIsWrittenOver) {
  // Copies a long history left behind: a.json.bad, a.json.1.bad ... a.json.998.bad.
  std::ofstream(dir.file("a.json.bad")) << "old 0";
  for (int k = 1; k < 999; ++k) std::ofstream(dir.file("a.json." + std::to_string(k) + ".bad")) << "old";
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), "broken " + std::to_string(k)));
    open();
    EXPECT_FALSE(n("a.json"));
  }
  std::set<std::string> kept;
  for (const auto& name : Files::listDir(dir.path()))
    if (name.starts_with("a.json") && name.ends_with(".bad")) kept.insert(*Files::readText(dir.file(name)));
  EXPECT_EQ(kept, (std::set<std::string>{"old", "broken 1", "broken 2", "broken 3"}));
  int copies = 0;
  for (const auto& name : Files::listDir(dir.path())) copies += name.starts_with("a.json") && name.ends_with(".bad");
  EXPECT_EQ(copies, 5);
  EXPECT_TRUE(Files::exists(dir.file("a.json.1001.bad"))) << "the newest has the highest number";
}

TEST_F(HostileFolderTest, AFileAboveAMegabyteIsSetAsideUnread) {
  const std::string huge = R"({"n":7,"pad":")" + std::string(2 * Files::kMaxSaveBytes, 'x') + R"(","defaults":{}})";
  ASSERT_TRUE(Files::writeAtomic(dir.file("a.json"), huge));
  EXPECT_FALSE(n("a.json"));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, StoreProblem::Kind::CannotRead);
  EXPECT_EQ(problems[0].error, EFBIG);
  EXPECT_EQ(Files::readText(dir.file("a.json.bad"))->size(), huge.size());
  batch(1);
  ASSERT_TRUE(store.flush());
  EXPECT_LT(Files::readText(dir.file("store.journal.1"))->size(), 4096u) << "nothing of it in the journal";

  // Nor is a record written that could not be read back.
  problems.clear();
  store.set("b.json", "pad", std::string(Files::kMaxSaveBytes, 'y'), true);
  EXPECT_FALSE(store.flush());
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].error, EFBIG);
  EXPECT_EQ(onDisk("b.json")["n"], 1);
}

}  // namespace
