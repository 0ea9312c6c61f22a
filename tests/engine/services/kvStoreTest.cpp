/*
 * Runs KeyValueStore on a temporary folder with a manual clock and reads the files back to see
 * what reached the disk. A record is loaded at first use, changed in memory, and written when a
 * change asks for it: the request falls due after 16 ms and update() carries it out, or flush()
 * does so at once. Files that cannot be used are moved aside under a .bad name and an empty record
 * takes their place. The last tests cover the character substitution that secure mode applies to
 * the text.
 */
#include "engine/store/kvStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "tempDir.h"

namespace {

using engine::Files;
using engine::Json;
using engine::KeyValueStore;

// Gives each test its own folder and store, and moves time by hand so that delays are exact. The
// console lines are kept to show whether a problem was told.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::clock().setManual(true);
    store.setDirectory(dir.path());
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override { engine::setConsoleSink({}); }

  // Reads the file past the store, so the cached record cannot hide what was written. A missing
  // file gives a null Json, while a file that is not JSON makes parse throw and fails the test.
  Json onDisk(const std::string& file, bool secure = false) {
    auto text = Files::readText(dir.file(file));
    if (!text) return Json();
    return Json::parse(secure ? KeyValueStore::unsubstitute(*text) : *text);
  }
  // Time alone writes nothing; update() has to follow it, as it would in a frame.
  void advance(int64_t ms) {
    engine::clock().advance(ms);
    store.update();
  }
  // A second run of the game: the same folder, nothing cached.
  void restart() {
    // The fresh store has neither the secure mode nor the problem handler of the old one, so a
    // test that needs them sets them again.
    store = KeyValueStore();
    store.setDirectory(dir.path());
  }

  // Declared before the store, so it is destroyed after it and the folder outlasts its user.
  TempDir dir;
  KeyValueStore store;
  std::vector<std::string> lines;
};

TEST_F(StoreTest, MissingFileReadsAsEmptyRecord) {
  EXPECT_FALSE(store.get("settings.json", "sound"));
  store.set("settings.json", "x", 1, true);
  store.flush();
  // The file carries a defaults member even when no default was set.
  EXPECT_EQ(onDisk("settings.json"), Json::parse(R"({"x":1,"defaults":{}})"));
}

TEST_F(StoreTest, TemporariesLeftByACrashAreRemovedWhenTheFolderIsOpened) {
  ASSERT_TRUE(Files::writeAtomic(dir.file("pldat_a.json"), R"({"gold":5,"defaults":{}})"));
  for (const char* stray : {".pldat_a.json.tmpAb12Cd", ".settings.json.tmp000000"})
    ASSERT_TRUE(Files::writeAtomic(dir.file(stray), "{\"half"));
  // Not of the temporaries' form: kept.
  ASSERT_TRUE(Files::writeAtomic(dir.file(".hidden"), "x"));
  // The first name has the leading dot but no .tmp part, this one has the .tmp part but no leading
  // dot. A temporary must have both to be removed.
  ASSERT_TRUE(Files::writeAtomic(dir.file("notes.tmp123456"), "x"));
  // The cleaning happens in setDirectory, which restart() calls; the listing below comes before
  // any record is read.
  restart();
  std::vector<std::string> names = Files::listDir(dir.path());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "notes.tmp123456", "pldat_a.json"}));
  EXPECT_EQ(*store.get("pldat_a.json", "gold"), Json(5));
}

TEST_F(StoreTest, ReadWithDefaultPutsTheDefaultIntoTheRecord) {
  store.setDefault("pldat_s.json", "tutorial_step", 1);
  store.setDefault("pldat_s.json", "rebirths", 0, true);
  // Reading has a side effect here: the key is missing, so the default is returned and also stored
  // as the key's value.
  EXPECT_EQ(*store.get("pldat_s.json", "tutorial_step"), Json(1));
  // With neither a value nor a default the result is empty, and nothing is added for the key.
  EXPECT_FALSE(store.get("pldat_s.json", "unknown"));
  store.flush();
  // The default that was read became a key; the one never read did not.
  Json disk = onDisk("pldat_s.json");
  EXPECT_EQ(disk["tutorial_step"], 1);
  EXPECT_FALSE(disk.contains("rebirths"));
  // Both defaults are kept under their own member, whether they were read or not.
  EXPECT_EQ(disk["defaults"], Json::parse(R"({"tutorial_step":1,"rebirths":0})"));
}

