#include "src/screens/uiScreenMenu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "engine/services/openUrl.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/gameSettings.h"
#include "src/model/persist.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/textFit.h"
#include "src/ui/upperText.h"
#include "src/windows/uiWindowCredits.h"
#include "src/windows/uiWindowHowToPlay.h"
#include "src/windows/uiWindowSettings.h"

namespace {

const char* titleKey(const std::string& page) {
  if (page == "settings") return "settings";
  if (page == "credits") return "credits";
  if (page == "help") return "how_to_play";
  return "about";
}

}  // namespace

// buildCommunity picks the matching address by the same test for "ru", so both must change
// together.
std::string uiScreenMenu::leftSocialImage(const std::string& language) {
  return language == "ru" ? "ui_social_telegram" : "ui_social_disc";
}

// Placing comes before build, which subtracts the menu's x and y to centre the dim layer on the
// visible area.
std::shared_ptr<uiScreenMenu> uiScreenMenu::create(const Options& o) {
  auto m = std::make_shared<uiScreenMenu>();
  placeComponent(m, o.parent, o.x, o.y, o.scale);
  m->build();
  m->isVisible = false;
  return m;
}

void uiScreenMenu::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;

  addScreenDim(this,
               {.name = "menuDim", .alpha = 0.65f, .touch = engine::tapListener(this, &uiScreenMenu::closeScreen)});

  // The whole frame is 1.1 times its centre, so the centre is sized for 72 % of the width.
  const float winW = 0.72f * cw / 1.1f, winH = 1.1f * 0.72f * cw - 0.1f * winW;
  const float winY = -0.08f * ch;
  auto win = uiBaseWindowBg::create({.parent = this, .y = winY, .w = winW, .h = winH});
  win->name = "menuWindow";
  win->addTouchListener(rTrue);
  bg = win;
  const float winTop = winY - winH / 2 - 0.05f * winW;
  const float winBottom = winY + winH / 2 + 0.05f * winW;

  const float plateH = 0.12f * cw;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = winTop + 0.1f * plateH, .w = 0.4f * cw, .h = plateH});
  auto t = newBitmapText({.parent = this, .text = "", .y = plate->y, .size = 0.42f * plateH,
                          .font = std::string(FONT[2])});
  t->name = "menuTitle";
  titlePlate = plate;
  title = t;

  const float pageTop = plate->y + plateH;
  buildMainPage(winW, pageTop);
  windows["help"] = uiWindowHowToPlay::create({.parent = this, .y = winY - 0.07f * winH, .bg = win.get()});
  windows["credits"] = uiWindowCredits::create({.parent = this, .y = pageTop - 0.3f * plateH, .width = 0.94f * winW});
  windows["settings"] = uiWindowSettings::create({.parent = this, .y = pageTop});

  auto back = uiBaseButton::create({.parent = this, .y = winBottom - 0.12f * winW, .w = 0.4f * winW,
                                    .h = 0.1f * winW, .color = MY_COLORS.ui_base_button_red,
                                    .label = upperText(lang.getString("back"))});
  back->name = "menuBack";
  buttonBack = back;
  back->onTap(this, [](uiScreenMenu& m) { m.switchScreen("main"); });

  buildCommunity(winW, winBottom + 0.02f * ch);

  if (engine::platform().simulator) {
    auto reset = uiBaseButton::create({.parent = this, .y = winTop - 0.06f * ch, .w = 0.35f * winW, .h = 0.1f * winW,
                                       .color = MY_COLORS.ui_base_button_red, .label = "Reset Data"});
    reset->name = "menuResetData";
    reset->onTap(this, [](uiScreenMenu& m) {
      resetGameData();
      if (auto* s = sceneHostOf(&m)) s->onGameDataReset();
    });
  }

  switchScreen("main");
}

