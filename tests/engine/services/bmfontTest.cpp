/*
 * Feeds small font descriptions to parseBmFont and checks the pages, glyphs and kernings that come
 * out, then loads the built font files through loadBmFont. Unusable texts must give nothing and a
 * reason, while odd numbers and unknown words are tolerated. decodeUtf8 turns the letters the game
 * needs into code points for the glyph lookup, and is tested on its own together with encodeUtf8.
 */
#include "engine/services/bmfont.h"

#include <gtest/gtest.h>

#include "engine/services/files.h"
#include "engine/services/utf8.h"

namespace {

using engine::parseBmFont;

// Mixes the forms the parser has to take: CRLF and LF line ends, quoted and bare file names, runs
// of spaces between fields, spaces inside quoted values, and one glyph named by letter= instead of
// id=.
const char* kFont =
    "info face=\"Game Sans Bold\" size=48 bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 "
    "smooth=1 aa=1 padding=2,3,4,5 spacing=1,1 outline=0\r\n"
    "common lineHeight=56 base=44 scaleW=512 scaleH=256 pages=2 packed=0\r\n"
    "page id=0 file=\"font page_0.png\"\n"
    "page id=1 file=font_1.png\n"
    "chars count=4\n"
    "char id=65   x=10  y=20  width=30 height=40 xoffset=-1 yoffset=5 xadvance=28 page=0 chnl=15\n"
    "char id=1046 x=50 y=0 width=33 height=41 xoffset=0 yoffset=4 xadvance=35 page=1 chnl=15\n"
    "char letter=\"ї\" x=90 y=0 width=12 height=44 xoffset=1 yoffset=0 xadvance=14 page=0\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0\n"
    "kernings count=1\n"
    "kerning first=65 second=1046 amount=-3\n";

TEST(BmFont, ReadsEveryLineKind) {
  std::string why;
  auto f = parseBmFont(kFont, &why);
  ASSERT_TRUE(f) << why;
  EXPECT_EQ(f->face, "Game Sans Bold");
  EXPECT_EQ(f->size, 48);
  EXPECT_TRUE(f->bold);
  EXPECT_TRUE(f->unicode);
  EXPECT_EQ(f->padding[0], 2);
  EXPECT_EQ(f->padding[3], 5);
  EXPECT_EQ(f->spacing[1], 1);
  EXPECT_EQ(f->lineHeight, 56);
  EXPECT_EQ(f->base, 44);
  EXPECT_EQ(f->scaleW, 512);
  EXPECT_EQ(f->scaleH, 256);
  ASSERT_EQ(f->pages.size(), 2u);
  EXPECT_EQ(f->pages[0], "font page_0.png");
  EXPECT_EQ(f->pages[1], "font_1.png");
  // Three glyphs come by id and one by letter, and all land in the same table.
  EXPECT_EQ(f->glyphs.size(), 4u);

  const auto* a = f->glyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->x, 10);
  EXPECT_EQ(a->y, 20);
  EXPECT_EQ(a->width, 30);
  EXPECT_EQ(a->height, 40);
  EXPECT_EQ(a->xoffset, -1);
  EXPECT_EQ(a->yoffset, 5);
  EXPECT_EQ(a->xadvance, 28);
  const auto* zhe = f->glyph(0x416);
  ASSERT_NE(zhe, nullptr);
  EXPECT_EQ(zhe->page, 1);
  ASSERT_NE(f->glyph(0x457), nullptr) << "glyph given by its UTF-8 letter";
  EXPECT_EQ(f->glyph(0x457)->xadvance, 14);
  EXPECT_EQ(f->glyph('B'), nullptr);
  // A pair is ordered: 65 then 1046 has -3, while the reverse is not listed and gives 0.
  EXPECT_EQ(f->kerning('A', 0x416), -3);
  EXPECT_EQ(f->kerning(0x416, 'A'), 0);
}

