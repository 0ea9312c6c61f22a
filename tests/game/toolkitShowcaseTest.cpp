// Renders every interface piece in its states into test-output/shots/toolkit_page.png, one
// column per page: buttons and panels; bars, ring and a banner; the dialog; the
// loading screen in English and in Russian.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "game/pngSheet.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/progressBarCircleIOS.h"
#include "src/ui/sfx.h"
#include "src/ui/uiAchievementPopup.h"
#include "src/ui/uiBaseBorderedBg.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/uiProgressBar.h"
#include "testOutput.h"

namespace {

// TOOLKIT_PAGE_SCALE=2 draws the pages at twice the pixels, for a closer look.
int pageScale() {
  // Anything that is unset, not a number, or 1 and below falls back to 1, since atoi gives 0 for
  // text it can't read: "2" gives 2, "abc" and "0" give 1.
  const char* s = std::getenv("TOOLKIT_PAGE_SCALE");
  return s && std::atoi(s) > 1 ? std::atoi(s) : 1;
}

// One fresh headless stage per page, set up so that nothing from the page before shows. A page
// function builds its pieces under root and returns render()'s frame by value, so the frame
// outlives the Page and its stage.
struct Page {
  // Only the pixel size grows with the scale: at 2 it is 828 x 1792, while the pages go on placing
  // things in 414 x 896 units.
  engine::Headless h{{.width = 414 * pageScale(), .height = 896 * pageScale(), .resourceDir = TAPSMITH_RES_DIR}};
  // Borrowed from the stage, which holds the group; use it only while h is alive.
  engine::Group* root = nullptr;
  Page() {
    // These two are reached through static calls and do not belong to the Page, so a new stage
    // alone would not clear them.
    sfx::resetBank();
    uiAchievementPopup::reset();
    lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
    lang.setLanguage("en");
    // Centred at half of 414 x 896. It is made before root, so everything put in root is drawn
    // above it.
    auto back = engine::newRect(h.stage(), 207, 448, 414, 896);
    back->setFillColor(0.16f, 0.2f, 0.27f);
    root = engine::newGroup(h.stage()).get();
  }
  engine::BitmapText* caption(const std::string& text, float x, float y) {
    auto t = newBitmapText({.parent = root, .text = text, .x = x, .y = y, .size = 13, .align = "left"});
    return t.get();
  }
};

// No time is advanced here: every piece is drawn as it stands right after its creation and the
// calls made on it.
engine::Frame buttonsPage() {
  Page p;
  auto* r = p.root;
  p.caption("uiBaseButton", 12, 18);
  uiBaseButton::create({.parent = r, .x = 80, .y = 60, .w = 120, .h = 40});
  uiBaseButton::create(
      {.parent = r, .x = 210, .y = 60, .w = 100, .h = 40, .color = MY_COLORS.ui_base_button_green, .label = "OK"});
  uiBaseButton::create(
      {.parent = r, .x = 330, .y = 60, .w = 100, .h = 40, .color = MY_COLORS.ui_base_button_red, .label = "CLOSE"});
  uiBaseButton::create({.parent = r,
                        .x = 80,
                        .y = 130,
                        .w = 120,
                        .h = 40,
                        .color = MY_COLORS.ui_base_button_blue,
                        .label = "WATCH"});
  uiBaseButton::create({.parent = r, .x = 230, .y = 130, .w = 140, .h = 40, .label = "DISABLED"})->disable();
  p.caption("with icon", 12, 178);
  uiBaseButton::create({.parent = r, .x = 80, .y = 215, .w = 120, .h = 40, .label = "1.50K", .icon = "gold"});
  uiBaseButton::create({.parent = r,
                        .x = 230,
                        .y = 215,
                        .w = 130,
                        .h = 40,
                        .color = MY_COLORS.ui_base_button_red,
                        .label = "LOCKED",
                        .icon = "ui_weapon_lock"});
  uiBaseButton::create({.parent = r, .x = 360, .y = 215, .w = 80, .h = 40, .label = "25", .icon = "gems"})->disable();
  p.caption("with icon and title", 12, 262);
  // The upgrade rows' buy button: 0.2359 cw wide, 0.3506 of that high.
  const float bw = 0.2359f * 414, bh = 0.3506f * bw;
  // The size comes to about 97.7 x 34.2. The button starts with "0" and gets its real text through
  // setLabel, so the picture shows a label changed after creation beside an icon and under a
  // title, not one laid out once.
  auto price = uiBaseButton::create(
      {.parent = r, .x = 70, .y = 310, .w = bw, .h = bh, .label = "0", .icon = "gold", .title = "LVL UP"});
  price->setLabel("1.23M");
  auto unlock = uiBaseButton::create({.parent = r,
                                      .x = 200,
                                      .y = 310,
                                      .w = bw,
                                      .h = bh,
                                      .color = MY_COLORS.ui_base_button_green,
                                      .label = "0",
                                      .icon = "gems",
                                      .title = "UNLOCK"});
  unlock->setLabel("3");
  auto off = uiBaseButton::create(
      {.parent = r, .x = 330, .y = 310, .w = bw, .h = bh, .label = "0", .icon = "gold", .title = "LVL UP"});
  // The label is changed first and the button disabled afterwards, so the picture shows the
  // disabled look on a changed label.
  off->setLabel("999");
  off->disable();

  p.caption("uiBaseWindowBg 160 x 90", 12, 362);
  uiBaseWindowBg::create({.parent = r, .x = 110, .y = 450, .w = 160, .h = 90});
  p.caption("uiBasePaperBg 160 x 90", 222, 362);
  auto paper = uiBasePaperBg::create({.parent = r, .x = 310, .y = 450, .w = 160, .h = 90});
  // The parent is the panel itself, so x and y count from the panel's own origin and not from the
  // page's.
  auto paperText = newBitmapText({.parent = paper.get(), .text = "Paper", .y = 0, .size = 22});
  recolorBitmapText(paperText.get(), MY_COLORS.ui_font_dark);
  p.caption("uiBaseBorderedBg", 12, 532);
  uiBaseBorderedBg::create({.parent = r, .x = 80, .y = 600, .w = 110, .h = 90});
  // The border is given here as 13.5, 15% of the side; the one before it keeps the default.
  uiBaseBorderedBg::create({.parent = r, .x = 200, .y = 600, .w = 90, .h = 90, .borderSize = 0.15f * 90});
  p.caption("uiBaseWindowTitle", 222, 660);
  auto ribbon = uiBaseWindowTitle::create({.parent = r, .x = 207, .y = 720, .w = 220, .h = 40});
  newBitmapText({.parent = ribbon.get(), .text = "SETTINGS", .y = 0, .size = 24, .font = std::string(FONT[2])});
  auto win = uiBaseWindowBg::create({.parent = r, .x = 207, .y = 820, .w = 300, .h = 60});
  uiBaseButton::create({.parent = win.get(), .x = 0, .y = 0, .w = 100, .h = 34, .label = "CLAIM"});
  return p.h.render();
}

// Unlike the buttons, some pieces here move by themselves, so the clock must be advanced before
// the render for them to reach their final look.
engine::Frame barsPage() {
  Page p;
  auto* r = p.root;
  p.caption("uiProgressBar: value text", 12, 18);
  const double values[] = {0, 50, 100};
  for (int i = 0; i < 3; ++i) {
    auto bar = uiProgressBar::create({.parent = r, .x = 207, .y = 50.f + 30 * i, .animated = false, .w = 300, .h = 18});
    bar->setProgres(values[i]);
  }
  p.caption("percent text, animated", 12, 140);
  for (int i = 0; i < 3; ++i) {
    // Left at the default for animated, so the values set here depend on the later advance to be
    // reached. The rows lie at y 170, 200 and 230.
    auto bar = uiProgressBar::create({.parent = r, .x = 207, .y = 170.f + 30 * i, .textProcentage = true, .w = 300, .h = 18});
    bar->setProgres(values[i]);
  }
  p.caption("image frame with end piece; class power bars", 12, 262);
  const float bw = 0.4f * 414, bh = 0.04f * 414;
  auto hp = uiProgressBar::create({.parent = r, .x = 207, .y = 295, .max = 1000, .w = bw, .h = bh, .bgImg = "ui_hp_bar_bg"});
  // The fill is trimmed to sit inside the frame image. With bw 165.6 it becomes about 152.6 wide
  // and 9.9 high, and moves right by 2 + 13 / 2 = 8.5. The shift is added to the current x, so it
  // must be applied once only.
  if (auto* fill = hp->fillPart.get()) {
    fill->setWidth(0.9215f * bw);
    fill->setHeight(0.6f * bh);
    fill->x += 2 + (bw - 0.9215f * bw) / 2;
    // Measured from the fill, so it has to come after the fill's resize and shift. With its anchor
    // at the left edge, the piece starts where the fill's width ends; it is about 6.9 wide.
    auto end = engine::newImageRect(hp.get(), "img/ui_hp_bar_fill_corner.png", 0.045f * fill->width(), fill->height());
    end->anchorX = 0;
    end->x = fill->x + fill->width();
    end->setFillColor(0.996f, 0.517f, 0);
    // Handed to the bar before setProgres, so the bar already knows its end piece when the value
    // changes.
    hp->fillPartEnd = end;
  }
  // The end piece was added to the bar last and would otherwise be drawn over the text.
  if (auto* t = hp->bmpText.get()) t->toFront();
  // 640 of a max of 1000, so the bar stands at 64%.
  hp->setProgres(640);
  auto wiz = uiProgressBar::create({.parent = r,
                                    .x = 120,
                                    .y = 330,
                                    .w = 0.25f * 414,
                                    .h = 0.012f * 414,
                                    .fill = uiProgressBar::Paint{.gradient = engine::Gradient{{0.09f, 0.53f, 0.91f, 1},
                                                                                              {0.04f, 0.2f, 0.81f, 1},
                                                                                              180}},
                                    .hideText = true});
  wiz->setProgres(70);
  auto rage = uiProgressBar::create({.parent = r,
                                     .x = 300,
                                     .y = 330,
                                     .w = 0.25f * 414,
                                     .h = 0.012f * 414,
                                     .fill = uiProgressBar::Paint{.gradient = engine::Gradient{{0.95f, 0.14f, 0.2f, 1},
                                                                                               {0.68f, 0.16f, 0.02f, 1},
                                                                                               180}},
                                     .hideText = true});
  rage->setProgres(35);

  p.caption("progressBarCircleIOS: 0.25, 0.5, 1", 12, 372);
  const double rings[] = {0.25, 0.5, 1};
  for (int i = 0; i < 3; ++i) {
    float cx = 80.f + 127 * i, cy = 455;
    // Creation order is drawing order: the dark disc, the ring on it, then a smaller disc that
    // hides the ring's middle and leaves the part beyond radius 30. The centres are at x 80, 207
    // and 334.
    auto back = engine::newCircle(r, cx, cy, 48);
    back->setFillColor(0.08f, 0.08f, 0.1f);
    auto ring = progressBarCircleIOS::create({.parent = r, .radius = 17, .x = cx, .y = cy});
    auto mask = engine::newCircle(r, cx, cy, 30);
    mask->setFillColor(0.2f, 0.16f, 0.14f);
    // Takes a fraction from 0 to 1, not a value out of a max as the bars do.
    ring->goTo(rings[i], 0);
  }

  p.caption("achievement banner", 12, 540);
  p.h.advance(200);  // the bars' animations end
  uiAchievementPopup::show({.name = "Monster Hunter I", .iconPath = "img/ach_icon_2.png"}, r);
  p.h.advance(700);
  // Moved down from its usual place to lie under its caption. The check covers the case where no
  // banner is up.
  if (auto* banner = uiAchievementPopup::current()) banner->y += 480;
  // Has no icon path, unlike the first. No time passes before the render, so anything this call
  // animates is caught at its start.
  uiAchievementPopup::show({.title = "ACHIEVEMENT UNLOCKED", .name = "No icon here"}, r);
  return p.h.render();
}

// The window and the UNDER button are made first, so the dialog lies over them and the picture
// shows how it covers what is below.
engine::Frame dialogPage() {
  Page p;
  uiBaseWindowBg::create({.parent = p.root, .x = 207, .y = 300, .w = 340, .h = 380});
  uiBaseButton::create({.parent = p.root, .x = 207, .y = 300, .w = 180, .h = 50, .label = "UNDER"});
  auto d = uiBaseWindowModal::create({.parent = p.root,
                                      .x = 207,
                                      .y = 448,
                                      .title = "Reset talents?",
                                      .info = "All talent points come back to you. This costs 100 gems."});
  d->buttonApply->disable();
  return p.h.render();
}

engine::Frame loadingPage(const std::string& language) {
  Page p;
  // Page has just set English, so the language must be switched after it and before init builds
  // the screen's texts.
  lang.setLanguage(language);
  // A fixed seed for each language makes the screen's random choices the same on every run.
  seedRandom(language == "ru" ? 7 : 3);
  uiLoadingScreen::init();
  uiLoadingScreen::updateProgress(0.45, 100);
  p.h.advance(300);
  auto frame = p.h.render();
  // The screen is static and outlives the page unless it is destroyed, and the language is global
  // too. Both are put back only after the frame is taken.
  uiLoadingScreen::destroy();
  lang.setLanguage("en");
  return frame;
}

}  // namespace

TEST(ToolkitShowcase, WritesThePageOfEveryComponent) {
  // A braced list is evaluated from left to right, and each page is gone before the next begins,
  // which matters because they share the language and the static screens. The order is also the
  // column order and fixes the indices used below.
  std::vector<engine::Frame> frames = {buttonsPage(), barsPage(), dialogPage(), loadingPage("en"),
                                       loadingPage("ru")};
  for (const auto& f : frames) ASSERT_GT(f.width, 0);
  ASSERT_TRUE(pngSheet::write(testOutput::shot("toolkit_page.png"), frames));
  // The loading screen draws its own picture over the whole page: no backdrop shows.
  engine::Color corner = frames[3].at(5, 5);
  EXPECT_LT(corner.r, 0.5f);
  // An optional extra: writes a single page to the given path, without checking the result. The
  // index runs from 0 for the buttons to 4 for the Russian loading screen, and is 0 when not set.
  if (const char* one = std::getenv("TOOLKIT_PAGE_ONLY")) pngSheet::write(one, {frames[std::getenv("TOOLKIT_PAGE_INDEX") ? std::atoi(std::getenv("TOOLKIT_PAGE_INDEX")) : 0]});
  EXPECT_GT(corner.b, corner.r);
}
