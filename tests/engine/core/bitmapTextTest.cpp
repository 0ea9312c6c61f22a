#include "engine/core/bitmapText.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/bitmapFont.h"
#include "engine/core/images.h"
#include "engine/core/render.h"
#include "engine/core/touch.h"
#include "engine/headless/headless.h"
#include "engine/services/console.h"
#include "engine/services/utf8.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

namespace {
// A tiny font with round numbers: size 10, line height 12, every glyph 10 wide
// except the 5-wide space, "A" then "V" kerned by -2. No "€".
const char* kFixtureFont = R"(info face="Fixture" size=10 bold=0 italic=0 unicode=1
common lineHeight=12 base=10 scaleW=64 scaleH=64 pages=1 packed=0
page id=0 file="fixture_0.png"
chars count=5
char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15
char id=65 x=0 y=0 width=8 height=9 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15
char id=66 x=10 y=0 width=8 height=9 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15
char id=86 x=20 y=0 width=8 height=9 xoffset=1 yoffset=2 xadvance=10 page=0 chnl=15
char id=1046 x=30 y=0 width=9 height=9 xoffset=0 yoffset=2 xadvance=10 page=0 chnl=15
kernings count=1
kerning first=65 second=86 amount=-2
)";

std::string fixtureDir() {
  const auto dir = testOutput::scratchForRun("bitmap_text_res");
  std::filesystem::create_directories(dir / "fonts");
  std::ofstream(dir / "fonts" / "fixture.fnt") << kFixtureFont;
  return dir.string();
}

std::vector<uint32_t> codes(const std::string& s) { return decodeUtf8(s); }

// What a frame of the stage hands to the sink, one quad per image drawn.
struct DrawLog : RenderSink {
  struct Quad {
    std::string path;
    FillEffect effect;
    Point topLeft, bottomRight;  // the box's corners on the content area
    Color tint;
    bool hasRegion;
    Rect region;
  };
  std::vector<Quad> quads;
  void draw() {
    quads.clear();
    TreeRenderer().render(*composer().stage(), *this);
  }
  void clipTo(const Rect*) override {}
  void drawImage(const std::string& path, FillEffect effect, const Affine& m, const Rect& box, Color c) override {
    drawImagePart(path, effect, m, box, c, nullptr, BlendMode::Normal);
  }
  void drawImagePart(const std::string& path, FillEffect effect, const Affine& m, const Rect& box, Color c,
                     const Rect* region, BlendMode) override {
    quads.push_back({path, effect, m.apply(box.xMin, box.yMin), m.apply(box.xMax, box.yMax), c, region != nullptr,
                     region ? *region : Rect{}});
  }
  void drawTriangles(const Vertex*, int, const int*, int) override {}
};
}  // namespace

class BitmapTextTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    previousDir = resourceDir();
    setResourceDir(fixtureDir());
  }
  void TearDown() override {
    setResourceDir(previousDir);
    EngineTest::TearDown();
  }
  std::shared_ptr<BitmapText> make(const std::string& text, float size = 10, float width = 0) {
    return BitmapText::create(stage(), {.text = text, .font = "fonts/fixture.fnt", .fontSize = size, .width = width});
  }
  std::string previousDir;
};

TEST_F(BitmapTextTest, LinesWidthsAndSkippedGlyphs) {
  struct Case {
    const char* what;
    std::string text;
    float size, wrap;
    int lines;
    float width;
    std::string shown;  // the glyphs that get an image
  } cases[] = {
      {"plain", "AB", 10, 0, 1, 20, "AB"},
      {"scaled by size", "AB", 20, 0, 1, 40, "AB"},
      {"kerning", "AV", 10, 0, 1, 18, "AV"},
      {"space has width but no image", "A B", 10, 0, 1, 25, "AB"},
      {"explicit break", "A\nBB", 10, 0, 2, 20, "ABB"},
      {"fits exactly", "AB AB", 10, 45, 1, 45, "ABAB"},
      {"wraps at the space", "AB AB AB", 10, 45, 2, 45, "ABABAB"},
      {"wrap width scales with size", "AB AB AB", 20, 90, 2, 90, "ABABAB"},
      {"long word keeps its own line", "ABABAB A", 10, 25, 2, 60, "ABABABA"},
      {"kerned words counted as they fit", "AV AV AV", 10, 41, 2, 41, "AVAVAV"},
      {"leading spaces give way to a long word", "  ABABAB", 10, 25, 1, 60, "ABABAB"},
      {"missing glyph skipped", "A€B", 10, 0, 1, 20, "AB"},
      {"broken UTF-8 skipped", "A\xff\xfe" "B", 10, 0, 1, 20, "AB"},
      {"Cyrillic", "ЖA", 10, 0, 1, 20, "ЖA"},
      {"empty", "", 10, 0, 1, 0, ""},
  };
  for (const auto& c : cases) {
    auto t = make(c.text, c.size, c.wrap);
    EXPECT_EQ(t->numLines(), c.lines) << c.what;
    EXPECT_FLOAT_EQ(t->width(), c.width) << c.what;
    EXPECT_FLOAT_EQ(t->height(), c.lines * 12 * c.size / 10) << c.what;
    EXPECT_EQ(t->glyphCodes(), codes(c.shown)) << c.what;
    EXPECT_EQ(t->glyphs().size(), codes(c.shown).size()) << c.what;
    t->removeSelf();
  }
}

