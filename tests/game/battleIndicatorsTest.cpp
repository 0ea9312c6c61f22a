// The indicators of the fight: zone strip, hit-point bar, class power bars, boss
// button and the automatic-boss switch.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/contentArea.h"
#include "game/hudFixture.h"
#include "src/model/gameGlobals.h"
#include "src/ui/uiBossAutoButton.h"
#include "src/ui/uiBossButton.h"
#include "src/ui/uiClassPowerBar.h"
#include "src/ui/uiLevelProgress.h"
#include "src/ui/uiMonsterHpBar.h"

namespace {

// The layout sizes below are fractions of this width.
float cw() { return engine::contentArea().width; }

// Dots are numbered from 1, so the loop runs from 1 up to and including kDots.
int shownDots(const uiLevelProgress& s) {
  int n = 0;
  for (int i = 1; i <= uiLevelProgress::kDots; ++i)
    if (s.filledDots[i]->isVisible) ++n;
  return n;
}

}  // namespace

// --- zone strip

TEST_F(HudTest, StripStartsEmptyWithTheArrowHidden) {
  // The scale of 1.25 does not enter the expected positions below: they are in the strip's own
  // coordinates, with 0 at its middle.
  auto strip = uiLevelProgress::create({.parent = ui, .x = 207, .y = 470, .scale = 1.25f});
  EXPECT_EQ(shownDots(*strip), 0);
  EXPECT_FALSE(strip->arrow->isVisible);
  EXPECT_FLOAT_EQ(strip->arrow->x, strip->dotX(1));
  EXPECT_FLOAT_EQ(strip->xScale, 1.25f);
  // At a content width of 414 this gives bgW 148.3, bgH 18.5 and r 5.18. The first dot then lies
  // at -74.15 + 10.36 = -63.78 and neighbours are 12.44 apart.
  const float bgW = 0.3582f * cw(), bgH = 0.3582f * 0.1248f * cw(), r = 0.28f * bgH;
  EXPECT_FLOAT_EQ(strip->dotX(1), -bgW / 2 + 2 * r);
  EXPECT_FLOAT_EQ(strip->dotX(10) - strip->dotX(9), 2.4f * r);
  EXPECT_FLOAT_EQ(strip->filledDots[4]->width(), 2 * r);
  EXPECT_FLOAT_EQ(strip->emptyDots[4]->x, strip->filledDots[4]->x);
  EXPECT_FLOAT_EQ(strip->icon->x, strip->dotX(10) + 0.8f * bgH);
  EXPECT_FLOAT_EQ(strip->icon->y, -1);
  EXPECT_FLOAT_EQ(strip->arrow->y, -0.66f * bgH);
  // The boss icon still lies on the strip.
  EXPECT_LE(strip->icon->x + bgH / 2, bgW / 2);
}