void uiScreenMenu::buildMainPage(float winW, float top) {
  auto page = engine::newGroup(this);
  page->name = "menuMain";
  windows["main"] = page;
  // The window is 1.1 times its centre wide.
  const float bh = 0.13f * winW;
  struct Entry {
    const char* key;
    const char* page;
  };
  const Entry entries[] = {{"how_to_play", "help"}, {"credits", "credits"}, {"settings", "settings"}, {"rate_game", ""}};
  // The buttons are as wide as the longest label needs at the buttons' own size (a long
  // Ukrainian word was shrunk below its siblings), never narrower than their look and
  // never wider than the window.
  float bw = 0.54f * 1.1f * winW / 1.1002f;
  {
    const float size = std::floor(std::min(0.6f * bh, 64.f) + 0.5f);
    float widest = 0;
    for (const auto& en : entries) {
      auto probe = newBitmapText(
          {.parent = page.get(), .text = upperText(lang.getString(en.key)), .size = size, .font = std::string(FONT[2])});
      widest = std::max(widest, probe->width());
      probe->removeSelf();
    }
    bw = std::min(std::max(bw, widest / uiBaseButton::kLabelShare), 0.8f * winW);
  }
  int i = 0;
  for (const auto& en : entries) {
    auto b = uiBaseButton::create({.parent = page.get(), .y = top + 0.5f * bh + 1.6f * bh * i++, .w = bw, .h = bh,
                                   .label = upperText(lang.getString(en.key))});
    b->name = std::string("menu_") + en.key;
    if (auto* l = b->label.get()) scaleTextToWidth(l, 0.9f * bw);
    const std::string target = en.page;
    b->onTap(this, [target](uiScreenMenu& m) {
      if (!target.empty()) {
        m.switchScreen(target);
        return;
      }
      const auto& gs = gameSettings();
      engine::openURL(engine::platform().iOS ? gs.storePageIOS : gs.storePageOther);
    });
  }
}

void uiScreenMenu::buildCommunity(float winW, float top) {
  const float panelW = winW, panelH = 0.32f * winW;
  auto panel = uiBaseWindowBg::create({.parent = this, .y = top + (panelH + 0.1f * winW) / 2, .w = panelW,
                                       .h = panelH});
  panel->name = "menuCommunity";
  panel->addTouchListener(rTrue);
  const float headY = panel->y - panelH / 2 + 0.04f * winW;
  auto head = newBitmapText({.parent = this, .text = upperText(lang.getString("join_community")), .y = headY,
                             .size = 20, .font = std::string(FONT[2])});
  // A long heading takes a smaller size, kept inside the panel's frame.
  fitTextToFace(head.get(), {-panelW / 2, panel->y - panelH / 2, panelW / 2, panel->y + panelH / 2},
                {.maxSize = 20, .centreY = false});
  const auto& gs = gameSettings();
  const bool ru = lang.currentLang == "ru";
  struct Link {
    std::string img, url;
    float dx;
  };
  const Link links[] = {{leftSocialImage(lang.currentLang), ru ? gs.linkTelegram : gs.linkDisc, -0.3f},
                        {"ui_social_inst", gs.linkInst, 0},
                        {"ui_social_twitter", gs.linkTwitter, 0.3f}};
  const float side = 0.17f * winW;
  for (const auto& l : links) {
    auto img = engine::newImageRect(this, imgPath(l.img), side, side);
    img->name = l.img;
    img->x = l.dx * panelW;
    img->y = headY + 0.06f * winW + side / 2;
    const std::string url = l.url;
    img->addTouchListener(engine::tapListener(this, [url](uiScreenMenu&) { engine::openURL(url); }));
  }
}

void uiScreenMenu::switchScreen(const std::string& name) {
  for (auto& [key, page] : windows)
    if (auto* p = page.get()) p->isVisible = false;
  if (auto* b = buttonBack.get()) b->isVisible = name != "main";
  if (name == "settings")
    if (auto* s = dynamic_cast<uiWindowSettings*>(windows["settings"].get()))
      if (auto* c = s->saveConfirm.get()) c->isVisible = false;
  if (auto* p = windows[name].get()) p->isVisible = true;
  markOpened();  // a new page under the finger
  if (auto* t = title.get()) {
    t->setText(upperText(lang.getString(titleKey(name))));
    if (auto* plate = titlePlate.get()) plate->fitTitle(t, 0.42f * 0.12f * engine::contentArea().width);
  }
}

void uiScreenMenu::update() {
  const GameOptions stored = persist::storedOptions(GAME_OPTIONS);
  GAME_OPTIONS.music = stored.music;
  GAME_OPTIONS.sound = stored.sound;
  if (auto* s = dynamic_cast<uiWindowSettings*>(windows["settings"].get())) s->refreshSwitches();
}

void uiScreenMenu::closeScreen() {
  engine::transitions().cancel(this);
  isVisible = false;
  removeSelf();
}
