// The heads-up display around the battle: navigation bar, currency counters, quest
// button, zone flag, potion icons, gift button and the event banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/contentArea.h"
#include "engine/core/transitions.h"
#include "game/hudFakeScene.h"
#include "game/hudFixture.h"
#include "src/model/gameGlobals.h"
#include "src/ui/plateFace.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBuffsIndicator.h"
#include "src/ui/uiButtonQuest.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiNotificationInGame.h"
#include "src/ui/uiResPanel.h"
#include "src/ui/uiVideoAdsButton.h"
#include "src/ui/uiZoneIndicator.h"

namespace {

// Sizes and offsets below are worked out as shares of this width. The worked numbers in these
// comments take it as 414, the width that goes with the literal centre 207.
float cw() { return engine::contentArea().width; }

// Looks at direct children alone, so a match nested deeper is not counted. Children are numbered
// from 1, hence the inclusive upper bound, and an object that is already gone but still listed is
// skipped.
int countNamed(engine::Group* g, const std::string& name) {
  int n = 0;
  for (int i = 1; i <= g->numChildren(); ++i)
    if (g->child(i)->name == name && !g->child(i)->isGone()) ++n;
  return n;
}

}  // namespace

// --- navigation bar

class MainButtonsTest : public HudTest {
 protected:
  std::shared_ptr<uiMainButtons> bar;
  void SetUp() override {
    // The base set-up comes first. The bar is then built anew for each test, so alerts, presses or
    // a glow position from one test cannot carry over to the next.
    HudTest::SetUp();
    bar = uiMainButtons::create({.parent = ui, .x = 207, .y = 896});
  }
};

TEST_F(MainButtonsTest, FiveColumnsLeftToRightWithUpperCasedCaptions) {
  struct Row {
    const char* id;
    int column;
    const char* caption;
  };
  const Row rows[] = {{"collection", -2, "COLLECTION"},
                      {"talents", -1, "TALENTS"},
                      {"upgrade", 0, "UPGRADES"},
                      {"shop", 1, "SHOP"},
                      {"menu", 2, "MENU"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.id);
    auto* b = bar->button(r.id);
    // Stops the whole test on a missing button, because the next lines dereference it. The trace
    // above names the row that failed.
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, std::string("btn_") + r.id);
    // Columns are counted from the bar's middle: at a width of 414 a column is 82.8 wide, so
    // "collection" stands at -165.6 and "menu" at 165.6.
    EXPECT_FLOAT_EQ(b->x, r.column * cw() / 5);
    EXPECT_FLOAT_EQ(b->y, -16);
    EXPECT_EQ(b->txt->text(), r.caption);
    // The middle button is a fifth larger: at 414 its icon is 54.65 wide against 45.54 for the
    // others. The caption size follows the icon, so it grows too, to about 12.0 against 10.0.
    const float side = std::string(r.id) == "upgrade" ? 1.2f * 0.11f * cw() : 0.11f * cw();
    EXPECT_FLOAT_EQ(b->icon->width(), side);
    EXPECT_FLOAT_EQ(b->icon->x, std::string(r.id) == "upgrade" ? 6.f : 0.f);
    EXPECT_FLOAT_EQ(b->txt->fontSize(), 0.22f * side);
  }
  // The bar image ends at the y given.
  EXPECT_NEAR(bar->bg->localToContent(0, bar->barHeight / 2).y, 896, 0.1f);
}

