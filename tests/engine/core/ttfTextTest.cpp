#include "engine/core/ttfText.h"

#include "engine/core/textRaster.h"
#include "engine/headless/headless.h"
#include "engineFixture.h"

using namespace engine;

class TtfTextTest : public EngineTest {};

TEST_F(TtfTextTest, WrapKeepsEveryCharacterAndEveryLineInsideTheWidth) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  std::string code;  // a save code: one long word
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
      for (char ch : l)
        if (ch != ' ') joined += ch;
    }
    for (char ch : c.text)
      if (ch != ' ' && ch != '\n') original += ch;
    EXPECT_EQ(joined, original) << "nothing lost or doubled at the cuts";
  }
  EXPECT_EQ(wrapTtfText("one\n\ntwo", kTtfBold, 16, 300), (std::vector<std::string>{"one", "", "two"}));
}

TEST(TextRasterizerFit, PlainFormCutsAtWholeCharacters) {
  struct TenEach : TextRasterizer {
    bool renderLine(const std::string&, int, const std::string&, Color, PixelImage&) override { return false; }
    int measure(const std::string&, int, const std::string& t) override {
      int n = 0;
      for (unsigned char c : t) n += (c & 0xC0) != 0x80;
      return n * 10;
    }
    int lineHeight(const std::string&, int) override { return 12; }
  } r;
  EXPECT_EQ(r.fitBytes("f", 10, "abcdef", 35), 3u);
  EXPECT_EQ(r.fitBytes("f", 10, "жжжж", 25), 4u) << "two characters of two bytes";
  EXPECT_EQ(r.fitBytes("f", 10, "abc", 100), 3u);
  EXPECT_EQ(r.fitBytes("f", 10, "abc", 5), 0u);
}