TEST_F(BitmapTextTest, GlyphsSitOnTheirPageAndFollowAnchorAndAlignment) {
  auto t = make("AV\nB");
  // Box 18 x 24 centred on the origin; "A" at its left edge plus its x offset.
  ASSERT_EQ(t->glyphs().size(), 3u);
  auto glyph = [&](size_t i) { return t->glyphs()[i]; };
  EXPECT_FLOAT_EQ(glyph(0).x, -9 + 1);
  EXPECT_FLOAT_EQ(glyph(0).y, -12 + 2);
  EXPECT_FLOAT_EQ(glyph(0).w, 8);
  EXPECT_FLOAT_EQ(glyph(0).h, 9);
  EXPECT_EQ(t->pagePath(glyph(0)), "fonts/fixture_0.png");  // pages live beside the .fnt file
  EXPECT_FLOAT_EQ(glyph(0).region.xMin, 0);
  EXPECT_FLOAT_EQ(glyph(0).region.xMax, 8);
  EXPECT_FLOAT_EQ(glyph(1).region.xMin, 20);  // "V"
  EXPECT_FLOAT_EQ(glyph(1).x, -9 + 10 - 2 + 1);  // kerned

  // The second line "B" (10 wide) inside the 18-wide box, top-left anchored.
  t->setAnchorX(0);
  t->setAnchorY(0);
  struct Case {
    TextAlign align;
    float bx;
  } cases[] = {{TextAlign::Left, 0 + 1}, {TextAlign::Center, 4 + 1}, {TextAlign::Right, 8 + 1}};
  for (auto& c : cases) {
    t->setAlign(c.align);
    EXPECT_FLOAT_EQ(glyph(2).x, c.bx) << int(c.align);
    EXPECT_FLOAT_EQ(glyph(2).y, 12 + 2);
  }
  t->setAnchorX(1);  // right edge on the origin
  EXPECT_FLOAT_EQ(glyph(2).x, -18 + 8 + 1);
  // Written like any object's anchor, it lays the text out again just the same.
  t->anchorX = 0.5f;
  t->anchorY = 1;
  EXPECT_FLOAT_EQ(t->anchorX, 0.5f);
  EXPECT_FLOAT_EQ(static_cast<DisplayObject*>(t.get())->anchorY, 1);
  EXPECT_FLOAT_EQ(glyph(2).x, -9 + 8 + 1);
  EXPECT_FLOAT_EQ(glyph(2).y, -24 + 12 + 2);
  EXPECT_EQ(textAlignByName("left"), TextAlign::Left);
  EXPECT_EQ(textAlignByName("right"), TextAlign::Right);
  EXPECT_EQ(textAlignByName("center"), TextAlign::Center);
}

TEST_F(BitmapTextTest, EverySetterLaysTheTextOutAgain) {
  auto t = make("AB AB AB");
  struct Case {
    const char* what;
    std::function<void(BitmapText&)> change;
    int lines;
    float width;
    int glyphs;
  } cases[] = {
      {"text", [](BitmapText& x) { x.setText("AB"); }, 1, 20, 2},
      {"font size", [](BitmapText& x) { x.setFontSize(30); }, 1, 60, 2},
      {"wrap width", [](BitmapText& x) { x.setText("AB AB AB"); x.setWidth(100); }, 3, 60, 6},
      {"wrap off", [](BitmapText& x) { x.setWidth(0); }, 1, 210, 6},
      {"width as a property", [](BitmapText& x) { x.setProperty("width", 150); }, 2, 135, 6},
  };
  for (auto& c : cases) {
    c.change(*t);
    EXPECT_EQ(t->numLines(), c.lines) << c.what;
    EXPECT_FLOAT_EQ(t->width(), c.width) << c.what;
    EXPECT_EQ(int(t->glyphs().size()), c.glyphs) << c.what;
  }
  // Moving or hiding needs no layout: the glyphs keep their local places.
  float gx = t->glyphs()[0].x;
  t->x = 300;
  t->isVisible = false;
  EXPECT_FLOAT_EQ(t->glyphs()[0].x, gx);
  EXPECT_FLOAT_EQ(t->localToContent(gx, 0).x, 300 + gx);
}