TEST_F(HudTest, BarColourRunsOnUnderTheBottomInset) {
  // The inset is shared state, changed just around create and put back before the first check, so
  // a failing check cannot leave 34 behind. It also means the bar has to take the inset while it
  // is being built.
  const double savedInset = bottomInset;
  bottomInset = 34;
  // The scene stands the bar half the inset above the lower edge.
  auto bar = uiMainButtons::create({.parent = ui, .x = 207, .y = 896 - 17});
  bottomInset = savedInset;
  auto* bbg = bar->bbg.get();
  EXPECT_NEAR(bar->bg->localToContent(0, bar->barHeight / 2).y, 896 - 17, 0.1f);
  // Measured a full height down from its own origin, where the bar image above is measured half a
  // height from its middle. Reaching past 896 is fine; stopping short would leave a strip
  // uncoloured.
  EXPECT_GE(bbg->localToContent(0, bbg->height()).y, 896);
  EXPECT_FLOAT_EQ(bbg->width(), engine::contentArea().actualWidth());
  // The glow reaches down through the inset to the lower edge too.
  EXPECT_FLOAT_EQ(bar->glow->height(), bar->barHeight + 17);
  // With the inset of 34 the bar ends at 879. A glow 17 taller that ends at 896 therefore has its
  // top level with the top of the bar.
  EXPECT_NEAR(bar->glow->localToContent(0, bar->glow->height() / 2).y, 896, 0.1f);
}

TEST_F(MainButtonsTest, SilentWithSoundsOffButStillPressed) {
  GAME_OPTIONS.sound = false;
  ASSERT_TRUE(h.tap("btn_upgrade"));
  EXPECT_EQ(playsOf("sClickMaBtn"), 0);
  // Read with no time advanced, so the pressed scale has to be set by the tap itself, whether or
  // not a sound plays.
  EXPECT_FLOAT_EQ(bar->button("upgrade")->xScale, uiMainButton::kPressScale);
}

TEST_F(MainButtonsTest, AddAlertTwiceLeavesOneMarker) {
  bar->addAlert("shop");
  bar->addAlert("shop");
  // The marker is looked up by its name among the bar's children, not just in the alerts map, so a
  // second object left behind by the repeated call would show up here as 2.
  EXPECT_EQ(countNamed(bar.get(), "alert_shop"), 1);
  ASSERT_TRUE(bar->alerts.at("shop"));
  auto* shop = bar->button("shop");
  // The marker hangs off the button's centre, a little inside its right edge: 0.34 of the width
  // out of the 0.5 that reaches the edge.
  EXPECT_FLOAT_EQ(bar->alerts.at("shop")->x, shop->x + 0.34f * shop->width());
  EXPECT_FLOAT_EQ(bar->alerts.at("shop")->y, -0.45f * bar->barHeight);
  EXPECT_FLOAT_EQ(bar->alerts.at("shop")->width(), 0.044f * cw());
}

TEST_F(MainButtonsTest, RemovingAlertsLeavesOtherButtonsAlone) {
  // The child count before any alert is the baseline. Coming back to it shows that markers leave
  // the display group and are not merely forgotten by the map.
  const int before = bar->numChildren();
  bar->removeAlert("talents");  // none there
  bar->addAlert("nonsense");    // no such button
  EXPECT_EQ(bar->numChildren(), before);

  // Two markers at once, so that removing one by its id can be told apart from clearing them all.
  bar->addAlert("collection");
  bar->addAlert("talents");
  bar->removeAlert("talents");
  EXPECT_EQ(countNamed(bar.get(), "alert_talents"), 0);
  EXPECT_EQ(countNamed(bar.get(), "alert_collection"), 1);

  bar->addAlert("shop");
  // At this point "collection" and "shop" still have markers, so clearing has to deal with more
  // than one entry.
  bar->clearAlerts();
  EXPECT_TRUE(bar->alerts.empty());
  EXPECT_EQ(bar->numChildren(), before);
}

