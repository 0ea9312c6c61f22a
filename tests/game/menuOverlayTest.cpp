#include <filesystem>

#include "engine/core/contentArea.h"
#include "engine/headless/headlessServices.h"
#include "engine/store/kvStore.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "src/model/gameGlobals.h"
#include "src/model/gameSettings.h"
#include "src/model/mngPlayerData.h"
#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"
#include "src/screens/uiScreenMenu.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/upperText.h"
#include "src/windows/uiWindowHowToPlay.h"
#include "src/windows/uiWindowSettings.h"
#include "testOutput.h"

namespace {

class MenuOverlayTest : public GameTest {
 protected:
  void start() {
    startToGame();
    screenRegistry().overlay = [](const std::string& name, engine::Group* scene) -> std::shared_ptr<uiOverlay> {
      const auto& area = engine::contentArea();
      if (name == "menu") return uiScreenMenu::create({.parent = scene, .x = area.width / 2, .y = area.height / 2});
      return nullptr;
    };
  }
  uiScreenMenu* open() {
    scene()->showScreen("menu");
    h.advance(uiWindowBase::kMinAppearMs);
    return dynamic_cast<uiScreenMenu*>(scene()->overlay("menu"));
  }
  // Waits for the page shown last to finish appearing, then taps.
  void tapObject(engine::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    h.advance(uiWindowBase::kMinAppearMs);
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
    h.advance(20);
  }
  static uiWindowSettings* settings(uiScreenMenu* m) {
    return dynamic_cast<uiWindowSettings*>(m->windows["settings"].get());
  }
  bool storedOption(const std::string& key) {
    engine::store().flush();
    engine::store().clearCache();
    return storeRead::boolean(engine::store().get(saveFile::settings, key), true);
  }
  int streamsOf(const std::string& track) {
    int n = 0;
    for (const auto& p : engine::audioRecorder()->plays())
      if (p.stream && p.path.find(track) != std::string::npos) ++n;
    return n;
  }
};

}  // namespace

// Opens on the main page; each page button shows its page and title; back returns.
TEST_F(MenuOverlayTest, PagesSwitchWithTitleAndBack) {
  start();
  auto* m = open();
  ASSERT_NE(m, nullptr);
  EXPECT_TRUE(m->isVisible);
  EXPECT_EQ(m->title->text(), upperText(lang.getString("about")));
  EXPECT_FALSE(m->buttonBack->isVisible);
  struct Case {
    const char* button;
    const char* page;
    const char* key;
  };
  for (const Case c : {Case{"menu_how_to_play", "help", "how_to_play"}, Case{"menu_credits", "credits", "credits"},
                       Case{"menu_settings", "settings", "settings"}}) {
    SCOPED_TRACE(c.page);
    tapObject(m->findByName(c.button));
    for (auto& [name, page] : m->windows) EXPECT_EQ(page->isVisible, name == c.page) << name;
    EXPECT_EQ(m->title->text(), upperText(lang.getString(c.key)));
    EXPECT_TRUE(m->buttonBack->isVisible);
    tapObject(m->buttonBack.get());
    EXPECT_TRUE(m->windows["main"]->isVisible);
    EXPECT_FALSE(m->buttonBack->isVisible);
  }
  // Taps on the window stay there; the dim layer closes the menu.
  tapObject(m->bg.get());
  EXPECT_NE(scene()->overlay("menu"), nullptr);
  h.advance(uiWindowBase::kMinAppearMs);  // the window's middle holds a page button
  h.tap(5, 5);
  h.advance(20);
  EXPECT_EQ(scene()->overlay("menu"), nullptr);
}

// Music off survives a reopen and keeps the next boss fight silent; on outside a
// fight starts nothing; on during a fight plays the boss track. Written at once.
TEST_F(MenuOverlayTest, MusicSwitchIsStoredAndFollowsBossFights) {
  start();
  auto* m = open();
  m->switchScreen("settings");
  auto* s = settings(m);
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->musicOn->isVisible);
  tapObject(m->findByName("musicSwitch"));
  EXPECT_FALSE(GAME_OPTIONS.music);
  EXPECT_FALSE(storedOption("music"));
  h.tap(5, 5);
  h.advance(20);

  m = open();
  m->switchScreen("settings");
  s = settings(m);
  EXPECT_TRUE(s->musicOff->isVisible);
  EXPECT_FALSE(s->musicOn->isVisible);
  EXPECT_FALSE(sfx::loadMusic("boss_fight_1")) << "the next boss fight plays nothing";

  const int before = streamsOf("boss_fight_1");
  tapObject(m->findByName("musicSwitch"));
  EXPECT_TRUE(GAME_OPTIONS.music);
  EXPECT_TRUE(storedOption("music"));
  EXPECT_EQ(streamsOf("boss_fight_1"), before) << "outside a boss fight nothing starts";

  tapObject(m->findByName("musicSwitch"));
  isBossFight = true;
  tapObject(m->findByName("musicSwitch"));
  EXPECT_EQ(streamsOf("boss_fight_1"), before + 1);
  EXPECT_NE(sfx::bank().currentMusic, 0);
  isBossFight = false;
}

// Sound off silences later effects, and the switches make no sound of their own.
TEST_F(MenuOverlayTest, SoundSwitchSilencesEffects) {
  start();
  auto* m = open();
  m->switchScreen("settings");
  engine::audioRecorder()->clearRecords();
  tapObject(m->findByName("soundSwitch"));
  EXPECT_FALSE(GAME_OPTIONS.sound);
  EXPECT_FALSE(storedOption("sound"));
  EXPECT_TRUE(settings(m)->soundOff->isVisible);
  EXPECT_TRUE(engine::audioRecorder()->plays().empty());
  EXPECT_FALSE(sfx::playSound("sCoin_1"));
}

