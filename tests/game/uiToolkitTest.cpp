#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "game/uiFixture.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/ui/uiBaseBorderedBg.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/uiContainerBase.h"
#include "src/ui/uiWindowBase.h"

namespace {

// Tolerance for positions and sizes; colours and volumes are compared more tightly, with 1e-6 or
// less.
constexpr float kEps = 0.01f;

struct Size {
  float w, h;
};

Size sizeOf(const engine::DisplayObject* o) { return {o->width(), o->height()}; }

class ToolkitTest : public UiTest {};

// Bounds callers rely on: frames outside the box for the button and window, inside
// it for the paper and bordered panels.
TEST_F(ToolkitTest, ResultingBoundsOfEveryFrame) {
  // Each widget is held twice: g keeps it alive and gives the outer size, frame gives access to
  // the pieces of the same object.
  struct Case {
    const char* what;
    std::shared_ptr<engine::Group> g;
    NineSliceFrame* frame;
    Size bounds, center;
  };
  auto button = uiBaseButton::create({.parent = stage(), .label = "OK"});
  auto window = uiBaseWindowBg::create({.parent = stage()});
  auto window2 = uiBaseWindowBg::create({.parent = stage(), .w = 200, .h = 80});
  auto paper = uiBasePaperBg::create({.parent = stage()});
  auto bordered = uiBaseBorderedBg::create({.parent = stage()});
  auto thin = uiBaseBorderedBg::create({.parent = stage(), .w = 100, .h = 40, .borderSize = 4});
  // The window adds 0.05 w on each side: 100x40 becomes 110x50 and 200x80 becomes 220x100. The
  // paper takes 0.025 w from inside, so 100 - 2 * 2.5 leaves 95. The bordered panel takes its
  // border size from inside: with 4, 100x40 leaves a centre of 92x32.
  const Case cases[] = {
      {"button 100x40", button, button.get(), {110.02f, 51.92f}, {100, 40}},
      {"window 100x40", window, window.get(), {110, 50}, {100, 40}},
      {"window 200x80", window2, window2.get(), {220, 100}, {200, 80}},
      {"paper 100x40", paper, paper.get(), {100, 40}, {95, 35}},
      {"bordered 100x40", bordered, bordered.get(), {100, 40}, {86, 26}},
      {"bordered border 4", thin, thin.get(), {100, 40}, {92, 32}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Size b = sizeOf(c.g.get());
    EXPECT_NEAR(b.w, c.bounds.w, kEps);
    EXPECT_NEAR(b.h, c.bounds.h, kEps);
    // The background group must be as large as the whole widget, so no label or other child widens
    // the bounds a caller sees.
    Size bg = sizeOf(c.frame->bg.get());
    EXPECT_NEAR(bg.w, c.bounds.w, kEps);
    EXPECT_NEAR(bg.h, c.bounds.h, kEps);
    Size center = sizeOf(c.frame->bg_center.get());
    EXPECT_NEAR(center.w, c.center.w, kEps);
    EXPECT_NEAR(center.h, c.center.h, kEps);
    // bg is the first child and every piece is there; the frame is centred on the origin.
    EXPECT_EQ(c.g->child(1), c.frame->bg.get());
    for (auto* piece : c.frame->pieces()) ASSERT_NE(piece, nullptr);
    // Opposite edges with equal distance from zero mean that the frame is centred, so a widget's x
    // and y are the middle of its frame.
    engine::Rect r = c.frame->bg->localChildBounds();
    EXPECT_NEAR(r.xMin, -r.xMax, kEps);
    EXPECT_NEAR(r.yMin, -r.yMax, kEps);
  }
}

TEST_F(ToolkitTest, PiecesTouchTheCentreAndTheCornersCloseTheFrame) {
  auto paper = uiBasePaperBg::create({.parent = stage(), .w = 200, .h = 60});
  // The border follows the width, not the height: 0.025 * 200 gives 5 although the panel is just
  // 60 high.
  const float t = 5;  // 0.025 w
  // Content bounds put pieces from different places into one coordinate system, so their edges can
  // be compared directly.
  auto box = [](engine::DisplayObject* o) { return o->contentBounds(); };
  engine::Rect c = box(paper->bg_center.get());
  EXPECT_NEAR(box(paper->bg_m_top.get()).yMax, c.yMin, kEps);
  EXPECT_NEAR(box(paper->bg_m_top.get()).height(), t, kEps);
  EXPECT_NEAR(box(paper->bg_m_bottom.get()).yMin, c.yMax, kEps);
  EXPECT_NEAR(box(paper->bg_m_left.get()).xMax, c.xMin, kEps);
  EXPECT_NEAR(box(paper->bg_m_right.get()).xMin, c.xMax, kEps);
  // Two opposite corners are enough to touch all four edges of the centre.
  engine::Rect tl = box(paper->bg_corner_top_left.get());
  EXPECT_NEAR(tl.xMax, c.xMin, kEps);
  EXPECT_NEAR(tl.yMax, c.yMin, kEps);
  engine::Rect br = box(paper->bg_corner_bottom_right.get());
  EXPECT_NEAR(br.xMin, c.xMax, kEps);
  EXPECT_NEAR(br.yMin, c.yMax, kEps);
  EXPECT_EQ(paper->bg_m_left->imagePath(), "img/ui_paper_bg_left_mid.png");
  EXPECT_EQ(paper->bg_corner_bottom_right->imagePath(), "img/ui_paper_bg_bottom_right.png");
}

TEST_F(ToolkitTest, PlacementScaleAndTitleRibbon) {
  auto button = uiBaseButton::create({.parent = stage(), .x = 50, .y = 70, .scale = 2, .w = 100, .h = 40, .label = "A"});
  engine::Rect r = button->contentBounds();
  // The scale applies to the frame as well: 2 * 110.02 gives 220.04, and the middle stays at the
  // given x and y.
  EXPECT_NEAR(r.width(), 220.04f, 0.05f);
  EXPECT_NEAR((r.xMin + r.xMax) / 2, 50, kEps);
  EXPECT_NEAR((r.yMin + r.yMax) / 2, 70, kEps);
  EXPECT_EQ(button->parent(), stage());

  auto ribbon = uiBaseWindowTitle::create({.parent = stage(), .x = 10});
  EXPECT_NEAR(ribbon->width(), 164, kEps);
  EXPECT_NEAR(ribbon->height(), 32, kEps);
  // With a width of 164 the outer edge is 82 from the middle, so the end pieces are centred 16
  // inside it.
  EXPECT_NEAR(ribbon->left->x, -66, kEps);
  EXPECT_NEAR(ribbon->right->x, 66, kEps);

  auto box = uiContainerBase::create({.parent = stage(), .x = 30, .y = 40});
  auto dot = engine::newRect(box.get(), 0, 0, 2, 2);
  // The rectangle is centred on the container's origin at 30, 40 and is 2 wide, so its edges start
  // at 29 and 39.
  EXPECT_NEAR(dot->contentBounds().xMin, 29, kEps);
  EXPECT_NEAR(dot->contentBounds().yMin, 39, kEps);
}

TEST_F(ToolkitTest, ButtonTintsEveryPieceAndDisableGreysFrameAndIconOnly) {
  auto b = uiBaseButton::create({.parent = stage(), .color = MY_COLORS.ui_base_button_blue, .label = "9", .icon = "gold"});
  const Color& blue = MY_COLORS.ui_base_button_blue;
  // The tint has to reach each piece, or a seam in another colour would show along the border.
  for (auto* piece : b->pieces()) {
    EXPECT_NEAR(piece->fill.r, blue.r, 1e-6);
    EXPECT_NEAR(piece->fill.b, blue.b, 1e-6);
  }
  EXPECT_EQ(b->bg_m_top->imagePath(), "img/ui_button_top_middle.png");
  EXPECT_EQ(b->bg_corner_bottom_left->imagePath(), "img/ui_button_bottom_left.png");
  b->disable();
  EXPECT_FALSE(b->enabled);
  for (auto* piece : b->pieces()) EXPECT_EQ(piece->effect, engine::FillEffect::Desaturate);
  EXPECT_EQ(b->icon->effect, engine::FillEffect::Desaturate);
  // The label keeps its look on a disabled button; the greyed parts are the frame pieces and the
  // icon.
  EXPECT_EQ(b->label->effect, engine::FillEffect::None);
  b->enable();
  EXPECT_TRUE(b->enabled);
  for (auto* piece : b->pieces()) EXPECT_EQ(piece->effect, engine::FillEffect::None);
  EXPECT_EQ(b->icon->effect, engine::FillEffect::None);
  // Greying is an effect over the fill, so the button's own colour must survive disable and
  // enable.
  EXPECT_NEAR(b->buttonColor.r, blue.r, 1e-9);

  // With nothing but a parent given, the defaults show: label text, green fill and sound name,
  // with no icon and no title.
  auto plain = uiBaseButton::create({.parent = stage()});
  EXPECT_EQ(plain->label->text(), "LABEL");
  EXPECT_NEAR(plain->bg_center->fill.g, 0.737, 1e-6);
  EXPECT_EQ(plain->sound, "sBaseButton");
  EXPECT_FALSE(plain->icon);
  EXPECT_FALSE(plain->title);
}

// Every "ended" touch pops; only an enabled button sounds; the caller's own listener
// always hears the touch.
TEST_F(ToolkitTest, PressPopsPlaysAndPassesTheTouchOn) {
  struct Case {
    const char* what;
    bool enabled, soundOn;
    std::string sound;
    const char* expectPath;  // nullptr: nothing plays
  };
  // The first two rows play a sound; each of the other three takes away one condition, so a
  // failure points at the condition that was missed.
  const Case cases[] = {
      {"enabled, default sound", true, true, "sBaseButton", "sound/s_base_button.ogg"},
      {"enabled, own sound", true, true, "sUpgrade_5", "sound/s_upgrade_05.ogg"},
      {"disabled", false, true, "sBaseButton", nullptr},
      {"sounds switched off", true, false, "sBaseButton", nullptr},
      {"no sound name", true, true, "", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GAME_OPTIONS.sound = c.soundOn;
    auto b = uiBaseButton::create({.parent = stage(), .x = 207, .y = 400, .label = "GO", .sound = c.sound});
    if (!c.enabled) b->disable();
    // The listener runs for a disabled button too, so a caller has to look at the enabled flag
    // itself; the second counter does just that.
    int heard = 0, heardEnabled = 0;
    b->addTouchListener([&](engine::TouchEvent& e) {
      if (e.phase == engine::TouchPhase::Ended) {
        ++heard;
        if (b->enabled) ++heardEnabled;
      }
      return true;
    });
    // Cleared for each case, so the check for exactly one play counts this tap and nothing before
    // it.
    mixer().clearRecords();
    h.tap(207, 400);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardEnabled, c.enabled ? 1 : 0);
    // The pop starts at 0.9 at once, before the clock moves, and is back at full size 120 ms
    // later.
    EXPECT_NEAR(b->xScale, 0.9f, 1e-4);
    EXPECT_NEAR(b->yScale, 0.9f, 1e-4);
    if (c.expectPath) {
      ASSERT_EQ(mixer().plays().size(), 1u);
      EXPECT_EQ(mixer().plays()[0].path, c.expectPath);
      EXPECT_NEAR(mixer().plays()[0].volume, 0.65f, 1e-6);
    } else {
      EXPECT_TRUE(mixer().plays().empty());
    }
    h.advance(120);
    EXPECT_FLOAT_EQ(b->xScale, 1);
    // Each case puts its button on the same spot, so the old one has to go before the next is
    // made.
    b->removeSelf();
  }
}

TEST_F(ToolkitTest, OnlyTheEndedPhasePopsAndASecondTapRestartsThePop) {
  auto b = uiBaseButton::create({.parent = stage(), .x = 207, .y = 400});
  h.touchBegan(207, 400);
  // Pressing down alone must not shrink the button; the pop belongs to the release.
  EXPECT_FLOAT_EQ(b->xScale, 1);
  h.touchEnded(207, 400);
  EXPECT_NEAR(b->xScale, 0.9f, 1e-4);
  h.advance(50);
  EXPECT_GT(b->xScale, 0.9f);
  // The second tap comes while the first pop is still growing. The scale must jump back to 0.9,
  // with one transition running instead of two that pull at the same scale.
  h.tap(207, 400);
  EXPECT_NEAR(b->xScale, 0.9f, 1e-4);
  EXPECT_EQ(engine::transitions().count(), 1u);  // the first pop was cancelled
  h.advance(60);
  EXPECT_LT(b->xScale, 1);  // still inside the restarted pop
  // Together with the 60 ms before, this makes 120 ms since the second tap, enough for a whole
  // pop.
  h.advance(60);
  EXPECT_FLOAT_EQ(b->xScale, 1);
}

// What a button's tap does: it runs once per tap and only while the button is enabled
// and its owner is still there; the button consumes every phase (nothing below hears
// it, a disabled button included), and the pop and the sound stay as they were.
struct TapOwner : engine::Group {
  int viaMethod = 0;
  void tapped() { ++viaMethod; }
};

TEST_F(ToolkitTest, OnTapRunsForAnEnabledButtonWhileItsOwnerIsThere) {
  enum class Owner { Kept, Removed, Freed };
  struct Case {
    const char* what;
    bool enabled;
    Owner owner;
    int taps, calls;
  };
  const Case cases[] = {
      {"enabled, one tap", true, Owner::Kept, 1, 1},
      {"enabled, three taps", true, Owner::Kept, 3, 3},
      {"disabled", false, Owner::Kept, 2, 0},
      {"owner removed", true, Owner::Removed, 2, 0},
      {"owner freed", true, Owner::Freed, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GAME_OPTIONS.sound = true;
    int below = 0;
    auto under = engine::newRect(stage(), 207, 448, 414, 896);
    under->addTouchListener([&](engine::TouchEvent&) {
      ++below;
      return false;
    });
    // The owner stands apart from the button, so removing it leaves the button tappable.
    auto owner = std::make_shared<TapOwner>();
    stage()->insert(owner);
    auto b = uiBaseButton::create({.parent = stage(), .x = 207, .y = 400, .label = "GO"});
    if (!c.enabled) b->disable();
    int calls = 0;
    b->onTap(owner.get(), [&calls](TapOwner&) { ++calls; });
    b->onTap(owner.get(), &TapOwner::tapped);
    engine::Handle<TapOwner> kept = owner;
    std::weak_ptr<TapOwner> held = owner;
    if (c.owner != Owner::Kept) owner->removeSelf();
    if (c.owner != Owner::Removed) owner.reset();
    EXPECT_EQ(held.expired(), c.owner == Owner::Freed);  // the button keeps no owner alive
    mixer().clearRecords();
    for (int i = 0; i < c.taps; ++i) {
      EXPECT_TRUE(h.tap(207, 400));
      EXPECT_NEAR(b->xScale, 0.9f, 1e-4);
      h.advance(120);
    }
    EXPECT_EQ(calls, c.calls);
    if (auto* o = kept.get()) {
      EXPECT_EQ(o->viaMethod, c.calls);
    }
    EXPECT_EQ(playsOf("sound/s_base_button.ogg"), c.enabled ? c.taps : 0);
    EXPECT_EQ(below, 0);
    b->removeSelf();
    under->removeSelf();
    if (auto* o = kept.get()) o->removeSelf();
  }
}

// A button in a window that has not appeared yet takes no tap: the window holds the
// touch back before the button's listeners are asked.
TEST_F(ToolkitTest, OnTapWaitsForItsWindowToAppear) {
  auto w = std::make_shared<uiWindowBase>();
  stage()->insert(w);
  auto b = uiBaseButton::create({.parent = w.get(), .x = 207, .y = 400, .label = "GO"});
  int calls = 0;
  b->onTap(w.get(), [&calls](uiWindowBase&) { ++calls; });
  h.tap(207, 400);
  EXPECT_EQ(calls, 0);
  h.advance(uiWindowBase::kMinAppearMs);
  h.tap(207, 400);
  EXPECT_EQ(calls, 1);
  w->removeSelf();
}

// The label keeps 0.6 h unless it would stand past its button: then it shrinks to fit
// 0.9 w. It never grows past 64, and a later label is fitted the same way.
TEST_F(ToolkitTest, LabelFittingWithoutIcon) {
  // Measures a text at a given size with a throwaway object and removes it again, so expected
  // sizes come from the real font and not from fixed numbers.
  auto measure = [&](const std::string& text, float size) {
    auto t = newBitmapText({.parent = stage(), .text = text, .y = 0, .size = size, .font = std::string(FONT[2])});
    float w = t->width();
    t->removeSelf();
    return w;
  };
  const std::string longText = "A VERY LONG LABEL THAT DOES NOT FIT";
  const std::string midText = "WIDER THAN IT";  // between w and 2 w at size 24
  // These checks guard the table below: if the font changed and a text no longer fell into its
  // range, the cases would test something else.
  ASSERT_GT(measure(midText, 24), 100);
  ASSERT_LT(measure(midText, 24), 200);
  ASSERT_GT(measure(longText, 24), 200);
  struct Case {
    std::string text;
    float w, h, size;
  };
  // Scales size 24 down to 90, which is 0.9 of a 100 wide button. A text 150 wide at size 24 gives
  // 24 * 90 / 150 = 14.4, cut to 14; cutting instead of rounding keeps the text within the limit.
  auto fitted = [&](const std::string& text) { return std::floor(24 * 90 / measure(text, 24)); };
  // The full size is 0.6 h, so a height of 40 gives 24 and a height of 100 gives 60, just under
  // the cap of 64.
  const Case cases[] = {
      {"OK", 100, 40, 24},
      {midText, 100, 40, fitted(midText)},
      {longText, 100, 40, fitted(longText)},
      {"BIG", 300, 150, 64},  // 0.6 h would be 90
      {"BIG", 300, 100, 60},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + std::to_string(c.h));
    auto b = uiBaseButton::create({.parent = stage(), .w = c.w, .h = c.h, .label = c.text});
    EXPECT_FLOAT_EQ(b->label->fontSize(), c.size);
    EXPECT_LE(b->label->width(), 0.9f * c.w);
    EXPECT_NE(b->label->font(), nullptr);
    b->removeSelf();
  }
  // setLabel: a long text shrinks, a short one gets the full size back.
  auto b = uiBaseButton::create({.parent = stage(), .w = 100, .h = 40, .label = "OK"});
  b->setLabel(longText);
  EXPECT_FLOAT_EQ(b->label->fontSize(), fitted(longText));
  b->setLabel("OK");
  EXPECT_FLOAT_EQ(b->label->fontSize(), 24);
  // With an icon and a title the price and its icon stay inside the button too.
  auto price = uiBaseButton::create(
      {.parent = stage(), .w = 100, .h = 50, .label = "28", .icon = "gold", .title = "LVL UP"});
  // The long amount arrives after creation, so the fitting in setLabel has to leave room for the
  // icon as well.
  price->setLabel("999.99aa");
  const auto box = price->bg->contentBounds();
  // The casts give the braced list one element type, without which the loop would not compile.
  for (const engine::DisplayObject* part : {static_cast<engine::DisplayObject*>(price->label.get()), price->icon.get(),
                                            static_cast<engine::DisplayObject*>(price->title.get())}) {
    const auto r = part->contentBounds();
    EXPECT_GE(r.xMin, box.xMin);
    EXPECT_LE(r.xMax, box.xMax);
  }
}

TEST_F(ToolkitTest, IconLayoutsAndSetLabel) {
  auto b = uiBaseButton::create({.parent = stage(), .w = 100, .h = 40, .label = "12", .icon = "gold"});
  ASSERT_TRUE(b->icon);
  auto* label = b->label.get();
  auto* icon = b->icon.get();
  EXPECT_EQ(icon->imagePath(), "img/gold.png");
  EXPECT_NEAR(icon->width(), icon->height(), kEps);
  // The icon stands left of the label: half the label's width plus 0.8 of the font size away from
  // the middle.
  EXPECT_NEAR(icon->x, -label->width() / 2 - 0.8f * label->fontSize(), kEps);
  EXPECT_NEAR(label->y, 0.3f * 40 - 0.62f * label->fontSize(), kEps);
  // The group moves right by half an icon to make up for the icon on its left side.
  EXPECT_NEAR(b->labelGroup->x, icon->width() / 2, kEps);
  EXPECT_LE(label->fontSize(), 64);

  b->setLabel("1.23M");
  EXPECT_EQ(label->text(), "1.23M");
  // After a change of label the distance is counted in icon widths, 0.6 of one, and no longer in
  // font sizes as at creation.
  EXPECT_NEAR(icon->x, -label->width() / 2 - 0.6f * icon->width(), kEps);
  b->setLabel("7");  // twice: the group stays put instead of drifting
  EXPECT_NEAR(b->labelGroup->x, icon->width() / 2, kEps);

  auto lock = uiBaseButton::create({.parent = stage(), .label = "LOCKED", .icon = "ui_weapon_lock"});
  // The lock picture is taller than wide, unlike the square gold icon.
  EXPECT_NEAR(lock->icon->height(), 1.2f * lock->icon->width(), kEps);

  auto price = uiBaseButton::create({.parent = stage(), .w = 100, .h = 50, .label = "28", .icon = "gold", .title = "LVL UP"});
  ASSERT_TRUE(price->title);
  EXPECT_EQ(price->title->text(), "LVL UP");
  // With a title above it the label takes half the height, 25 of 50, instead of the usual 0.6 h.
  // The icon is 1.12 times that, so 28.
  EXPECT_FLOAT_EQ(price->label->fontSize(), 25);
  EXPECT_NEAR(price->icon->width(), 1.12f * 25, kEps);
  EXPECT_NEAR(price->icon->height(), 1.12f * 25, kEps);
  // y grows downwards, so the smaller value means that the title stands above the amount.
  EXPECT_LT(price->title->y, price->label->y);
  price->setLabel("99");
  EXPECT_NEAR(price->title->x, -0.25f * price->icon->width(), kEps);

  // A title is made only together with an icon; without one the option has no effect.
  auto titleOnly = uiBaseButton::create({.parent = stage(), .label = "X", .title = "IGNORED"});
  EXPECT_FALSE(titleOnly->title);
}

// The dialog: each case taps one point and checks the callbacks and whether it closed.
TEST_F(ToolkitTest, YesNoDialog) {
  struct Case {
    const char* what;
    bool withCallbacks, applyDisabled;
    std::string tap;  // object name, or "" for a point on the dim layer
    int applied, declined;
    bool closed;
  };
  const Case cases[] = {
      {"apply", true, false, "modalApply", 1, 0, true},
      {"decline", true, false, "modalDecline", 0, 1, true},
      {"disabled apply stays open", true, true, "modalApply", 0, 0, false},
      {"decline with apply disabled", true, true, "modalDecline", 0, 1, true},
      {"apply without callbacks", false, false, "modalApply", 0, 0, true},
      {"decline without callbacks", false, false, "modalDecline", 0, 0, true},
      {"dim area", true, false, "", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    int below = 0;
    // A listener over the whole screen under the dialog. It counts what gets through, and must
    // stay at zero even for taps on the dim layer and on a disabled button.
    auto under = engine::newRect(stage(), 207, 448, 414, 896);
    under->addTouchListener([&](engine::TouchEvent&) {
      ++below;
      return true;
    });
    int applied = 0, declined = 0;
    // Without callbacks the two functions stay empty, and the buttons must still close the dialog
    // without calling them.
    uiBaseWindowModal::Options o{.parent = stage(), .x = 207, .y = 448, .title = "Sure?"};
    if (c.withCallbacks) {
      o.onApply = [&] { ++applied; };
      o.onDecline = [&] { ++declined; };
    }
    auto d = uiBaseWindowModal::create(o);
    // The handle does not own the dialog. With the shared pointer dropped, an empty handle later
    // shows that the dialog has really gone.
    engine::Handle<uiBaseWindowModal> kept = d;
    d.reset();
    if (c.applyDisabled) kept->buttonApply->disable();
    // Taps come after the minimum time the window has to be up.
    h.advance(uiWindowBase::kMinAppearMs);
    // The point 20, 20 lies in a corner, on the dim layer and outside the window.
    if (c.tap.empty()) h.tap(20, 20);
    else ASSERT_TRUE(h.tap(c.tap));
    EXPECT_EQ(applied, c.applied);
    EXPECT_EQ(declined, c.declined);
    EXPECT_EQ(!kept, c.closed);
    EXPECT_EQ(below, 0);
    // Cases that leave the dialog open have to remove it, or it would cover the next one.
    if (auto* left = kept.get()) left->removeSelf();
    under->removeSelf();
  }
}

TEST_F(ToolkitTest, DialogLayoutFollowsTheContentArea) {
  auto d = uiBaseWindowModal::create({.parent = stage(), .x = 207, .y = 448});
  const float cw = engine::contentArea().width, ch = engine::contentArea().height;
  EXPECT_NEAR(d->bbg->width(), cw, kEps);
  EXPECT_NEAR(d->bbg->alpha, 0.65f, 1e-6);
  const float bgW = d->bg->width(), bgH = d->bg->height();
  // The window is 0.7 of the content width, and its frame adds 0.05 of that on each side, hence
  // the factor 1.1.
  EXPECT_NEAR(bgW, 1.1f * 0.7f * cw, 0.02f);
  // The frame's share depends on the width here too: 2 * 0.05 * 0.7 makes 0.07 cw. On a 414 by 896
  // area the height is 286.72 + 28.98 = 315.7.
  EXPECT_NEAR(bgH, 0.32f * ch + 0.07f * cw, 0.02f);
  EXPECT_NEAR(d->titleBg->y, -0.34f * bgH, kEps);
  EXPECT_NEAR(d->buttonApply->x, 0.26f * bgW, kEps);
  EXPECT_NEAR(d->buttonDecline->x, -0.26f * bgW, kEps);
  EXPECT_NEAR(d->buttonApply->y, 0.42f * bgH, kEps);
  // Each button centre reaches 0.22 from its middle at 0.26, which leaves 0.04 of the width free
  // on either side of the dialog's middle line.
  EXPECT_NEAR(d->buttonApply->bg_center->width(), 0.44f * bgW, kEps);
  EXPECT_EQ(d->title->text(), "Modal Window Title");
  EXPECT_EQ(d->info->text(), "Some info that playr must accepr ot decline");
  EXPECT_EQ(d->buttonApply->label->text(), "OK");
  EXPECT_EQ(d->buttonDecline->label->text(), "Close");
  EXPECT_NEAR(d->buttonApply->bg_center->fill.g, MY_COLORS.ui_base_button_green.g, 1e-6);
  EXPECT_NEAR(d->buttonDecline->bg_center->fill.r, MY_COLORS.ui_base_button_red.r, 1e-6);
}

}  // namespace