TEST_F(MainButtonsTest, TapOnMenuClicksPressesAndReachesTheScenesHandler) {
  std::vector<std::string> shown;
  // Adds a second listener to every button, as a scene would. It notes the id on the Ended phase
  // alone, so one tap gives one entry, and it takes b by copy because b changes with each round.
  for (const char* id : uiMainButtons::kIds) {
    auto* b = bar->button(id);
    b->addTouchListener([&shown, b](engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) shown.push_back(b->id);
      return true;
    });
  }
  // Puts the glow under a column other than the menu's and notes its x, so that a wrong move on
  // the menu tap would be visible at the end.
  bar->moveGlow("upgrade");
  h.advance(300);
  const float glowX = bar->glow->x;

  auto* menu = bar->button("menu");
  ASSERT_TRUE(h.tap("btn_menu"));
  EXPECT_EQ(shown, std::vector<std::string>{"menu"});
  EXPECT_EQ(playsOf("sClickMaBtn"), 1);
  EXPECT_FLOAT_EQ(menu->xScale, uiMainButton::kPressScale);
  EXPECT_FLOAT_EQ(menu->y, menu->origPos.y + uiMainButton::kPressDrop);
  // The extra 20 ms carries the clock past the end of the press, so the resting values are
  // compared and not the last step of the animation.
  h.advance(uiMainButton::kPressMs + 20);
  EXPECT_FLOAT_EQ(menu->xScale, 1);
  EXPECT_FLOAT_EQ(menu->y, menu->origPos.y);
  // The menu is an overlay: the glow stays under the last panel.
  EXPECT_FLOAT_EQ(bar->glow->x, glowX);
}

TEST_F(MainButtonsTest, SecondTapDuringPressRestartsFromItsPlace) {
  auto* shop = bar->button("shop");
  ASSERT_TRUE(h.tap("btn_shop"));
  // The second tap falls inside the running press. The drop must be counted from origPos and not
  // from the current y, or quick tapping would push the button further down each time.
  h.advance(100);
  ASSERT_TRUE(h.tap("btn_shop"));
  EXPECT_FLOAT_EQ(shop->y, shop->origPos.y + uiMainButton::kPressDrop);
  EXPECT_FLOAT_EQ(shop->x, shop->origPos.x);
  h.advance(uiMainButton::kPressMs + 20);
  EXPECT_FLOAT_EQ(shop->y, shop->origPos.y);
  EXPECT_FLOAT_EQ(shop->xScale, 1);
  EXPECT_EQ(playsOf("sClickMaBtn"), 2);
}

TEST_F(MainButtonsTest, ButtonsKeepTheirTouchFromTheBattleBelow) {
  int below = 0;
  auto under = engine::newRect(h.stage(), 207, 448, 414, 896);
  under->setFillColor(0, 0, 0, 0.01f);
  under->addTouchListener([&below](engine::TouchEvent&) {
    ++below;
    return true;
  });
  // The rectangle was added to the stage last and covers the whole 414 by 896 area, so it has to
  // go to the back. Left in front, it would take the tap itself and the test would say nothing
  // about the buttons.
  under->toBack();
  ASSERT_TRUE(h.tap("btn_collection"));
  EXPECT_EQ(below, 0);
}

TEST_F(MainButtonsTest, GlowSlidesInUnderTheShownPanel) {
  bar->moveGlow("shop");
  auto* g = bar->glow.get();
  // Checked before any time passes: x jumps straight to the new column, while y and alpha start
  // from their low values and are animated from there.
  EXPECT_FLOAT_EQ(g->x, bar->button("shop")->x);
  EXPECT_FLOAT_EQ(g->width(), cw() / 5);
  EXPECT_FLOAT_EQ(g->alpha, 0.1f);
  EXPECT_FLOAT_EQ(g->y, bar->glowY + uiMainButtons::kGlowDrop);
  h.advance(100);
  // Shown again mid-slide: the glow still comes to rest in its place.
  bar->moveGlow("collection");
  // The time is counted from the second call. Had the first slide been left running beside the new
  // one, the two could disagree about the final place or alpha.
  h.advance(uiMainButtons::kGlowMs + 20);
  EXPECT_FLOAT_EQ(g->x, bar->button("collection")->x);
  EXPECT_FLOAT_EQ(g->y, bar->glowY);
  EXPECT_FLOAT_EQ(g->alpha, 1);
}

// --- currency counters

