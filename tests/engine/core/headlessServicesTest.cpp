#include "engine/headless/headlessServices.h"

#include "engine/core/textRaster.h"
#include "engine/headless/headless.h"
#include "engine/services/clipboard.h"
#include "engine/services/net.h"
#include "engine/services/openUrl.h"
#include "engineFixture.h"
#include "loopbackServer.h"

using namespace engine;

class HeadlessServicesTest : public EngineTest {};

TEST_F(HeadlessServicesTest, UrlsAreRecordedAndEachStartBeginsAfresh) {
  {
    Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
    EXPECT_TRUE(openURL("https://127.0.0.1/community/disc"));
    EXPECT_EQ(openedUrls(), (std::vector<std::string>{"https://127.0.0.1/community/disc"}));
    clipboard().setText("kept in memory");
    std::optional<std::string> back;
    clipboard().getText([&](std::optional<std::string> t) { back = t; });
    h.advance(20);
    EXPECT_EQ(back, std::optional<std::string>("kept in memory"));
  }
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  EXPECT_TRUE(openedUrls().empty());
  std::optional<std::string> back = "stale";
  clipboard().getText([&](std::optional<std::string> t) { back = t; });
  h.advance(20);
  EXPECT_FALSE(back.has_value()) << "a new run starts with an empty clipboard";
}

// The probe answers from the setting alone: a peer that is there is not reached, and
// "connected" holds where nothing listens. Each start is without a connection.
TEST_F(HeadlessServicesTest, TheConnectionProbeAnswersFromItsSettingAndNeverConnects) {
  loopback::Socket peer;
  ASSERT_TRUE(peer.listen());
  {
    Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
    EXPECT_FALSE(headlessConnection());
    EXPECT_FALSE(connectionAvailable("127.0.0.1", peer.port));
    setHeadlessConnection(true);
    EXPECT_TRUE(connectionAvailable("127.0.0.1", loopback::closedPort()));
    setHeadlessConnection(false);
    EXPECT_FALSE(connectionAvailable("127.0.0.1", peer.port));
    setHeadlessConnection(true);
  }
  EXPECT_TRUE(connectionAvailable("127.0.0.1", 80)) << "the setting lasts the run";
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  EXPECT_FALSE(connectionAvailable("127.0.0.1", peer.port));
  // Nothing reached the peer: its queue holds no handshake.
  ::fcntl(peer.fd, F_SETFL, O_NONBLOCK);
  const int accepted = ::accept(peer.fd, nullptr, nullptr);
  EXPECT_LT(accepted, 0);
  if (accepted >= 0) ::close(accepted);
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