TEST(BmFont, KerningsOfEveryFirstLetterAreFound) {
  // Firsts on both sides of a 64-letter boundary, one far above the common letters,
  // and pairs sharing a first.
  auto f = parseBmFont(
      "common lineHeight=10\npage id=0 file=a.png\nchar id=65 width=1 height=1 page=0\n"
      "kerning first=63 second=65 amount=-1\nkerning first=64 second=65 amount=-2\n"
      "kerning first=1046 second=65 amount=-4\nkerning first=1046 second=66 amount=-5\n"
      "kerning first=128512 second=65 amount=3\n");
  ASSERT_TRUE(f);
  // Cases with amount 0 are absent from the text. 62 and 65 sit beside listed firsts, 1046 has no
  // pair with 67, and 65536 + 63 has the same low 16 bits as 63, so it would wrongly find -1 if
  // the first letter were cut to 16 bits.
  struct Case {
    uint32_t first, second;
    int amount;
  } cases[] = {{63, 65, -1},   {64, 65, -2},     {62, 65, 0},     {65, 65, 0},    {1046, 65, -4},
               {1046, 66, -5}, {1046, 67, 0},    {128512, 65, 3}, {128513, 65, 0}, {65536 + 63, 65, 0}};
  for (const auto& c : cases) EXPECT_EQ(f->kerning(c.first, c.second), c.amount) << c.first << " " << c.second;
}

// Texts that lack a needed part or hold a number out of range. 1114112 is 0x110000, one past the
// last Unicode code point, and page 99999 is refused even though the glyph names that same page.
TEST(BmFont, UnusableTextsGiveNothingWithAReason) {
  const char* bad[] = {
      "",
      "not a font at all",
      "page id=0 file=a.png\nchar id=65 width=1 height=1 page=0\n",                      // no common
      "common lineHeight=0\npage id=0 file=a.png\nchar id=65 page=0\n",                  // zero line
      "common lineHeight=10\nchar id=65 page=0\n",                                       // no page
      "common lineHeight=10\npage id=0 file=\"\"\nchar id=65 page=0\n",                  // empty name
      "common lineHeight=10\npage id=0 file=a.png\n",                                    // no glyph
      "common lineHeight=10\npage id=0 file=a.png\nchar id=65 page=3\n",                 // bad page
      "common lineHeight=10\npage id=0 file=a.png\nchar id=1114112 page=0\n",            // not Unicode
      "common lineHeight=10\npage id=0 file=a.png\nchar id=-5 page=0\n",
      "common lineHeight=10\npage id=99999 file=a.png\nchar id=65 page=99999\n",
  };
  for (const char* text : bad) {
    std::string why;
    EXPECT_FALSE(parseBmFont(text, &why)) << text;
    // The string starts empty for each text, so a reason left by an earlier refusal cannot hide a
    // missing one.
    EXPECT_FALSE(why.empty()) << text;
  }
}

TEST(BmFont, OddButHarmlessInputIsTolerated) {
  const char* text =
      "# a comment line\n"
      "common lineHeight=99999999999999999999 base=12 extra=\"a b = c\" bare\n"
      "page id=0 file=\"unterminated.png\n"
      "char id=66 x=-4 y=-9 width=-3 height=7 xadvance=2147483648 page=0 unknownkey=1\n"
      "char id=66 x=1 width=2 height=3 xadvance=9 page=0\n"
      "kerning first=66 second=66 amount=xyz\n"
      "    \t\n";
  auto f = parseBmFont(text);
  ASSERT_TRUE(f);
  // The number in the text does not fit in 64 bits, yet it ends as the upper limit 1048576 instead
  // of an error or a wrapped value.
  EXPECT_EQ(f->lineHeight, 1 << 20);  // held to a sane range
  EXPECT_EQ(f->pages[0], "unterminated.png");
  const auto* b = f->glyph('B');
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->xadvance, 9);  // a later line for the same id wins
  // amount=xyz is not a number, so the pair has no effect on spacing.
  EXPECT_EQ(f->kerning('B', 'B'), 0);

  auto neg = parseBmFont("common lineHeight=5\npage id=0 file=p.png\nchar id=67 x=-4 width=-3 page=0\n");
  ASSERT_TRUE(neg);
  // A negative x or width is raised to 0. Offsets are treated differently: the first test keeps
  // xoffset=-1.
  EXPECT_EQ(neg->glyph('C')->x, 0);
  EXPECT_EQ(neg->glyph('C')->width, 0);
}