TEST_F(HudTest, CounterPopsOnlyWhenItsTextChanges) {
  struct Step {
    double amount;
    const char* text;
    bool pops;
  };
  // Built at 999: "999" reads the same in both forms, so no pop at first.
  const Step steps[] = {{999, "999", false},     {999, "999", false},      {1000, "1K", true},
                        {1000, "1K", false},     {1004, "1.00K", true},    {1004.5, "1.00K", false},
                        {1500, "1.50K", true}};
  // The amount is set before create because the panel takes its starting text from it.
  resources.set("gold", 999);
  auto panel = uiResPanel::create({.parent = ui, .res = "gold", .h = 30, .hidePlus = true});
  for (const auto& s : steps) {
    SCOPED_TRACE(s.amount);
    // Lets a pop from the previous step finish. Without the wait, a step that expects no pop could
    // still read a scale left over from the one before.
    h.advance(200);
    resources.set("gold", s.amount);
    panel->update();
    EXPECT_EQ(panel->bmpText->text(), s.text);
    // The comparison is between texts, not amounts: 1004 to 1004.5 changes the amount but both
    // read "1.00K", so the scale stays 1, while 1000 to 1004 goes from "1K" to "1.00K" and pops.
    EXPECT_FLOAT_EQ(panel->bmpText->xScale, s.pops ? uiResPanel::kPopFrom : 1.f);
  }
  h.advance(uiResPanel::kPopMs + 20);
  EXPECT_FLOAT_EQ(panel->bmpText->xScale, 1);
}

TEST_F(HudTest, FirstUpdatePopsFromAThousandOn) {
  struct Row {
    double amount;
    bool pops;
  };
  for (const Row r : {Row{0, false}, Row{999, false}, Row{1000, true}, Row{123456, true}}) {
    SCOPED_TRACE(r.amount);
    resources.set("gems", r.amount);
    auto panel = uiResPanel::create({.parent = ui, .res = "gems", .h = 30});
    // A new panel remembers the spaced form of the amount but draws nothing yet. The first update
    // is compared with that remembered form: at 0 the drawn text goes from empty to "0" without a
    // pop, and at 1000 the short form "1K" differs, so it pops.
    EXPECT_EQ(panel->shownText(), formatNumberWithSpaces(r.amount));
    EXPECT_EQ(panel->bmpText->text(), "");
    panel->update();
    EXPECT_EQ(panel->bmpText->text(), convertNumber(r.amount));
    EXPECT_FLOAT_EQ(panel->bmpText->xScale, r.pops ? uiResPanel::kPopFrom : 1.f);
    panel->removeSelf();
  }
}

TEST_F(HudTest, CounterPartsFollowThePlateHeight) {
  const float hgt = 30;
  auto gold = uiResPanel::create({.parent = ui, .res = "gold", .h = hgt, .hidePlus = true});
  auto gems = uiResPanel::create({.parent = ui, .res = "gems", .h = hgt});
  EXPECT_FALSE(gold->buttonPlus);
  ASSERT_TRUE(gems->buttonPlus);
  // For a height of 30 the plate is 130.9 wide, so its ends lie at -65.45 and 65.45 from the
  // middle.
  const float bgW = 4.3636f * hgt;
  EXPECT_FLOAT_EQ(gems->bg->width(), bgW);
  EXPECT_EQ(gems->icon->imagePath(), "img/gems.png");
  EXPECT_EQ(gold->icon->imagePath(), "img/gold.png");
  // The icon overhangs the plate's left end by a quarter of itself.
  EXPECT_FLOAT_EQ(gems->icon->x - gems->icon->width() / 2, -bgW / 2 - 0.25f * 1.15f * hgt);
  // The plus is 24 wide and centred at 49.45, so its right edge is at 61.45, a gap of 4 before the
  // plate's end.
  EXPECT_FLOAT_EQ(gems->buttonPlus->x, bgW / 2 - 0.4f * hgt - 4);
  EXPECT_FLOAT_EQ(gems->buttonPlus->width(), 0.8f * hgt);
  EXPECT_FLOAT_EQ(gems->bmpText->fontSize(), 22);
  EXPECT_FLOAT_EQ(gems->bmpText->y, -5.5f);
}

