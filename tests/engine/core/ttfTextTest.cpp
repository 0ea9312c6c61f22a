/*
 * Checks how text is broken into lines that fit a width, with the real font and with a made-up
 * rasterizer. The wrapped lines are measured again and joined up, so a line that is too wide and a
 * character that is lost or doubled both show. The last test leaves fonts out and looks only at
 * how a width turns into a number of bytes.
 */
#include "engine/core/ttfText.h"

#include "engine/core/textRaster.h"
#include "engine/headless/headless.h"
#include "engineFixture.h"

using namespace engine;

class TtfTextTest : public EngineTest {};

TEST_F(TtfTextTest, WrapKeepsEveryCharacterAndEveryLineInsideTheWidth) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::string code;  // a save code: one long word
  // Steps of 7 visit all 26 letters before repeating, so the word mixes narrow and wide ones and
  // has no space to break at.
  for (int i = 0; i < 600; ++i) code += char('A' + (i * 7) % 26);
  struct Case {
    std::string text;
    float width;
  };
  for (const Case& c : {Case{code, 200}, Case{"short words then " + code + " and more words after it", 150},
                        Case{"Їжак і ґанок — «лапки» № 5", 90}, Case{"one\n\ntwo", 300}}) {
    SCOPED_TRACE(c.text.substr(0, 30));
    auto lines = wrapTtfText(c.text, kTtfBold, 16, c.width);
    std::string joined, original;
    for (const auto& l : lines) {
      EXPECT_LE(ttfTextWidth(l, kTtfBold, 16), c.width);
      // Spaces may vanish where a line ends, so they are left out on both sides of the comparison.
      for (char ch : l)
        if (ch != ' ') joined += ch;
    }
    for (char ch : c.text)
      if (ch != ' ' && ch != '\n') original += ch;
    EXPECT_EQ(joined, original) << "nothing lost or doubled at the cuts";
  }
  // The blank line between the two words survives as an empty string.
  EXPECT_EQ(wrapTtfText("one\n\ntwo", kTtfBold, 16, 300), (std::vector<std::string>{"one", "", "two"}));
}

// A word wider than the box fills every line it is cut into: one more character
// would not fit. Narrow and wide lines, one-byte and two-byte characters.
TEST_F(TtfTextTest, ALongWordIsCutIntoFullLines) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::string latin, cyrillic;
  for (int i = 0; i < 3000; ++i) latin += char('A' + (i * 7) % 26);
  for (int i = 0; i < 1500; ++i) cyrillic += i % 3 ? "ж" : "Ї";
  for (const std::string* word : {&latin, &cyrillic})
    for (float width : {40.f, 200.f, 1500.f}) {
      SCOPED_TRACE(std::to_string(width));
      const auto lines = wrapTtfText(*word, kTtfBold, 16, width);
      std::string joined;
      for (size_t i = 0; i < lines.size(); ++i) {
        joined += lines[i];
        EXPECT_LE(ttfTextWidth(lines[i], kTtfBold, 16), width);
        // The last line holds whatever is left over and may be short.
        if (i + 1 == lines.size()) continue;
        // A lead byte with the high bit set means two bytes here, which is enough because the test
        // words hold no longer characters.
        const size_t next = (static_cast<unsigned char>(lines[i + 1][0]) & 0x80) ? 2 : 1;
        EXPECT_GT(ttfTextWidth(lines[i] + lines[i + 1].substr(0, next), kTtfBold, 16), width) << "line " << i;
      }
      EXPECT_EQ(joined, *word);
    }
}

TEST(TextRasterizerFit, PlainFormCutsAtWholeCharacters) {
  struct TenEach : TextRasterizer {
    bool renderLine(const std::string&, int, const std::string&, Color, PixelImage&) override { return false; }
    int measure(const std::string&, int, const std::string& t) override {
      int n = 0;
      // Skips UTF-8 continuation bytes, those of the form 10xxxxxx, so a two-byte letter counts
      // once.
      for (unsigned char c : t) n += (c & 0xC0) != 0x80;
      return n * 10;
    }
    int lineHeight(const std::string&, int) override { return 12; }
  } r;
  // At 10 per character a width of 35 takes three. The result is in bytes, so two Cyrillic letters
  // in the next check give 4.
  EXPECT_EQ(r.fitBytes("f", 10, "abcdef", 35), 3u);
  EXPECT_EQ(r.fitBytes("f", 10, "жжжж", 25), 4u) << "two characters of two bytes";
  EXPECT_EQ(r.fitBytes("f", 10, "abc", 100), 3u);
  EXPECT_EQ(r.fitBytes("f", 10, "abc", 5), 0u);
}