TEST_F(HudTest, StripAfterElevenZeroAndThreeKills) {
  struct Case {
    int before;  // -1: a fresh strip
    int progress;
    int shown;
    bool arrow;
  };
  const Case cases[] = {{-1, 11, 10, true}, {5, 0, 0, false}, {2, 3, 3, true}, {-1, 10, 10, true}, {4, -1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    auto strip = uiLevelProgress::create({.parent = ui});
    if (c.before >= 0) {
      strip->update(c.before);
      h.advance(300);
    }
    const float arrowFrom = strip->arrow->x;
    strip->update(c.progress, 99);
    EXPECT_EQ(shownDots(*strip), c.shown);
    EXPECT_EQ(strip->arrow->isVisible, c.arrow);
    if (c.arrow) {
      // The newest dot pops from a tenth; the arrow slides over to it.
      auto* dot = strip->filledDots[c.shown].get();
      EXPECT_FLOAT_EQ(dot->xScale, uiLevelProgress::kPopFrom);
      if (c.shown > 1) { EXPECT_FLOAT_EQ(strip->filledDots[c.shown - 1]->xScale, 1); }
      EXPECT_FLOAT_EQ(strip->arrow->x, arrowFrom);
      h.advance(100);
      EXPECT_GT(strip->arrow->x, arrowFrom);
      h.advance(120);
      EXPECT_FLOAT_EQ(dot->xScale, 1);
      EXPECT_FLOAT_EQ(strip->arrow->x, strip->dotX(c.shown));
    }
    strip->removeSelf();
  }
}

// The count is the same both times, so the pop has to restart on a repeated update and not just on
// a changed number. The full size is expected 220 ms after the second call.
TEST_F(HudTest, StripUpdateMidPopStartsThePopAgain) {
  auto strip = uiLevelProgress::create({.parent = ui});
  strip->update(1);
  h.advance(100);
  strip->update(1);
  EXPECT_FLOAT_EQ(strip->filledDots[1]->xScale, uiLevelProgress::kPopFrom);
  h.advance(220);
  EXPECT_FLOAT_EQ(strip->filledDots[1]->xScale, 1);
}

// --- hit-point bar

TEST_F(HudTest, HeartTurnsInjuredAtThirtyPercentOrLess) {
  struct Case {
    double value, max;
    bool injured;
  };
  // The limit itself counts as injured: 30 percent of 93.5 is 28.05, and of 7 it is 2.1. Doubles
  // cannot hold these values exactly, so a change to the comparison must still put them on the
  // injured side.
  const Case cases[] = {{30, 100, true},     {30.1, 100, false}, {28.05, 93.5, true}, {28.06, 93.5, false},
                        {2.1, 7, true},      {0, 100, true},     {100, 100, false},   {300, 1000, true},
                        {300.5, 1000, false}};
  // One bar serves all cases, so the heart also has to turn back, as from 0 to 100 of 100. No time
  // passes before the checks: the icons must switch within the call itself.
  auto hp = uiMonsterHpBar::create({.parent = ui, .x = 207, .y = 300});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " of " << c.max);
    hp->setProgres(c.value, c.max);
    EXPECT_EQ(hp->icon_injured->isVisible, c.injured);
    EXPECT_EQ(hp->icon->isVisible, !c.injured);
  }
}

// The fill stops at a scale of 0.001 and never reaches 0, while the text still reads 0.
TEST_F(HudTest, EmptyBarShowsTheSmallestFillZeroAndTheInjuredHeart) {
  auto hp = uiMonsterHpBar::create({.parent = ui, .x = 207, .y = 300, .max = 500});
  hp->setProgres(0);
  h.advance(200);
  EXPECT_EQ(hp->bar->bmpText->text(), "0");
  EXPECT_FLOAT_EQ(hp->bar->fillPart->xScale, 0.001f);
  EXPECT_TRUE(hp->icon_injured->isVisible);
  EXPECT_FALSE(hp->icon->isVisible);
}

// A call with one argument measures against the stored maximum: 100 of 200 gives 0.5, and after
// setMax(1000) 250 gives 0.25.
TEST_F(HudTest, HpBarKeepsItsMaximumUntilToldOtherwise) {
  auto hp = uiMonsterHpBar::create({.parent = ui, .max = 200});
  hp->setProgres(100);  // half of 200
  h.advance(200);
  EXPECT_FLOAT_EQ(hp->bar->fillPart->xScale, 0.5f);
  EXPECT_EQ(hp->bar->bmpText->text(), "100");
  hp->setMax(1000);
  hp->setProgres(250);  // a quarter: injured
  h.advance(200);
  EXPECT_FLOAT_EQ(hp->bar->fillPart->xScale, 0.25f);
  EXPECT_TRUE(hp->icon_injured->isVisible);
  // The second argument replaces the stored maximum, as maxNum shows: 1500 of 3000 is 0.5, where
  // the old 1000 would have been exceeded.
  hp->setProgres(1500, 3000);
  h.advance(200);
  EXPECT_DOUBLE_EQ(hp->bar->maxNum, 3000);
  EXPECT_FLOAT_EQ(hp->bar->fillPart->xScale, 0.5f);
  EXPECT_EQ(hp->bar->bmpText->text(), "1.50K");
}