TEST_F(HudTest, PlusOpensTheShopExpanded) {
  FakeScene scene(h.stage());
  auto gems = uiResPanel::create({.parent = scene.ui(), .res = "gems", .h = 30});
  gems->x = 300;
  gems->y = 40;
  scene.root->showScreen("upgrade");  // another panel on show
  // Drops the call made by the line above, so that the list holds just what the tap on the plus
  // causes.
  scene.calls.clear();
  tapOn(gems->buttonPlus.get());
  EXPECT_EQ(scene.calls, std::vector<std::string>{"showScreen shop expanded"});
  // Touching the plate itself opens nothing.
  tapOn(gems->bg.get(), -40, 0);
  // The tap was 40 to the left of the plate's middle, well away from the plus on the right, and
  // the count must stay at the one earlier call.
  EXPECT_EQ(scene.calls.size(), 1u);
}

// --- quest button

TEST_F(HudTest, QuestMarkerGoesOnTapAndReturnsOnlyThroughShow) {
  FakeScene scene(h.stage());
  auto quest = uiButtonQuest::create({.parent = scene.ui(), .x = 360, .y = 150, .h = 50});
  ASSERT_TRUE(quest->mark);
  EXPECT_TRUE(quest->mark->isVisible);
  EXPECT_FLOAT_EQ(quest->mark->width(), 0.32f * 50);
  // With a height of 50 the marker's centre sits on the right edge at 25 and its top is level with
  // the button's top at -25.
  EXPECT_FLOAT_EQ(quest->mark->x, 25);
  EXPECT_FLOAT_EQ(quest->mark->y - quest->mark->height() / 2, -25);
  EXPECT_FLOAT_EQ(quest->icon->width(), 1.3f * 50);
  EXPECT_FLOAT_EQ(quest->icon->height(), 1.28f * 50);

  ASSERT_TRUE(h.tap("quest_button"));
  EXPECT_FALSE(quest->mark->isVisible);
  EXPECT_EQ(scene.calls, std::vector<std::string>{"showScreen quest collapsed instant"});
  // A second tap still opens the screen, giving two calls, and must not toggle the marker back on.
  ASSERT_TRUE(h.tap("quest_button"));
  EXPECT_FALSE(quest->mark->isVisible);
  EXPECT_EQ(scene.calls.size(), 2u);
  // A plain update leaves the marker hidden; it takes show() to bring it back.
  quest->update();
  EXPECT_FALSE(quest->mark->isVisible);
  quest->show();
  EXPECT_TRUE(quest->mark->isVisible);
}

TEST_F(HudTest, QuestButtonConsumesEveryPhase) {
  FakeScene scene(h.stage());
  int below = 0;
  auto under = engine::newRect(scene.ui(), 360, 150, 200, 200);
  under->setFillColor(0, 0, 0, 0.01f);
  under->addTouchListener([&below](engine::TouchEvent&) {
    ++below;
    return true;
  });
  // The returned pointer is dropped at once, so the parent group has to keep the button alive for
  // the touches that follow. It is created after the rectangle and thus lies above it.
  uiButtonQuest::create({.parent = scene.ui(), .x = 360, .y = 150, .h = 50});
  h.touchBegan(360, 150);
  // The move is 2 across and 1 down, small enough to stay on the button. Any phase the button let
  // through would raise the counter of the rectangle below.
  h.touchMoved(362, 151);
  h.touchEnded(362, 151);
  EXPECT_EQ(below, 0);
}

// --- zone flag