TEST_F(StoreTest, StoredKeysSurviveNewDefaultsOfALaterStart) {
  store.setDefault("pldat_s.json", "lastLogin", 1000);
  store.set("pldat_s.json", "lastLogin", 1500, true);
  store.flush();

  restart();
  // The stored 1500 wins over the new default 2000, which replaces the old 1000 in the defaults
  // member alone.
  store.setDefault("pldat_s.json", "lastLogin", 2000, true);
  EXPECT_EQ(*store.get("pldat_s.json", "lastLogin"), Json(1500));
  store.flush();
  Json disk = onDisk("pldat_s.json");
  EXPECT_EQ(disk["lastLogin"], 1500);
  EXPECT_EQ(disk["defaults"]["lastLogin"], 2000);
}

TEST_F(StoreTest, NoWriteWithoutARequest) {
  // Without the last argument set and setDefault change memory only, so neither the clock nor
  // flush() has anything to write.
  store.set("a.json", "k", 1);
  store.setDefault("a.json", "d", 2);
  EXPECT_FALSE(store.hasPendingWrites());
  advance(1000);
  store.flush();
  EXPECT_FALSE(Files::exists(dir.file("a.json")));
}

TEST_F(StoreTest, WriteRequestsCoalesceWithin16ms) {
  // The request at 0 ms fixes the due time at 16 ms. The one at 10 ms does not move it to 26, but
  // its value 2 is what gets written, because the record is read at the time of the write. At 15
  // ms there is still no file.
  store.set("pldat_a.json", "gold", 1, true);
  advance(10);
  store.set("pldat_a.json", "gold", 2, true);  // adds nothing: one is pending
  advance(5);
  EXPECT_FALSE(Files::exists(dir.file("pldat_a.json"))) << "written before it was due";
  advance(1);  // 16 ms after the first request
  EXPECT_EQ(onDisk("pldat_a.json")["gold"], 2);
  EXPECT_FALSE(store.hasPendingWrites());

  // Only one write was scheduled: a removed file is not written again by itself.
  std::filesystem::remove(dir.file("pldat_a.json"));
  advance(100);
  EXPECT_FALSE(Files::exists(dir.file("pldat_a.json")));

  // A request after the write schedules a fresh one.
  store.set("pldat_a.json", "gold", 3, true);
  advance(16);
  EXPECT_EQ(onDisk("pldat_a.json")["gold"], 3);
}

// The first request falls due at 16 ms and the second would at 24 ms, yet both files are written
// at 16 ms. Records changed together then stay in step on the disk.
TEST_F(StoreTest, ADueWriteTakesEveryPendingFileAlong) {
  // Writing one.json alone would put on disk a moment that two.json never shared.
  store.set("one.json", "k", 1, true);
  advance(8);
  store.set("two.json", "k", 2, true);
  advance(7);
  EXPECT_FALSE(Files::exists(dir.file("one.json"))) << "written before it was due";
  advance(1);
  EXPECT_EQ(onDisk("one.json")["k"], 1);
  EXPECT_EQ(onDisk("two.json")["k"], 2);
  EXPECT_FALSE(store.hasPendingWrites());
}

TEST_F(StoreTest, FlushWritesEveryPendingFileAtOnce) {
  const std::vector<std::string> names = {"settings.json", "pldat_a.json", "pldat_u.json"};
  for (const auto& n : names) store.set(n, "v", n, true);
  // No time has passed since the requests, so flush() does not wait for the due time.
  store.flush();
  EXPECT_FALSE(store.hasPendingWrites());
  for (const auto& n : names) EXPECT_EQ(onDisk(n)["v"], n);
}

TEST_F(StoreTest, ResetEmptiesRecordAndDefaultsAndAsksForAWrite) {
  store.setDefault("settings.json", "music", true);
  store.set("settings.json", "music", false, true);
  store.flush();
  // No write argument is needed: reset asks for the write itself, and the file is then replaced by
  // an empty record instead of being deleted.
  store.reset("settings.json");
  EXPECT_FALSE(store.get("settings.json", "music"));
  EXPECT_TRUE(store.hasPendingWrites());
  advance(16);
  EXPECT_EQ(onDisk("settings.json"), Json::parse(R"({"defaults":{}})"));
}

TEST_F(StoreTest, RecordIsLoadedOnceAndThenOnlyWritten) {
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), R"({"k":1,"defaults":{}})"));
  EXPECT_EQ(*store.get("s.json", "k"), Json(1));
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), R"({"k":99,"defaults":{}})"));
  // The file on disk now holds 99, but the cached record still answers. A change made from outside
  // is seen only after clearCache().
  EXPECT_EQ(*store.get("s.json", "k"), Json(1));
  store.clearCache();
  EXPECT_EQ(*store.get("s.json", "k"), Json(99));
}