TEST(BmFont, LoadReportsAMissingFile) {
  EXPECT_FALSE(engine::loadBmFont("/nonexistent/gameFontSimple.fnt"));
}

TEST(BmFont, BuiltFontsCoverTheGameLetters) {
  const std::string dir = TAPSMITH_RES_DIR;
  for (const char* name : {"gameFontSimple.fnt", "gameFontShadow.fnt"}) {
    SCOPED_TRACE(name);
    // Skipping returns from the whole test, so the loop does not go on to the next font.
    if (!engine::Files::exists(dir + "/" + name)) GTEST_SKIP() << "fonts not built";
    auto f = engine::loadBmFont(dir + "/" + name);
    ASSERT_TRUE(f);
    EXPECT_GE(f->lineHeight, 40);
    for (const auto& page : f->pages) EXPECT_TRUE(engine::Files::exists(dir + "/" + page)) << page;
    std::string needed =
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯабвгдеёжзийклмнопрстуфхцчшщъыьэюя"
        "ІЇЄҐіїєґ’ʼ«»—–…№“”";
    // Adds the printable ASCII characters, 32 to 126, to the Cyrillic letters and signs above.
    for (int c = 32; c < 127; ++c) needed.push_back(static_cast<char>(c));
    // glyph() takes code points, while a Cyrillic letter fills two bytes of the string, so the
    // text is decoded before the lookup.
    for (uint32_t cp : engine::decodeUtf8(needed))
      EXPECT_NE(f->glyph(cp), nullptr) << "missing U+" << std::hex << cp;
  }
}

TEST(Utf8, DecodesAndReplacesBrokenSequences) {
  // In the broken cases each bad byte becomes its own U+FFFD: the surrogate's three bytes give
  // three. Valid letters around it are kept, so the cut-off text still yields its a.
  struct Case {
    std::string in;
    std::vector<uint32_t> out;
  } cases[] = {
      {"Az", {'A', 'z'}},
      {"Жї", {0x416, 0x457}},
      {"№…", {0x2116, 0x2026}},
      {"\xf0\x9f\x99\x82", {0x1F642}},
      {"\x80", {0xFFFD}},                        // stray continuation
      {"\xc0\xaf", {0xFFFD, 0xFFFD}},            // overlong
      {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
      {"a\xd0", {'a', 0xFFFD}},                  // cut off
      {"\xf4\x90\x80\x80", {0xFFFD, 0xFFFD, 0xFFFD, 0xFFFD}},  // above U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(engine::decodeUtf8(c.in), c.out) << c.in;
  // Besides common letters this takes the edges between encoded lengths: 0x7FF is the last
  // two-byte value and 0x800 the first of three bytes, 0xFFFF the last of three and 0x10000 the
  // first of four.
  for (uint32_t cp : {0x41u, 0x416u, 0x2116u, 0x1F642u, 0x7FFu, 0x800u, 0xFFFFu, 0x10000u})
    EXPECT_EQ(engine::decodeUtf8(engine::encodeUtf8(cp)), std::vector<uint32_t>{cp});
  // Surrogates and values above U+10FFFF have no UTF-8 form. Encoding gives an empty string for
  // them, not the replacement character that decoding uses.
  EXPECT_TRUE(engine::encodeUtf8(0xD800).empty());
  EXPECT_TRUE(engine::encodeUtf8(0x110000).empty());
}

}  // namespace