TEST_F(HudTest, ZoneFlagReadsTheZone) {
  auto flag = uiZoneIndicator::create({.parent = ui, .x = 0, .y = 100});
  EXPECT_EQ(flag->txt->text(), "ZONE 1");
  flag->update(12);
  EXPECT_EQ(flag->txt->text(), "ZONE 12");
  // At a width of 414 the flag is 82.8 by 26.0, so it stands 15.6 below the y given.
  const float flagW = 0.2f * cw(), flagH = 0.2f * 0.314f * cw();
  EXPECT_FLOAT_EQ(flag->y, 100 + 0.6f * flagH);
  // Works out the left edge from whatever anchor the image uses, so the check is that the flag
  // touches x = 0, not how it is anchored.
  EXPECT_FLOAT_EQ(flag->bg->x - flag->bg->anchorX * flag->bg->width(), 0);
  EXPECT_FLOAT_EQ(flag->txt->x, 0.22f * flagW);
  EXPECT_FLOAT_EQ(flag->txt->y, -0.15f * flagH);
  EXPECT_EQ(flag->txt->align(), engine::TextAlign::Left);

  // Upper-casing leaves the Cyrillic letters as they are.
  lang.setLanguage("ru");
  // The word is looked up again on update, which is when a change of language reaches the flag.
  flag->update(3);
  EXPECT_EQ(flag->txt->text(), lang.getString("zone") + " 3");
}

// --- potion icons

TEST_F(HudTest, PotionIconsStandInBuyingOrder) {
  const float side = 20;
  auto buffs = uiBuffsIndicator::create({.parent = ui, .x = 2, .y = 150, .iconSize = side});
  EXPECT_FALSE(buffs->icons.dmg);
  EXPECT_EQ(buffs->numChildren(), 0);

  // Gold is bought before damage on purpose: in the fixed order used by a fresh build they would
  // stand the other way round.
  playerStats.buffs.gold = 1;
  buffs->update();
  playerStats.buffs.dmg = 1;
  buffs->update();
  buffs->update();  // nothing new: nothing added
  ASSERT_TRUE(buffs->icons.gold);
  ASSERT_TRUE(buffs->icons.dmg);
  EXPECT_EQ(buffs->numChildren(), 2);
  EXPECT_FLOAT_EQ(buffs->icons.gold->x, 0);
  EXPECT_FLOAT_EQ(buffs->icons.dmg->x, side);
  EXPECT_FLOAT_EQ(buffs->icons.dmg->y, 0);
  EXPECT_FLOAT_EQ(buffs->icons.dmg->width(), side);
  // Anchored at the left edge, so the n-th icon's x is simply n times the side, counted from 0.
  EXPECT_FLOAT_EQ(buffs->icons.dmg->anchorX, 0);
  EXPECT_EQ(buffs->icons.dmg->imagePath(), "img/ui_icon_potion_dmg.png");

  playerStats.buffs.exp = 1;
  buffs->update();
  EXPECT_FLOAT_EQ(buffs->icons.exp->x, 2 * side);

  // Gone buffs take their icons; the others keep their places.
  playerStats.buffs.gold = 0;
  buffs->update();
  EXPECT_FALSE(buffs->icons.gold);
  // The first place is now empty and stays so: damage remains at 20 and experience at 40 instead
  // of moving up.
  EXPECT_FLOAT_EQ(buffs->icons.dmg->x, side);
  EXPECT_FLOAT_EQ(buffs->icons.exp->x, 2 * side);
  EXPECT_EQ(buffs->numChildren(), 2);
}

TEST_F(HudTest, PotionIconsOfAFreshBuildFollowDmgGoldExp) {
  // All three are active before create, so no buying order is known and the icons fall into the
  // fixed one. Nothing calls update here; create has to add them.
  playerStats.buffs = {.dmg = 1, .gold = 1, .exp = 1};
  auto buffs = uiBuffsIndicator::create({.parent = ui, .iconSize = 10});
  EXPECT_FLOAT_EQ(buffs->icons.dmg->x, 0);
  EXPECT_FLOAT_EQ(buffs->icons.gold->x, 10);
  EXPECT_FLOAT_EQ(buffs->icons.exp->x, 20);

  playerStats.buffs = {};
  auto plain = uiBuffsIndicator::create({.parent = ui});
  // No size was given, so it falls back to a hundredth of the content height, 8.96 at a height of
  // 896.
  EXPECT_FLOAT_EQ(plain->iconSize, 0.01f * engine::contentArea().height);
  EXPECT_EQ(plain->numChildren(), 0);
}

// --- gift button