TEST_F(StoreTest, FileWithoutDefaultsMemberStillLoads) {
  // A defaults member of the wrong kind does not make the file broken. The other keys load, and
  // the 7 gives way to an object once a default is set.
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), R"({"k":"v","defaults":7})"));
  EXPECT_EQ(*store.get("s.json", "k"), Json("v"));
  store.setDefault("s.json", "d", 1, true);
  store.flush();
  EXPECT_EQ(onDisk("s.json")["defaults"], Json::parse(R"({"d":1})"));
}

// One number and the exact text expected for it.
struct NumberCase {
  double value;
  const char* text;  // as it must appear in the file
};

TEST_F(StoreTest, NumbersAreWrittenInTheirShortestFormAndReadBackExactly) {
  // Whole values lose their fraction sign and 1e300 keeps its exponent. 9007199254740993 is 2^53 +
  // 1, which a double cannot hold, so the literal itself already rounds to ...992.
  const NumberCase cases[] = {
      {1.0, "1"},           {2.5, "2.5"},       {0.0, "0"},
      {-3.0, "-3"},         {0.1, "0.1"},       {1e15, "1000000000000000"},
      {123456.789, "123456.789"}, {-0.25, "-0.25"}, {1e300, "1e+300"},
      {9007199254740993.0, "9007199254740992"},
  };
  Json list = Json::array();
  for (const auto& c : cases) list.push_back(c.value);
  store.set("n.json", "list", list, true);
  // Whole numbers must be shortened inside nested objects and arrays too, not just at the top of a
  // record.
  store.set("n.json", "nested", Json{{"gold", 1.0}, {"arr", Json::array({2.0, 3.5})}}, true);
  store.flush();

  const std::string text = *Files::readText(dir.file("n.json"));
  Json disk = Json::parse(text);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].text);
    // nlohmann keeps whole and floating numbers apart when parsing, so dump() gives 1 for a file
    // that says 1 and 1.0 for one that says 1.0.
    EXPECT_EQ(disk["list"][i].dump(), cases[i].text);
    EXPECT_EQ(disk["list"][i].get<double>(), cases[i].value);
  }
  EXPECT_NE(text.find(R"("gold":1)"), std::string::npos);
  EXPECT_EQ(text.find("1.0"), std::string::npos);
  EXPECT_EQ(text.find("2.0"), std::string::npos);

  restart();
  auto back = store.get("n.json", "list");
  ASSERT_TRUE(back);
  for (size_t i = 0; i < std::size(cases); ++i) {
    ASSERT_TRUE((*back)[i].is_number());
    // The type may change from floating to whole on the way through the file; the value read as a
    // double may not.
    EXPECT_EQ((*back)[i].get<double>(), cases[i].value);
  }
}

TEST_F(StoreTest, InvalidUtf8TextDoesNotBreakTheWrite) {
  // The byte ff never occurs in UTF-8, and nlohmann's dump throws on such text by default. One bad
  // string must not cost the rest of the record, so the other key is checked.
  store.set("t.json", "name", std::string("ok\xff"), true);
  store.set("t.json", "k", 1, true);
  store.flush();
  EXPECT_EQ(onDisk("t.json")["k"], 1);
}