TEST_F(HudTest, HpFillLiesInsideTheFrameAndItsEndFollows) {
  auto hp = uiMonsterHpBar::create({.parent = ui, .x = 207, .y = 300});
  // At a content width of 414, w is 165.6 and the fill 152.6 wide. It runs from -80.8 to 71.8
  // around the bar's middle.
  const float w = 0.4f * cw(), h4 = 0.04f * cw();
  auto* fill = hp->bar->fillPart.get();
  auto* bg = hp->bar->bg.get();
  auto* end = hp->bar->fillPartEnd.get();
  ASSERT_NE(end, nullptr);
  EXPECT_FLOAT_EQ(fill->width(), 0.9215f * w);
  EXPECT_FLOAT_EQ(fill->height(), 0.6f * h4);
  // Two points right of where the bar puts it, inside the frame's left end.
  EXPECT_FLOAT_EQ(fill->x, -w / 2 + 2);
  // The x of both fill and frame is their left end, so adding the width gives the right end.
  EXPECT_GT(fill->x, bg->x);
  EXPECT_LT(fill->x + fill->width(), bg->x + bg->width());
  EXPECT_FLOAT_EQ(end->width(), 0.045f * fill->width());
  EXPECT_FLOAT_EQ(end->height(), fill->height());
  EXPECT_EQ(end->imagePath(), "img/ui_hp_bar_fill_corner.png");
  // Drawn over the fill, under the value.
  EXPECT_EQ(hp->bar->childIndex(hp->bar->bmpText.get()), hp->bar->numChildren());
  EXPECT_FLOAT_EQ(end->x, fill->x + fill->width());

  hp->setProgres(40);
  h.advance(200);
  // width() is the fill's unscaled width, so the visible end has to be worked out from the
  // progress: 40 of the default maximum 100 puts it at 0.4 of the width.
  EXPECT_FLOAT_EQ(end->x, fill->x + 0.4f * fill->width());

  EXPECT_FLOAT_EQ(hp->icon->x, -w / 2);
  EXPECT_FLOAT_EQ(hp->icon->width(), 0.072f * cw());
  // The injured heart is mirrored by its xScale of -1 and sits one percent further left than the
  // whole one.
  EXPECT_FLOAT_EQ(hp->icon_injured->x, 1.01f * hp->icon->x);
  EXPECT_FLOAT_EQ(hp->icon_injured->xScale, -1);
  EXPECT_FALSE(hp->icon_injured->isVisible);
}

// --- class power bars

TEST_F(HudTest, PowerBarsOfWizardAndCrusher) {
  // The wizard's bar gets its maximum at creation; the crusher's is left to the default, which the
  // test expects to be 100.
  auto wizard = uiProgressBarWizard::create({.parent = ui, .x = 207, .y = 120, .max = 50});
  auto crusher = uiProgressBarCrusher::create({.parent = ui, .x = 207, .y = 160});
  struct Case {
    uiClassPowerBar* bar;
    const char* image;
    float side, dx, dy;
    engine::Color right;
  };
  // The left end of a bar a quarter of the content width wide and centred on 0; dx and dy are
  // offsets in points from there.
  const float barLeft = -0.125f * cw();
  const Case cases[] = {{wizard.get(), "img/ui_icon_energy.png", 0.058f, 2, 0, {0.09f, 0.53f, 0.91f, 1}},
                        {crusher.get(), "img/ui_icon_rage.png", 0.052f, -4, -4, {0.95f, 0.14f, 0.2f, 1}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.image);
    EXPECT_EQ(c.bar->icon->imagePath(), c.image);
    EXPECT_FLOAT_EQ(c.bar->icon->width(), c.side * cw());
    EXPECT_FLOAT_EQ(c.bar->icon->x, barLeft + c.dx);
    EXPECT_FLOAT_EQ(c.bar->icon->y, c.dy);
    EXPECT_FALSE(c.bar->bar->bmpText->isVisible);
    ASSERT_TRUE(c.bar->bar->fillPart->gradient);
    EXPECT_FLOAT_EQ(c.bar->bar->fillPart->gradient->angle, 180);
    // Red and blue are enough to tell the bars apart: 0.09 and 0.91 for the wizard, 0.95 and 0.2
    // for the crusher.
    EXPECT_FLOAT_EQ(c.bar->bar->fillPart->gradient->from.r, c.right.r);
    EXPECT_FLOAT_EQ(c.bar->bar->fillPart->gradient->from.b, c.right.b);
  }
  EXPECT_DOUBLE_EQ(wizard->bar->maxNum, 50);
  EXPECT_DOUBLE_EQ(crusher->bar->maxNum, 100);

  wizard->setProgres(25);
  // Set before the progress, so that 30 is measured against 40 and gives 0.75 instead of 0.3.
  crusher->setMax(40);
  crusher->setProgres(30);
  h.advance(200);
  EXPECT_FLOAT_EQ(wizard->bar->fillPart->xScale, 0.5f);
  EXPECT_FLOAT_EQ(crusher->bar->fillPart->xScale, 0.75f);
  // The maximum passed here wins over the 40 set before: 10 of 20 is 0.5, not 0.25.
  crusher->setProgres(10, 20);
  h.advance(200);
  EXPECT_FLOAT_EQ(crusher->bar->fillPart->xScale, 0.5f);
}