TEST_F(HudTest, GiftButtonHidesOffTheEdgeAndSlidesBackIn) {
  // At a width of 414 this is -103.5.
  const float parked = -0.25f * cw();
  auto gift = uiVideoAdsButton::create({.parent = ui, .x = parked, .y = 300});
  EXPECT_FLOAT_EQ(uiVideoAdsButton::parkedX(), parked);
  EXPECT_EQ(gift->txt->text(), "WATCH");

  gift->show();
  EXPECT_TRUE(gift->isVisible);
  EXPECT_FLOAT_EQ(gift->x, parked);
  h.advance(120);
  EXPECT_GT(gift->x, parked);
  EXPECT_LT(gift->x, 0);
  // A second show restarts the slide from the edge.
  gift->show();
  EXPECT_FLOAT_EQ(gift->x, parked);
  // By now 320 ms have passed since the first show but just 200 since the second. The button is
  // still short of 0 here and arrives within the next 60 ms, so the slide is timed from the latest
  // show.
  h.advance(200);
  EXPECT_LT(gift->x, 0);
  h.advance(60);
  EXPECT_FLOAT_EQ(gift->x, 0);

  gift->hide();
  // Hiding takes effect at once, with no slide out, so no time is advanced before these checks.
  EXPECT_FALSE(gift->isVisible);
  EXPECT_FLOAT_EQ(gift->x, parked);
  // Hidden mid-slide: it stays off the edge.
  gift->show();
  h.advance(100);
  gift->hide();
  // Long enough for the interrupted slide to have finished. If hide did not stop it, the button
  // would end at 0 instead of off the edge.
  h.advance(300);
  EXPECT_FLOAT_EQ(gift->x, parked);
  EXPECT_FALSE(gift->isVisible);
}

TEST_F(HudTest, GiftButtonParts) {
  auto gift = uiVideoAdsButton::create({.parent = ui});
  // At a width of 414 the line is 74.9 by 29.7, and the icon, sized from the line's height, is
  // 39.2 wide.
  const float lineW = 0.181f * cw(), lineH = 0.181f * 0.396f * cw();
  EXPECT_FLOAT_EQ(gift->line->width(), lineW);
  EXPECT_FLOAT_EQ(gift->line->height(), lineH);
  EXPECT_FLOAT_EQ(gift->icon->width(), 1.32f * lineH);
  EXPECT_FLOAT_EQ(gift->icon->x, 0.45f * lineW);
  EXPECT_FLOAT_EQ(gift->icon->y, -0.75f * 1.32f * lineH);
  EXPECT_FLOAT_EQ(gift->wIcon->x, 2);
  EXPECT_FLOAT_EQ(gift->wIcon->anchorX, 0);
  EXPECT_FLOAT_EQ(gift->txt->x, 0.25f * lineW);
}

// "Смотреть" and its siblings end short of the strip's round end, at a readable size.
TEST_F(HudTest, GiftButtonWordStaysOnTheStrip) {
  for (const char* code : {"en", "ru", "ua"}) {
    SCOPED_TRACE(code);
    lang.setLanguage(code);
    auto gift = uiVideoAdsButton::create({.parent = ui});
    const auto* line = gift->line.get();
    const engine::Rect face = plateFaceRect("ui_gift_back", {0, -line->height() / 2, line->width(), line->height() / 2});
    const engine::Rect ink = inkInParent(gift->txt.get());
    EXPECT_LE(ink.xMax, face.xMax);
    EXPECT_GE(ink.xMin, gift->wIcon->x + gift->wIcon->width());
    EXPECT_GE(gift->txt->fontSize(), kMinTextSize);
    gift->removeSelf();
  }
  lang.setLanguage("en");
}

// --- event banner