TEST_F(BitmapTextTest, RecolouringReachesEveryGlyphAndSurvivesANewText) {
  auto t = make("AB");
  DrawLog log;
  t->setColor(1, 0, 0);
  log.draw();
  ASSERT_EQ(log.quads.size(), 2u);
  for (auto& q : log.quads) EXPECT_FLOAT_EQ(q.tint.g, 0);
  t->setText("ABABAB");  // more glyphs than before
  log.draw();
  ASSERT_EQ(log.quads.size(), 6u);
  for (auto& q : log.quads) {
    EXPECT_FLOAT_EQ(q.tint.r, 1);
    EXPECT_FLOAT_EQ(q.tint.g, 0);
  }
  // Recoloured through its fill, like any other object.
  t->setFillColor(0, 0, 1);
  t->setText("ABABABAB");
  log.draw();
  ASSERT_EQ(log.quads.size(), 8u);
  for (auto& q : log.quads) EXPECT_FLOAT_EQ(q.tint.b, 1);
  EXPECT_FLOAT_EQ(log.quads.back().tint.r, 0);
}

TEST_F(BitmapTextTest, DrawsEachGlyphAsAnImageOfItsOwnAtItsPlace) {
  // "AB" at size 10: a 20 x 12 box centred on the text's origin, each glyph 8 x 9 at
  // (1, 2) of its 10-wide cell; the text at (100, 50), twice the size, in a group at half alpha.
  auto g = newGroup(stage());
  g->alpha = 0.5f;
  auto t = BitmapText::create(g.get(), {.text = "AB", .font = "fonts/fixture.fnt", .fontSize = 10, .x = 100, .y = 50});
  t->xScale = t->yScale = 2;
  t->alpha = 0.8f;
  t->setColor(1, 0, 0);
  DrawLog log;
  log.draw();
  ASSERT_EQ(log.quads.size(), 2u);
  struct Want {
    float x0, y0, rx;
  } want[] = {{100 + 2 * (-10 + 1), 50 + 2 * (-6 + 2), 0}, {100 + 2 * (0 + 1), 50 + 2 * (-6 + 2), 10}};
  for (size_t i = 0; i < 2; ++i) {
    const auto& q = log.quads[i];
    EXPECT_EQ(q.path, "fonts/fixture_0.png");
    EXPECT_FLOAT_EQ(q.topLeft.x, want[i].x0) << i;
    EXPECT_FLOAT_EQ(q.topLeft.y, want[i].y0) << i;
    EXPECT_FLOAT_EQ(q.bottomRight.x, want[i].x0 + 16) << i;
    EXPECT_FLOAT_EQ(q.bottomRight.y, want[i].y0 + 18) << i;
    ASSERT_TRUE(q.hasRegion) << i;
    EXPECT_FLOAT_EQ(q.region.xMin, want[i].rx) << i;
    EXPECT_FLOAT_EQ(q.region.xMax, want[i].rx + 8) << i;
    EXPECT_FLOAT_EQ(q.region.yMax, 9) << i;
    EXPECT_FLOAT_EQ(q.tint.r, 1) << i;
    EXPECT_FLOAT_EQ(q.tint.g, 0) << i;
    EXPECT_FLOAT_EQ(q.tint.a, 0.5f * 0.8f) << i;
    EXPECT_EQ(q.effect, FillEffect::None) << i;
  }
  // The text's effect reaches its glyphs; hidden or transparent, it draws nothing.
  t->effect = FillEffect::Desaturate;
  log.draw();
  ASSERT_EQ(log.quads.size(), 2u);
  EXPECT_EQ(log.quads[0].effect, FillEffect::Desaturate);
  EXPECT_FLOAT_EQ(log.quads[0].tint.g, 0.5f);
  t->alpha = 0;
  log.draw();
  EXPECT_TRUE(log.quads.empty());
  t->alpha = 1;
  t->isVisible = false;
  log.draw();
  EXPECT_TRUE(log.quads.empty());
}