// --- boss button and switch

TEST_F(HudTest, BossButtonWaitsHidden) {
  // bh is 71.68, so the button is 222.2 wide, its words are centred 34.4 to either side of the
  // middle and the font size is 22.2.
  const float bh = 0.08f * 896;
  auto boss = uiBossButton::create({.parent = ui, .x = 207, .y = 457, .w = 3.1f * bh, .h = bh});
  EXPECT_FALSE(boss->isVisible);
  EXPECT_EQ(boss->name, "boss_button");
  EXPECT_EQ(boss->textA->text(), "FIGHT");
  EXPECT_EQ(boss->textB->text(), "BOSS");
  EXPECT_FLOAT_EQ(boss->textA->x, -0.155f * 3.1f * bh);
  EXPECT_FLOAT_EQ(boss->textB->x, 0.155f * 3.1f * bh);
  EXPECT_FLOAT_EQ(boss->textA->fontSize(), 0.31f * bh);
  EXPECT_FLOAT_EQ(boss->button->width(), 3.1f * bh);
  // The right edge of the first word must stay left of the second word's left edge.
  EXPECT_LT(boss->textA->x + boss->textA->width() / 2, boss->textB->x - boss->textB->width() / 2);
  ASSERT_FALSE(boss->textA->glyphs().empty());
  const auto red = boss->textA->fill;
  EXPECT_FLOAT_EQ(red.r, 1);
  EXPECT_FLOAT_EQ(red.g, 0.2f);
  EXPECT_FLOAT_EQ(red.b, 0.2f);
}

// A word too wide for its share of the button gets a smaller font, so the size is only bounded
// from above here. The centres are 0.31 of the width apart.
TEST_F(HudTest, BossButtonWordsStayApartInEveryLanguage) {
  const float bh = 0.08f * 896, w = 3.1f * bh;
  for (const char* language : {"en", "ru", "ua"}) {
    SCOPED_TRACE(language);
    // The language is set before the button is created, and each language gets a button of its
    // own.
    lang.setLanguage(language);
    auto boss = uiBossButton::create({.parent = ui, .x = 207, .y = 457, .w = w, .h = bh});
    auto* a = boss->textA.get();
    auto* b = boss->textB.get();
    // The 0.01 leaves room for rounding in the measured width.
    EXPECT_LE(a->width(), uiBossButton::kWordWidth * w + 0.01f);
    EXPECT_LE(b->width(), uiBossButton::kWordWidth * w + 0.01f);
    EXPECT_LT(a->x + a->width() / 2, b->x - b->width() / 2);
    EXPECT_LE(a->fontSize(), 0.31f * bh);
    boss->removeSelf();
  }
  // English fits at the full size.
  lang.setLanguage("en");
  auto boss = uiBossButton::create({.parent = ui, .w = w, .h = bh});
  EXPECT_FLOAT_EQ(boss->textA->fontSize(), 0.31f * bh);
  EXPECT_FLOAT_EQ(boss->textB->fontSize(), 0.31f * bh);
}