// Adds a parameter to the store fixture, so one test body runs for a list of file contents.
class BrokenFileTest : public StoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BrokenFileTest, ReadsAsEmptyAndIsKeptAside) {
  const std::string broken = GetParam();
  ASSERT_TRUE(Files::writeAtomic(dir.file("pldat_a.json"), broken));
  store.setDefault("pldat_a.json", "gold", 0);
  // The broken file reads as an empty record, so the default applies as it would for a new file.
  EXPECT_EQ(*store.get("pldat_a.json", "gold"), Json(0));
  // Reading alone moves the file away. If it stayed, the next write would replace the only copy of
  // the player's data.
  EXPECT_FALSE(Files::exists(dir.file("pldat_a.json")));
  auto kept = Files::readText(dir.file("pldat_a.json.bad"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(*kept, broken);
  EXPECT_FALSE(lines.empty());

  store.set("pldat_a.json", "gems", 5, true);
  store.flush();
  EXPECT_EQ(onDisk("pldat_a.json")["gems"], 5);
  // The new save goes to the old name and leaves the kept copy as it was.
  EXPECT_EQ(*Files::readText(dir.file("pldat_a.json.bad")), broken);
}

// A record must be one JSON object and nothing more. [1,2], 5, null and a bare string are valid
// JSON but not objects, {"a":1}{ has text after the end, and 1e999 is too large for a double.
INSTANTIATE_TEST_SUITE_P(Texts, BrokenFileTest,
                         ::testing::Values("", "{", "not json", "{\"gold\":1,}", "[1,2]", "5",
                                           "null", "\"text\"", "{\"a\":1}{", "\xef\xbb\xbf{}x",
                                           "{\"gold\":1e999}"));

TEST_F(StoreTest, DeeplyNestedFileIsKeptAsideAndWritingStillWorks) {
  const int n = 200000;
  // Well-formed JSON, but 200000 arrays deep and 400006 bytes long. Code that calls itself once
  // per level could run out of stack on it, so depth has to be limited while reading.
  const std::string deep = "{\"x\":" + std::string(n, '[') + std::string(n, ']') + "}";
  ASSERT_TRUE(Files::writeAtomic(dir.file("pldat_a.json"), deep));
  EXPECT_FALSE(store.get("pldat_a.json", "x"));
  store.set("pldat_a.json", "gold", 1, true);
  store.flush();
  EXPECT_EQ(onDisk("pldat_a.json")["gold"], 1);
  EXPECT_EQ(Files::readText(dir.file("pldat_a.json.bad"))->size(), deep.size());

  // A value that deep set by the game is not written (the write is dropped, no crash).
  Json v = Json::array();
  // Moving hands the nest over to its new outer array; a copy would walk through all levels on
  // each turn.
  for (int i = 0; i < 100000; ++i) v = Json::array({std::move(v)});
  store.set("deep.json", "v", std::move(v), true);
  store.flush();
  // The drop concerns the file, which never appears, so no cut-off version of the value is left on
  // disk either.
  EXPECT_FALSE(Files::exists(dir.file("deep.json")));

  // Records of the game's own depth load as they are.
  const std::string normal = R"({"weaponSlots":{"1":{"id":["sword_14",[1,[2]]]}},"defaults":{}})";
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), normal));
  EXPECT_TRUE(store.get("s.json", "weaponSlots"));
}

TEST_F(StoreTest, ASecondBrokenFileDoesNotReplaceTheFirstKeptOne) {
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), "first"));
  EXPECT_FALSE(store.get("s.json", "k"));
  // Without this the empty record from the first read would answer, and the second file would not
  // be looked at.
  store.clearCache();
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), "second"));
  EXPECT_FALSE(store.get("s.json", "k"));
  EXPECT_EQ(*Files::readText(dir.file("s.json.bad")), "first");
  // The name .bad is taken, so a number goes in before it and both copies survive.
  EXPECT_EQ(*Files::readText(dir.file("s.json.1.bad")), "second");
}

TEST_F(StoreTest, AFolderInPlaceOfTheFileIsMovedAsideAndTold) {
  std::filesystem::create_directory(dir.file("s.json"));
  // A file inside shows below that the folder is moved whole, with its content.
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json/inside"), "kept"));
  std::vector<engine::StoreProblem> problems;
  store.setProblemHandler([&](const engine::StoreProblem& p) { problems.push_back(p); });
  EXPECT_FALSE(store.get("s.json", "k"));
  EXPECT_EQ(*Files::readText(dir.file("s.json.bad/inside")), "kept");
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].kind, engine::StoreProblem::Kind::CannotRead);
  EXPECT_EQ(problems[0].file, "s.json");
  // The problem names the record by its short name but gives the full path of the place where the
  // old content now is.
  EXPECT_EQ(problems[0].keptAs, dir.file("s.json.bad"));
  store.set("s.json", "k", 1, true);
  // Moving the folder freed the name, so the write can succeed.
  EXPECT_TRUE(store.flush());
  EXPECT_EQ(onDisk("s.json")["k"], 1);
}

TEST_F(StoreTest, FailedWriteIsDroppedAndTheNextRequestTriesAgain) {
  const std::string blocked = dir.file("docs");
  // A plain file stands where the save folder should be, so nothing can be written under that
  // path.
  ASSERT_TRUE(Files::writeAtomic(blocked, "a file where the folder should be"));
  store.setDirectory(blocked);
  store.set("s.json", "k", 1, true);
  // The write falls due, is tried and fails. It is then taken off the pending list instead of
  // being tried again on each update.
  advance(16);
  EXPECT_FALSE(store.hasPendingWrites());
  EXPECT_EQ(*store.get("s.json", "k"), Json(1));  // the record stayed

  std::filesystem::remove(blocked);
  advance(100);
  EXPECT_FALSE(Files::exists(blocked + "/s.json")) << "a dropped write came back by itself";
  // The request names one key, but the whole record is written, so k from the failed write is
  // saved as well. The save folder did not exist after the removal and is made on the way.
  store.set("s.json", "other", 2, true);
  advance(16);
  auto text = Files::readText(blocked + "/s.json");
  ASSERT_TRUE(text);
  EXPECT_EQ(Json::parse(*text), Json::parse(R"({"k":1,"other":2,"defaults":{}})"));
}