// "save" writes one backup per second at most and shows the confirmation until the
// page is opened again.
TEST_F(MenuOverlayTest, SaveWritesABackupAndConfirms) {
  start();
  auto* m = open();
  m->switchScreen("settings");
  auto* s = settings(m);
  const size_t files = mngPlayerData.getFilesList().size();
  EXPECT_FALSE(s->saveConfirm->isVisible);
  tapObject(m->findByName("settingsSave"));
  tapObject(m->findByName("settingsSave"));
  const size_t after = mngPlayerData.getFilesList().size();
  EXPECT_GE(after, files + 1);
  EXPECT_LE(after, files + 2) << "at most a second boundary between the taps";
  EXPECT_TRUE(s->saveConfirm->isVisible);
  m->switchScreen("main");
  m->switchScreen("settings");
  EXPECT_FALSE(s->saveConfirm->isVisible);
}

// Backups are named by the second: two saves within one second leave one file.
TEST_F(MenuOverlayTest, TwoSavesInOneSecondLeaveOneBackup) {
  start();
  for (const auto& n : mngPlayerData.getFilesList()) mngPlayerData.removeFile(n);
  auto* m = open();
  m->switchScreen("settings");
  engine::clock().setWallSeconds(engine::clock().wallSeconds() + 5);  // at the start of a second
  tapObject(m->findByName("settingsSave"));
  tapObject(m->findByName("settingsSave"));
  EXPECT_EQ(mngPlayerData.getFilesList().size(), 1u);
  EXPECT_TRUE(settings(m)->saveConfirm->isVisible);
}

// The community panel as built: telegram on the left in Russian, discord otherwise.
TEST_F(MenuOverlayTest, CommunityPanelShowsTelegramInRussian) {
  start();
  struct Case {
    const char* language;
    const char* shown;
    const char* absent;
  };
  for (const Case c : {Case{"ru", "ui_social_telegram", "ui_social_disc"},
                       Case{"en", "ui_social_disc", "ui_social_telegram"},
                       Case{"ua", "ui_social_disc", "ui_social_telegram"}}) {
    SCOPED_TRACE(c.language);
    lang.setLanguage(c.language);
    auto* m = open();
    ASSERT_NE(m, nullptr);
    auto* img = m->findByName(c.shown);
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->imagePath(), "img/" + std::string(c.shown) + ".png");
    EXPECT_LT(img->x, m->findByName("ui_social_inst")->x) << "on the left";
    EXPECT_EQ(m->findByName(c.absent), nullptr);
    m->closeScreen();
    h.advance(20);
  }
}

// "next" goes round the five steps; the image follows the step.
TEST_F(MenuOverlayTest, HelpStepsGoRound) {
  start();
  auto* m = open();
  m->switchScreen("help");
  auto* help = dynamic_cast<uiWindowHowToPlay*>(m->windows["help"].get());
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->step, 1);
  for (int i = 2; i <= 6; ++i) {
    tapObject(help->findByName("helpNext"));
    EXPECT_EQ(help->step, i > 5 ? 1 : i);
    EXPECT_EQ(help->text->text(), lang.getString("tutorial_m_step_" + std::to_string(help->step)));
  }
}

// The left community image by language; each image and the rating button open links.
TEST_F(MenuOverlayTest, CommunityLinksAndRating) {
  struct Case {
    const char* language;
    const char* image;
  };
  for (const Case c : {Case{"ru", "ui_social_telegram"}, Case{"en", "ui_social_disc"}, Case{"uk", "ui_social_disc"}})
    EXPECT_EQ(uiScreenMenu::leftSocialImage(c.language), c.image) << c.language;

  start();
  auto* m = open();
  const auto& gs = gameSettings();
  tapObject(m->findByName("ui_social_inst"));
  tapObject(m->findByName("ui_social_twitter"));
  tapObject(m->findByName(uiScreenMenu::leftSocialImage(lang.currentLang)));
  tapObject(m->findByName("menu_rate_game"));
  const auto& urls = engine::openedUrls();
  ASSERT_EQ(urls.size(), 4u);
  EXPECT_EQ(urls[0], gs.linkInst);
  EXPECT_EQ(urls[1], gs.linkTwitter);
  EXPECT_EQ(urls[2], lang.currentLang == "ru" ? gs.linkTelegram : gs.linkDisc);
  EXPECT_EQ(urls[3], gs.storePageOther);
  EXPECT_EQ(m->findByName("menuResetData"), nullptr) << "development simulator only";
  h.advance(50);
  h.screenshot(testOutput::shot("menu_en.png"));
}

// The four page buttons' labels stand at one size in every language: the buttons grow
// to the longest label (the Ukrainian "settings" and the English "rate the game" were
// shrunk below their siblings) and stay as wide as one another.
TEST_F(MenuOverlayTest, PageButtonLabelsShareOneSize) {
  start();
  for (const char* language : {"en", "ru", "ua"}) {
    SCOPED_TRACE(language);
    lang.setLanguage(language);
    auto* m = open();
    ASSERT_NE(m, nullptr);
    std::vector<float> sizes, widths;
    for (const char* key : {"how_to_play", "credits", "settings", "rate_game"}) {
      auto* b = dynamic_cast<uiBaseButton*>(m->findByName(std::string("menu_") + key));
      ASSERT_NE(b, nullptr) << key;
      ASSERT_TRUE(b->label) << key;
      sizes.push_back(b->label->fontSize() * b->label->yScale);  // as drawn
      widths.push_back(b->bg_center->width());
    }
    for (float s : sizes) EXPECT_EQ(s, sizes.front());
    for (float w : widths) EXPECT_EQ(w, widths.front());
    m->closeScreen();
    h.advance(20);
  }
}