class BossSwitchTest : public HudTest {
 protected:
  // What the settings file on disk says.
  bool onDisk() {
    // Writes wait in the store until flushed, so without this the file could still hold the old
    // value. It also means that a test has to check hasPendingWrites before it calls onDisk.
    engine::store().flush();
    std::ifstream in(dataDir() / "settings.json");
    std::stringstream text;
    text << in.rdbuf();
    auto json = engine::Json::parse(text.str());
    return json.at("auto_boss_fight").get<bool>();
  }
};

// Follows each tap through the option in memory, the store, the file on disk and the look of the
// button. Grey stands for off.
TEST_F(BossSwitchTest, TapsToggleAndWriteEachTime) {
  for (bool start : {false, true}) {
    SCOPED_TRACE(start);
    GAME_OPTIONS.auto_boss_fight = start;
    auto sw = uiBossAutoButton::create({.parent = ui, .x = 40, .y = 467, .w = 43, .h = 43});
    EXPECT_EQ(sw->button->effect, start ? engine::FillEffect::None : engine::FillEffect::Desaturate);

    ASSERT_TRUE(h.tap("boss_auto_button"));
    EXPECT_EQ(GAME_OPTIONS.auto_boss_fight, !start);
    EXPECT_TRUE(engine::store().hasPendingWrites());
    EXPECT_EQ(engine::store().get("settings.json", "auto_boss_fight")->get<bool>(), !start);
    EXPECT_EQ(onDisk(), !start);
    EXPECT_EQ(sw->button->effect, start ? engine::FillEffect::Desaturate : engine::FillEffect::None);

    ASSERT_TRUE(h.tap("boss_auto_button"));
    EXPECT_EQ(GAME_OPTIONS.auto_boss_fight, start);
    // onDisk has flushed the first tap's write, so a write pending here comes from the second tap.
    EXPECT_TRUE(engine::store().hasPendingWrites());
    EXPECT_EQ(onDisk(), start);
    EXPECT_EQ(sw->button->effect, start ? engine::FillEffect::None : engine::FillEffect::Desaturate);
    sw->removeSelf();
  }
}

// The option is changed directly and not by a tap, so the button is brought in line by calling
// update.
TEST_F(BossSwitchTest, LostFightLeavesItGrey) {
  GAME_OPTIONS.auto_boss_fight = true;
  auto sw = uiBossAutoButton::create({.parent = ui, .x = 40, .y = 467, .w = 43, .h = 43});
  EXPECT_EQ(sw->button->effect, engine::FillEffect::None);
  GAME_OPTIONS.auto_boss_fight = false;  // the scene's answer to a lost fight
  sw->update();
  EXPECT_EQ(sw->button->effect, engine::FillEffect::Desaturate);
}

TEST_F(BossSwitchTest, SwitchKeepsItsTouchFromTheBattleBelow) {
  int below = 0;
  // Lies under the switch and reaches well past it, so each touch below is within its bounds too.
  // Its listener counts every phase, so even a stray moved event would show.
  auto under = engine::newRect(ui, 40, 467, 200, 200);
  under->setFillColor(0, 0, 0, 0.01f);
  under->addTouchListener([&below](engine::TouchEvent&) {
    ++below;
    return true;
  });
  // The returned pointer is dropped; the parent keeps the switch alive.
  uiBossAutoButton::create({.parent = ui, .x = 40, .y = 467, .w = 43, .h = 43});
  h.touchBegan(40, 467);
  h.touchMoved(41, 468);
  h.touchEnded(41, 468);
  EXPECT_EQ(below, 0);
  // One whole touch toggles once, from off to on, even though the finger moved by a point.
  EXPECT_TRUE(GAME_OPTIONS.auto_boss_fight);
}
