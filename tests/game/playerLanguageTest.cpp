// The texts outside the layout test's screens, in each language: the intro's call to
// tap drawn over the video, the desktop's advert card, the save window's box texts and
// the alert of a tampered code. English keeps its own words; a Russian or Ukrainian
// game shows no English word (latinWords.h).
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/nativeAlert.h"
#include "engine/core/ttfText.h"
#include "engine/services/ads.h"
#include "gameFixture.h"
#include "latinWords.h"
#include "libs/lang.h"
#include "scene/introPrompt.h"
#include "src/model/exportCode.h"
#include "src/windows/uiWindowExportImport.h"
#include "testOutput.h"

namespace {

struct Language {
  const char* code;
  const char* locale;
};

class PlayerLanguageTest : public GameTest, public ::testing::WithParamInterface<Language> {
 protected:
  void SetUp() override {
    ::setenv("LC_ALL", GetParam().locale, 1);
    GameTest::SetUp();
  }
  void TearDown() override {
    GameTest::TearDown();
    ::unsetenv("LC_ALL");
  }
  bool english() const { return std::string(GetParam().code) == "en"; }
  // A picture for a look: build/release/test-output/shots/<what>_<language>.png.
  void shot(const std::string& what) { h.screenshot(testOutput::shot(what + "_" + GetParam().code + ".png")); }
  void expectNoEnglish(const engine::DisplayObject* root) {
    if (english()) return;
    for (const auto& w : latinWords::find(root)) ADD_FAILURE() << "English in " << GetParam().code << ": " << w;
  }
  void expectNoEnglish(const std::string& text) {
    if (english()) return;
    for (const auto& w : latinWords::inText(text)) ADD_FAILURE() << "English in \"" << text << "\": " << w;
  }
};

float luminance(engine::Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

// The brightest pixels of a box (a white text's letters) against the median of a band
// as tall as the box right above it (what lies behind the text).
float contrastOfWhiteText(const engine::Frame& f, const engine::Rect& box) {
  std::vector<float> ink, behind;
  for (int y = int(box.yMin); y < int(box.yMax); ++y)
    for (int x = int(box.xMin); x < int(box.xMax); ++x) {
      ink.push_back(luminance(f.at(x, y)));
      behind.push_back(luminance(f.at(x, y - int(box.height()))));
    }
  if (ink.empty()) return 0;
  std::sort(ink.begin(), ink.end());
  std::sort(behind.begin(), behind.end());
  const float letters = ink[ink.size() * 98 / 100], back = behind[behind.size() / 2];
  return (letters + 0.05f) / (back + 0.05f);
}

TEST_P(PlayerLanguageTest, TheIntrosCallToTapIsDrawnOverTheVideoInThePlayersLanguage) {
  startGame({.seed = 1});
  h.advance(300);
  ASSERT_EQ(lang.currentLang, GetParam().code);
  auto* prompt = dynamic_cast<engine::BitmapText*>(h.find("introPrompt"));
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->text(), lang.getString("tap_to_begin"));
  if (english()) {
    EXPECT_EQ(prompt->text(), "TAP TO BEGIN");
  }
  expectNoEnglish(prompt->text());
  EXPECT_EQ(prompt->alpha, 0) << "hidden while the title comes";
  h.advance(int(introPrompt::kShowAtMs) - 400);
  EXPECT_EQ(prompt->alpha, 0);

  h.advance(1400);  // faded in; then it pulses and never fades below a readable alpha
  float lowest = 1;
  for (int i = 0; i < 90; ++i, h.advance(16)) lowest = std::min(lowest, prompt->alpha);
  EXPECT_GE(lowest, 0.6f);
  EXPECT_LE(lowest, 0.7f) << "it pulses";

  // Readable: on the screen, capitals at least 9 points tall, 3:1 against the video at
  // the faintest of its pulse.
  const engine::Rect box = prompt->contentBounds();
  EXPECT_GE(box.xMin, 0);
  EXPECT_LE(box.xMax, 414);
  EXPECT_GE(0.7f * prompt->fontSize() * prompt->xScale, 9);
  while (prompt->alpha > lowest + 0.02f) h.advance(16);
  EXPECT_GE(contrastOfWhiteText(h.render(), box), 3) << "alpha " << prompt->alpha;
  shot("introPrompt");

  h.tap("skipZone");
  EXPECT_EQ(h.find("introPrompt"), nullptr) << "it goes with the video";
}

TEST_P(PlayerLanguageTest, TheAdvertCardSpeaksThePlayersLanguageAndItsButtonsHoldTheirWords) {
  startToGame();
  h.advance(engine::adsSettings().loadDelayMs + 100);
  ASSERT_TRUE(mngAds::isLoaded());
  mngAds::showRewardedVideo();
  h.advance(100);
  auto* card = h.find("advertCard");
  ASSERT_NE(card, nullptr);
  std::vector<std::string> shown;
  std::function<void(const engine::DisplayObject*)> walk = [&](const engine::DisplayObject* o) {
    if (auto* t = dynamic_cast<const engine::TtfLine*>(o)) shown.push_back(t->text());
    if (o->isGroup())
      for (const auto& c : static_cast<const engine::Group*>(o)->children()) walk(c.get());
  };
  walk(card);
  shot("advertCard");
  for (const char* key : {"ad_rewarded", "ad_house_name", "ad_house_slogan", "ad_play_free", "ad_skip"})
    EXPECT_NE(std::find(shown.begin(), shown.end(), lang.getString(key)), shown.end()) << key;
  if (english()) {
    for (const char* text : {"Rewarded advert", "Sky Orchard", "Grow a garden on the clouds", "Play free", "Skip"})
      EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end()) << text;
  }
  expectNoEnglish(card);

