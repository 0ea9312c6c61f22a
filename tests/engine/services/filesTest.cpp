/*
 * Exercises Files on a temporary folder: joining paths, replacing files atomically, reading,
 * listing, making folders and removing files. The two base folders belong to an instance, while
 * the disk calls are static and take the full path. Failures come back as false, an empty optional
 * or an empty list.
 */
#include "engine/services/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "tempDir.h"

namespace {

using engine::Files;

TEST(Files, PathsJoinTheFolderAndTheRelativeName) {
  Files f;
  f.setDocumentsDir("/home/u/.local/share/tapsmith");
  // The slash at the end here and its absence above both give a single slash in the joined path.
  f.setResourceDir("/opt/game/res/");
  EXPECT_EQ(f.documentsPath("settings.json"), "/home/u/.local/share/tapsmith/settings.json");
  EXPECT_EQ(f.resourcePath("img/a.png"), "/opt/game/res/img/a.png");
  // With no folder set the relative name comes back as it is, without a slash that would make it
  // absolute.
  Files empty;
  EXPECT_EQ(empty.documentsPath("x.json"), "x.json");
}

TEST(Files, WriteThenReadGivesTheSameBytes) {
  TempDir dir;
  const std::string path = dir.file("a.json");
  std::string data = "{\"k\":1}";
  // A zero byte in the middle shows that the size decides how much is written and read, not a
  // terminator.
  data.push_back('\0');
  data += "\xd0\x96 tail";
  ASSERT_TRUE(Files::writeAtomic(path, data));
  auto back = Files::readText(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, data);

  // A shorter text replaces a longer one, so no tail of the old content may remain.
  ASSERT_TRUE(Files::writeAtomic(path, "short"));
  EXPECT_EQ(*Files::readText(path), "short");
  ASSERT_TRUE(Files::writeAtomic(path, ""));
  EXPECT_EQ(*Files::readText(path), "");
}

TEST(Files, AtomicWriteLeavesNoTemporaryBehind) {
  TempDir dir;
  ASSERT_TRUE(Files::writeAtomic(dir.file("one.json"), "1"));
  ASSERT_TRUE(Files::writeAtomic(dir.file("one.json"), "2"));
  auto names = Files::listDir(dir.path());
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], "one.json");
  struct stat st {};
  ASSERT_EQ(::stat(dir.file("one.json").c_str(), &st), 0);
  // Others must be able to read the result; a temporary with owner-only rights moved into place
  // would fail here.
  EXPECT_EQ(st.st_mode & 0777, 0644u);
}

TEST(Files, FailuresAreReportedNotThrown) {
  TempDir dir;
  EXPECT_FALSE(Files::readText(dir.file("missing")));
  EXPECT_FALSE(Files::readText(dir.path()));  // a folder is not a file
  EXPECT_FALSE(Files::writeAtomic(dir.file("no/such/folder/x.json"), "x"));
  EXPECT_FALSE(Files::removeFile(dir.file("missing")));
  EXPECT_TRUE(Files::listDir(dir.file("missing")).empty());
}

TEST(Files, MakeDirListAndRemove) {
  TempDir dir;
  const std::string nested = dir.file("a/b/c");
  // Neither a nor a/b exists yet, so the missing parents are made too.
  EXPECT_TRUE(Files::makeDir(nested));
  EXPECT_TRUE(Files::makeDir(nested));  // already there
  EXPECT_TRUE(Files::exists(nested));
  ASSERT_TRUE(Files::writeAtomic(nested + "/x.txt", "x"));
  ASSERT_TRUE(Files::writeAtomic(nested + "/y.txt", "y"));
  Files::makeDir(nested + "/sub");
  auto names = Files::listDir(nested);
  std::sort(names.begin(), names.end());
  // The subfolder is left out, since listDir names files. Sorting is needed because a folder
  // listing has no fixed order.
  EXPECT_EQ(names, (std::vector<std::string>{"x.txt", "y.txt"}));
  EXPECT_TRUE(Files::removeFile(nested + "/x.txt"));
  EXPECT_FALSE(Files::exists(nested + "/x.txt"));
  EXPECT_FALSE(Files::removeFile(nested + "/sub"));  // folders are not removed here
  EXPECT_FALSE(Files::makeDir(nested + "/y.txt"));    // a file stands in the way
}

}  // namespace
