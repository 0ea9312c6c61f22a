#include <gtest/gtest.h>

#include <string>

#include "engine/services/digest.h"
#include "src/model/exportCode.h"
#include "src/model/gameSettings.h"

namespace {

constexpr std::string_view kSalt = "abcdefghijklmn";
const std::string kJson = R"({"cr_gold":12,"name":"x"})";

TEST(ExportCode, MadeCodeOpensToItsJson) {
  const std::string code = exportCode::make(kJson, kSalt);
  // The code is Base64 of the 32-character digest followed by the JSON.
  auto plain = engine::base64Decode(code);
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->substr(0, 32), engine::md5Hex(std::string(kSalt) + kJson));
  EXPECT_EQ(plain->substr(32), kJson);

  auto opened = exportCode::open(code, kSalt);
  EXPECT_EQ(opened.outcome, exportCode::Outcome::ok);
  EXPECT_EQ(opened.json, kJson);
}

TEST(ExportCode, BlanksAndLineBreaksInsideAreDropped) {
  std::string code = exportCode::make(kJson, kSalt);
  std::string spaced = "  \n";
  for (size_t i = 0; i < code.size(); ++i) {
    spaced.push_back(code[i]);
    if (i % 7 == 3) spaced += " \r\n\t";
  }
  spaced += "\n ";
  auto opened = exportCode::open(spaced, kSalt);
  EXPECT_EQ(opened.outcome, exportCode::Outcome::ok);
  EXPECT_EQ(opened.json, kJson);
}

TEST(ExportCode, RefusalsAndWhichOnesMismatch) {
  using exportCode::Outcome;
  const std::string digest = engine::md5Hex(std::string(kSalt) + kJson);
  struct Case {
    const char* what;
    std::string code;
    Outcome expected;
  };
  const Case cases[] = {
      {"empty text", "", Outcome::notACode},
      {"only blanks", " \n\t ", Outcome::notACode},
      {"not Base64", "@@@!!!", Outcome::notACode},
      {"broken Base64 length", "QUJDR", Outcome::notACode},
      {"bare JSON, no digest", engine::base64Encode(kJson), Outcome::notACode},
      {"no brace at all", engine::base64Encode(digest + "no json here"), Outcome::notACode},
      {"a signed JSON array", exportCode::make("[" + kJson + "]", kSalt), Outcome::notACode},
      {"a signed JSON text", exportCode::make(R"("a {text}")", kSalt), Outcome::notACode},
      {"wrong digest in front", engine::base64Encode(std::string(32, 'a') + kJson),
       Outcome::digestMismatch},
      {"short digest in front", engine::base64Encode("abc" + kJson), Outcome::digestMismatch},
      {"upper-case digest", engine::base64Encode([&] {
         std::string d = digest;
         for (char& c : d) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
         return d;
       }() + kJson),
       Outcome::digestMismatch},
      {"other salt", exportCode::make(kJson, "nmlkjihgfedcba"), Outcome::digestMismatch},
      {"JSON changed after signing", engine::base64Encode(digest + R"({"cr_gold":13,"name":"x"})"),
       Outcome::digestMismatch},
  };
  for (const auto& c : cases) {
    auto opened = exportCode::open(c.code, kSalt);
    EXPECT_EQ(opened.outcome, c.expected) << c.what;
    EXPECT_TRUE(opened.json.empty()) << c.what;
  }
}

TEST(ExportCode, DigestCoversTheExactTextSoMemberOrderIsFree) {
  const std::string reordered = R"({"name":"x","cr_gold":12})";
  auto opened = exportCode::open(exportCode::make(reordered, kSalt), kSalt);
  EXPECT_EQ(opened.outcome, exportCode::Outcome::ok);
  EXPECT_EQ(opened.json, reordered);
}

TEST(ExportCode, TheGamesSaltIsFourteenPrintableCharacters) {
  const std::string& salt = GameSettings{}.exportSalt;
  EXPECT_EQ(salt.size(), 14u);
  for (char c : salt) EXPECT_TRUE(c > ' ' && c < 127) << int(c);
  // Codes made under the game's salt open only under it.
  const std::string code = exportCode::make(kJson, gameSettings().exportSalt);
  EXPECT_EQ(exportCode::open(code, gameSettings().exportSalt).outcome, exportCode::Outcome::ok);
  EXPECT_EQ(exportCode::open(code, kSalt).outcome, exportCode::Outcome::digestMismatch);
}

}  // namespace