  // "Skip" and "Play free" are buttons: their words, long in some languages, stay on them.
  for (auto [name, key] : {std::pair{"advertSkipButton", "ad_skip"}, {"advertPlay", "ad_play_free"}}) {
    SCOPED_TRACE(name);
    auto* button = static_cast<engine::Group*>(card)->findByName(name);
    ASSERT_NE(button, nullptr);
    const engine::TtfLine* label = nullptr;
    walk = [&](const engine::DisplayObject* o) {
      if (auto* t = dynamic_cast<const engine::TtfLine*>(o); t && t->text() == lang.getString(key)) label = t;
      if (o->isGroup())
        for (const auto& c : static_cast<const engine::Group*>(o)->children()) walk(c.get());
    };
    walk(card);
    ASSERT_NE(label, nullptr);
    const engine::Rect b = button->contentBounds(), l = label->contentBounds();
    EXPECT_GE(l.xMin, b.xMin + 8) << label->text();
    EXPECT_LE(l.xMax, b.xMax - 8) << label->text();
    EXPECT_GE(l.yMin, b.yMin) << label->text();
    EXPECT_LE(l.yMax, b.yMax) << label->text();
  }
}

TEST_P(PlayerLanguageTest, TheSaveCodesBoxAndItsAlertSpeakThePlayersLanguage) {
  startToGame();
  auto win = uiWindowExportImport::create({.parent = scene()});
  ASSERT_TRUE(win->importCode);
  EXPECT_EQ(win->importCode->placeholder(), lang.getString("code_paste_here"));
  win->testCode("garbage");
  EXPECT_EQ(win->importCode->text(), lang.getString("code_invalid"));
  if (english()) {
    EXPECT_EQ(win->importCode->placeholder(), "Paste code here");
    EXPECT_EQ(win->importCode->text(), "Invalid Data or Code");
  }
  expectNoEnglish(win->importCode->placeholder());
  expectNoEnglish(win->importCode->text());

  // A code signed with another salt has been tampered with: the alert tells it.
  const size_t before = engine::NativeAlert::history().size();
  win->testCode(exportCode::make("{}", "another salt"));
  ASSERT_EQ(engine::NativeAlert::history().size(), before + 1);
  const auto& a = engine::NativeAlert::history().back();
  EXPECT_EQ(a.title, lang.getString("alert_error"));
  EXPECT_EQ(a.message, lang.getString("alert_file_error"));
  EXPECT_EQ(a.buttons, std::vector<std::string>{lang.getString("ok")});
  if (english()) {
    EXPECT_EQ(a.title, "Error");
    EXPECT_EQ(a.message, "File error.");
    EXPECT_EQ(a.buttons, std::vector<std::string>{"Ok"});
  }
  h.advance(100);
  shot("tamperedCodeAlert");
  if (auto* shown = h.find("nativeAlert")) expectNoEnglish(shown);
  else ADD_FAILURE() << "the alert is not on screen";
  for (const auto& t : {a.title, a.message, a.buttons[0]}) expectNoEnglish(t);
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayerLanguageTest,
                         ::testing::Values(Language{"en", "en_US.UTF-8"}, Language{"ru", "ru_RU.UTF-8"},
                                           Language{"ua", "uk_UA.UTF-8"}),
                         [](const auto& info) { return std::string(info.param.code); });

}  // namespace