TEST_F(HudTest, BannerDropsInStaysAndIsGoneAfter1600Ms) {
  const float y = 448 - 0.32f * 896;
  auto note = uiNotificationInGame::create({.parent = ui,
                                            .x = 207,
                                            .y = y,
                                            .title = "Level Up!",
                                            .title_color = {1, 0.84, 0.11},
                                            .reward_icon = "skill_point",
                                            .reward_number = "+1"});
  // The handle watches the banner without owning it. Once note is reset the display group alone
  // keeps the banner, so its removal can be seen as the handle turning false; raw may be used just
  // as long as the handle holds.
  engine::Handle<uiNotificationInGame> handle = note;
  auto* raw = note.get();
  note.reset();
  EXPECT_FLOAT_EQ(raw->xScale, uiNotificationInGame::kSmall);
  // The banner rests at 161.28 and starts 448 higher, at -286.72, above the top of the screen.
  EXPECT_FLOAT_EQ(raw->y, y - 448);
  EXPECT_EQ(raw->title->text(), "LEVEL UP!");
  ASSERT_TRUE(raw->reward_text);
  EXPECT_EQ(raw->reward_text->text(), "+1");
  EXPECT_EQ(raw->name, "notification");

  h.advance(320);
  EXPECT_FLOAT_EQ(raw->xScale, 1);
  EXPECT_FLOAT_EQ(raw->y, y);
  h.advance(950);  // 1270: still showing
  EXPECT_FLOAT_EQ(raw->xScale, 1);
  h.advance(300);  // 1570: flying back
  // Has to come before raw is read again: had the banner gone early, the pointer would dangle.
  // After the last advance raw is not touched at all.
  ASSERT_TRUE(handle);
  EXPECT_LT(raw->xScale, 1);
  h.advance(50);  // 1620
  EXPECT_FALSE(handle);
}

TEST_F(HudTest, TwoBannersOverlapAndTheTagStopsThem) {
  auto first = uiNotificationInGame::create({.parent = ui, .x = 207, .y = 200, .title = "one"});
  engine::Handle<uiNotificationInGame> a = first;
  first.reset();
  // The second banner starts 800 ms after the first. At 1200 both are up, and at 1620 the first
  // has run its course while the second is 820 ms old.
  h.advance(800);
  engine::Handle<uiNotificationInGame> b = uiNotificationInGame::create({.parent = ui, .x = 207, .y = 200, .title = "two"});
  EXPECT_FALSE(b->reward_icon);
  EXPECT_FALSE(b->reward_text);
  h.advance(400);
  EXPECT_TRUE(a);
  EXPECT_TRUE(b);
  h.advance(420);  // 1620 after the first
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  // Cancelling stops the animation but does not remove the object. The second banner would have
  // ended about 780 ms later, so finding it after 2000 ms shows that its removal was cancelled as
  // well.
  engine::transitions().cancelTag(uiNotificationInGame::kTag);
  h.advance(2000);
  EXPECT_TRUE(b);  // the scene left: nothing runs on
}

TEST_F(HudTest, BannerPartsFromTheRibbon) {
  auto note = uiNotificationInGame::create(
      {.parent = ui, .x = 207, .y = 200, .title = "x", .reward_icon = "skill_point", .reward_number = "+1"});
  const float ribbonH = 0.1f * cw();
  // Behind every other part.
  EXPECT_EQ(note->child(1), note->reward_bg.get());
  EXPECT_FLOAT_EQ(note->reward_bg->width(), 0.82f * note->bg->width());
  EXPECT_FLOAT_EQ(note->reward_bg->height(), 1.5f * ribbonH);
  EXPECT_FLOAT_EQ(note->reward_bg->y, 0.5f * ribbonH);
  EXPECT_FLOAT_EQ(note->swords->y, -ribbonH / 2);
  EXPECT_FLOAT_EQ(note->circle->y, -ribbonH / 2);
  // Children are drawn in index order, so the lower index puts the circle behind the swords.
  EXPECT_LT(note->childIndex(note->circle.get()), note->childIndex(note->swords.get()));
  const float side = 0.1f * note->reward_bg->width();
  // The icon's right edge lies at 0, where the left-aligned number begins, so the two meet at the
  // middle however long the number is.
  EXPECT_FLOAT_EQ(note->reward_icon->x + side / 2, 0);
  EXPECT_FLOAT_EQ(note->reward_text->x, 0);
  EXPECT_EQ(note->reward_text->align(), engine::TextAlign::Left);
}