TEST_F(BitmapTextTest, BoundsAndTouchesGoByTheGlyphsNotTheSpacesBetween) {
  // "A B" at (100, 100): a 25 x 12 box from x 87.5; "A" covers 88.5-96.5, "B" 103.5-111.5,
  // both 96-105 high (the line is 94-106).
  auto g = newGroup(stage());
  auto t = BitmapText::create(g.get(), {.text = "A B", .font = "fonts/fixture.fnt", .fontSize = 10, .x = 100, .y = 100});
  Rect b = t->contentBounds();
  EXPECT_FLOAT_EQ(b.xMin, 88.5f);
  EXPECT_FLOAT_EQ(b.xMax, 111.5f);
  EXPECT_FLOAT_EQ(b.yMin, 96);
  EXPECT_FLOAT_EQ(b.yMax, 105);
  // An empty text is a point at its origin and widens no group around it.
  auto empty = BitmapText::create(g.get(), {.text = "", .font = "fonts/fixture.fnt", .x = 300, .y = 300});
  Rect e = empty->contentBounds();
  EXPECT_FLOAT_EQ(e.xMin, 300);
  EXPECT_FLOAT_EQ(e.xMax, 300);
  Rect gb = g->contentBounds();
  EXPECT_FLOAT_EQ(gb.xMin, 88.5f);
  EXPECT_FLOAT_EQ(gb.xMax, 111.5f);

  struct Case {
    const char* what;
    float x, y;
    bool hit;
  } cases[] = {{"on A", 92, 100, true},           {"on B", 110, 104, true}, {"in the space", 100, 100, false},
               {"above the glyphs", 92, 95, false}, {"left of A", 88, 100, false}};
  // The text itself is what a touch hits first, then the group around it.
  auto hitsText = [&](float x, float y) {
    auto hits = touches().hitTest(x, y);
    return hits.size() >= 2 && hits[0] == t && hits[1] == g;
  };
  for (const auto& c : cases) {
    EXPECT_EQ(hitsText(c.x, c.y), c.hit) << c.what;
    if (!c.hit) { EXPECT_TRUE(touches().hitTest(c.x, c.y).empty()) << c.what; }
  }
  t->xScale = 2;  // about its origin: "A" now spans 77-93
  EXPECT_TRUE(hitsText(80, 100));
  EXPECT_FALSE(hitsText(95, 100));
}

TEST_F(BitmapTextTest, MissingFontSaysSoOnceAndShowsNothing) {
  std::vector<std::string> console;
  setConsoleSink([&](const std::string& l) { console.push_back(l); });
  auto t = BitmapText::create(stage(), {.text = "AB", .font = "fonts/none.fnt"});
  auto u = BitmapText::create(stage(), {.text = "AB", .font = "fonts/none.fnt"});
  EXPECT_TRUE(t->glyphs().empty());
  EXPECT_FLOAT_EQ(t->width(), 0);
  t->setText("ABC");
  EXPECT_TRUE(u->glyphs().empty());
  EXPECT_EQ(bitmapFont("fonts/none.fnt"), nullptr);
  setConsoleSink({});
  ASSERT_EQ(console.size(), 1u);
  EXPECT_NE(console[0].find("none.fnt"), std::string::npos);
}

// The real fonts of the game, from the built resource folder.
class GameFontTest : public EngineTest {};

TEST_F(GameFontTest, GameFontsCoverTheTextsOfEveryLanguage) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  const std::string texts[] = {"Tap the monster!", "Сразить босса", "Здолати боса — ґ ї є Ґ Ї Є",
                               "№ 5 «x» ’ ʼ … “ok”"};
  for (const char* font : {"gameFontSimple.fnt", "gameFontShadow.fnt"}) {
    for (const auto& s : texts) {
      auto t = BitmapText::create(h.stage(), {.text = s, .font = font, .fontSize = 24});
      std::vector<uint32_t> want;
      for (uint32_t c : decodeUtf8(s))
        if (c != ' ') want.push_back(c);
      EXPECT_EQ(t->glyphCodes(), want) << font << ": " << s;
      t->removeSelf();
    }
  }
}

TEST_F(GameFontTest, GlyphsDrawTheirOwnPartOfThePage) {
  Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  auto bg = newRect(h.stage(), 207, 448, 414, 896);
  bg->setFillColor(0, 0, 0);
  auto t = BitmapText::create(h.stage(), {.text = "I", .fontSize = 70, .x = 150, .y = 150});
  t->setColor(0, 1, 0);
  // Upright glyphs are copied with a source rectangle; turned ones go through textured
  // triangles with the same part of the page.
  for (float rotation : {0.f, 90.f, 30.f}) {
    t->rotation = rotation;
    Frame f = h.render();
    Rect b = t->contentBounds();
    int lit = 0, outside = 0;
    for (int y = 0; y < 300; ++y)
      for (int x = 0; x < 300; ++x) {
        Color c = f.at(x, y);
        EXPECT_LT(c.r, 0.1f);  // recoloured green: no white left
        if (c.g <= 0.5f) continue;
        if (b.contains(float(x), float(y))) ++lit;
        else if (!Rect{b.xMin - 1, b.yMin - 1, b.xMax + 1, b.yMax + 1}.contains(float(x), float(y))) ++outside;
      }
    // The glyph image is cut tight around the stroke, so it lights much of its box; the
    // whole page squeezed into the box would light only scattered specks of it.
    float area = b.width() * b.height();
    EXPECT_GT(area, 200) << rotation;
    EXPECT_GT(lit, area * (rotation == 30 ? 0.3f : 0.6f)) << rotation;
    EXPECT_EQ(outside, 0) << rotation;
  }
}
