/*
 * Tests how Lang picks a table, falls back and copes with bad files, using small JSON tables
 * written to a scratch folder. The fixture writes the files, captures console lines and only then
 * loads. Lookups go from the chosen language to English and end in a marker text that names the
 * language and key.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/services/console.h"
#include "libs/lang.h"
#include "testOutput.h"

namespace {

namespace fs = std::filesystem;

// Three small tables: "only_en" exists in English only, "increases" is empty in
// Russian and Ukrainian, "ru_only" exists in Russian only.
class LangFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = testOutput::scratchRoot() / ("tapsmith_lang_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    write("en.json", R"({"claim": "Claim", "increases": "Increases", "by": "by", "only_en": "English only"})");
    write("ru.json", R"({"claim": "Забрать", "increases": "", "by": "+", "ru_only": "Только русский", "bad": 5})");
    write("ua.json", R"({"claim": "Забрати", "increases": "", "by": "+"})");
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
    lang.loadFrom(dir.string());
  }
  void TearDown() override {
    // The sink's lambda holds this fixture's address, so it must be removed before the fixture is
    // destroyed.
    engine::setConsoleSink({});
    fs::remove_all(dir);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before
  // loadFrom reads it.
  void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

  fs::path dir;
  std::vector<std::string> lines;
  Lang lang;
};

TEST_F(LangFixture, ChoosesTableAndReportsTheGivenCode) {
  lang.setLanguage("ru");
  EXPECT_EQ(lang.currentLang, "ru");
  EXPECT_EQ(lang.getString("claim"), "Забрать");
  EXPECT_EQ(lang.strings.at("by"), "+");
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Language Set: ru");

  // With no table for "de" the language becomes English, yet the console line still names the code
  // that was asked for.
  lang.setLanguage("de");
  EXPECT_EQ(lang.currentLang, "en");
  EXPECT_EQ(lang.getString("claim"), "Claim");
  EXPECT_EQ(lines.back(), "Language Set: de");
}

TEST_F(LangFixture, Fallbacks) {
  struct Case {
    const char* code;
    const char* key;
    const char* text;
  };
  const Case cases[] = {
      {"ru", "increases", ""},  // an empty text counts as present
      {"ua", "increases", ""},
      {"en", "increases", "Increases"},
      {"ru", "by", "+"},
      {"en", "only_en", "English only"},
      {"ru", "only_en", "English only"},
      {"ua", "only_en", "English only"},
      {"ru", "ru_only", "Только русский"},
      {"en", "ru_only", "String Missing len #ru_only"},
      {"ua", "nowhere", "String Missing lua #nowhere"},
      {"ru", "nowhere", "String Missing lru #nowhere"},
      {"ru", "bad", "String Missing lru #bad"},  // a non-text value is no text
  };
  for (const auto& c : cases) {
    lang.setLanguage(c.code);
    EXPECT_EQ(lang.getString(c.key), c.text) << c.code << " " << c.key;
  }
}

TEST_F(LangFixture, MissingOrBrokenTableLeavesEnglishFallback) {
  fs::remove(dir / "ua.json");
  // Reloading must also drop the tables read in SetUp, or "claim" would still come back in
  // Russian. A missing file does not change the chosen code: it stays "ua", unlike the unknown
  // "de".
  write("ru.json", "{ not json");
  lang.loadFrom(dir.string());
  lang.setLanguage("ua");
  EXPECT_EQ(lang.currentLang, "ua");
  EXPECT_EQ(lang.getString("claim"), "Claim");
  lang.setLanguage("ru");
  EXPECT_EQ(lang.getString("claim"), "Claim");
}

TEST(LangLocale, DeviceLanguageMapping) {
  EXPECT_EQ(langCodeForLocale("ru"), "ru");
  // The locale code for Ukrainian is "uk", while the table is named "ua".
  EXPECT_EQ(langCodeForLocale("uk"), "ua");
  EXPECT_EQ(langCodeForLocale("de"), "en");
  EXPECT_EQ(langCodeForLocale("en"), "en");
}

}  // namespace