TEST_F(StoreTest, SecureModeRoundTrip) {
  store.setSecureMode(true);
  const Json inventory = Json::parse(R"([{"id":"noviceSword","lvl":1},{"id":"sword_14","lvl":12}])");
  // Set without a request; it reaches the file because the request for name below writes the whole
  // record.
  store.set("pldat_a.json", "playerInventory", inventory);
  // Mixes characters that the substitution replaces with those it must pass: Cyrillic letters,
  // quotes and the backslash.
  store.set("pldat_a.json", "name", "Кузня ґ's \"q\" \\", true);
  store.flush();

  const std::string raw = *Files::readText(dir.file("pldat_a.json"));
  EXPECT_EQ(raw.find("noviceSword"), std::string::npos) << "written in plain form";
  // The text on disk must not parse as JSON, while undoing the substitution gives the inventory
  // back.
  EXPECT_TRUE(Json::parse(raw, nullptr, false).is_discarded());
  EXPECT_EQ(onDisk("pldat_a.json", true)["playerInventory"], inventory);

  restart();
  // The mode has to be set before the first read, because it decides how the file's text is turned
  // into a record.
  store.setSecureMode(true);
  EXPECT_EQ(*store.get("pldat_a.json", "playerInventory"), inventory);
  EXPECT_EQ(*store.get("pldat_a.json", "name"), Json("Кузня ґ's \"q\" \\"));
}

TEST_F(StoreTest, PlainFileReadInSecureModeIsKeptAside) {
  ASSERT_TRUE(Files::writeAtomic(dir.file("s.json"), R"({"k":1,"defaults":{}})"));
  // The plain text is run through the reverse substitution before parsing, which spoils it, so it
  // is handled as a broken file and not accepted as an older form.
  store.setSecureMode(true);
  EXPECT_FALSE(store.get("s.json", "k"));
  EXPECT_TRUE(Files::exists(dir.file("s.json.bad")));
}

// Sends all 256 byte values through at once, so position c of the result is the image of byte c.
// Going there and back must restore them all.
TEST(Substitution, IsAPermutationOfThe92CharactersAndLeavesTheRestAlone) {
  std::string all;
  for (int c = 0; c < 256; ++c) all.push_back(static_cast<char>(c));
  const std::string dev = KeyValueStore::substitute(all);
  ASSERT_EQ(dev.size(), 256u);
  EXPECT_EQ(KeyValueStore::unsubstitute(dev), all);

  std::string images;
  int moved = 0;
  for (int c = 0; c < 256; ++c) {
    // The range 32 to 126 has 95 characters; taking out both quotes and the backslash leaves 92.
    // Those three and the bytes above 126 pass unchanged, so escapes and UTF-8 letters stay
    // intact.
    const bool mapped = c >= 32 && c < 127 && c != '"' && c != '\'' && c != '\\';
    const auto d = static_cast<unsigned char>(dev[c]);
    if (!mapped) {
      EXPECT_EQ(d, c) << "character " << c << " must pass unchanged";
      continue;
    }
    // Images stay within the same 92 characters, so substitution brings in no new quote, backslash
    // or control character.
    EXPECT_TRUE(d >= 32 && d < 127 && d != '"' && d != '\'' && d != '\\') << c;
    images.push_back(static_cast<char>(d));
    if (d != c) ++moved;
  }
  std::sort(images.begin(), images.end());
  // Equal images are neighbours after sorting, so unique would shorten the range if two characters
  // had the same one, and the way back would be lost.
  EXPECT_EQ(std::unique(images.begin(), images.end()), images.end()) << "two characters share an image";
  EXPECT_EQ(images.size(), 92u);
  // A few characters may map to themselves, but a table close to plain text would fail.
  EXPECT_GT(moved, 80);
}

// The round trips above would pass with another table as well, so one exact output is pinned here.
// The quotes keep their places in it, since they are not substituted.
TEST(Substitution, IsFixedAcrossVersions) {
  // Saves already on devices depend on this exact table.
  EXPECT_EQ(KeyValueStore::substitute(R"({"gold":12.5,"defaults":{}})"),
            R"(5"9DRL"SZfJmk"L|.o;Rv0"S5!!)");
}

}  // namespace
