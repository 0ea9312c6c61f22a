#include "engine/headless/headlessServices.h"

#include "engine/core/textRaster.h"
#include "engine/headless/headless.h"
#include "engine/services/clipboard.h"
#include "engine/services/openUrl.h"
#include "engineFixture.h"

using namespace engine;

class HeadlessServicesTest : public EngineTest {};

TEST_F(HeadlessServicesTest, UrlsAreRecordedAndEachStartBeginsAfresh) {
  {
    // The inner scope ends this run before the next Headless starts.
    Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
    EXPECT_TRUE(openURL("https://tapsmith.example/community/disc"));
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://tapsmith.example/community/disc"}));
    clipboard().setText("kept in memory");
    std::optional<std::string> back;
    clipboard().getText([&](std::optional<std::string> t) { back = t; });
    h.advance(20);
    EXPECT_EQ(back, std::optional<std::string>("kept in memory"));
  }
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  EXPECT_TRUE(openedUrls().empty());
  // A non-empty start value shows that the callback really ran: without it, back would still hold
  // "stale".
  std::optional<std::string> back = "stale";
  clipboard().getText([&](std::optional<std::string> t) { back = t; });
  h.advance(20);
  EXPECT_FALSE(back.has_value()) << "a new run starts with an empty clipboard";
}

TEST_F(HeadlessServicesTest, TrueTypeFontsRenderCyrillicAndAMissingFontDrawsNothing) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  TextRasterizer* r = textRasterizer();
  ASSERT_NE(r, nullptr);
  PixelImage img;
  for (const char* font : {"OpenSans-ExtraBold.ttf", "OpenSans-ExtraBoldItalic.ttf"}) {
    SCOPED_TRACE(font);
    ASSERT_TRUE(r->renderLine(font, 32, "Їжак ґ №", {1, 1, 1, 1}, img));
    EXPECT_GT(img.width, 60);
    EXPECT_GE(img.height, 32);
    int covered = 0;
    // Every fourth byte from index 3 is a pixel's alpha; pixels more than half opaque are counted.
    for (size_t i = 3; i < img.rgba.size(); i += 4) covered += img.rgba[i] > 128;
    EXPECT_GT(covered, 100) << "the glyphs are drawn, not boxes of nothing";
    // Twice as many letters must measure wider, so the letters have a real width.
    EXPECT_GT(r->measure(font, 32, "ЇЇЇЇ"), r->measure(font, 32, "ЇЇ"));
  }
  // Only messages from the two failing calls below should be counted.
  logs.clear();
  EXPECT_FALSE(r->renderLine("NoSuchFont.ttf", 32, "x", {1, 1, 1, 1}, img));
  EXPECT_FALSE(r->renderLine("NoSuchFont.ttf", 32, "y", {1, 1, 1, 1}, img));
  // The two calls differ in text but share the font, so the message is given per font and not per
  // line drawn.
  EXPECT_EQ(logs.size(), 1u) << "a missing font is said once";
}
