#include <gtest/gtest.h>

#include <string>

#include "engine/core/display.h"
#include "game/uiFixture.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"

namespace {

class QuenlithDisplayTest : public UiTest {
 protected:
  // Without a parent the text goes on the stage.
  std::shared_ptr<engine::BitmapText> text(const std::string& s, float size, engine::Group* parent = nullptr) {
    return newBitmapText({.parent = parent ? parent : stage(), .text = s, .y = 100, .size = size});
  }
};

TEST_F(QuenlithDisplayTest, NewBitmapTextDefaultsAndOffset) {
  auto t = newBitmapText({.parent = stage(), .y = 100, .size = 20});
  // A text left out becomes the word "none", not an empty string.
  EXPECT_EQ(t->text(), "none");
  EXPECT_FLOAT_EQ(t->y, 95);  // y - size * 0.25
  EXPECT_FLOAT_EQ(t->fontSize(), 20);
  EXPECT_EQ(t->align(), engine::TextAlign::Center);
  EXPECT_FLOAT_EQ(t->anchorX, 0.5f);
  EXPECT_EQ(t->parent(), stage());
  EXPECT_NE(t->font(), nullptr);

  auto left = newBitmapText({.parent = stage(), .text = "a b c d e f", .x = 10, .y = 0, .size = 20,
                             .font = std::string(FONT[2]), .align = "left", .width = 30});
  // Left alignment also moves the anchor to the left edge, so x then means where the text begins.
  EXPECT_FLOAT_EQ(left->anchorX, 0);
  EXPECT_GT(left->numLines(), 1);
  EXPECT_FLOAT_EQ(left->wrapWidth(), 30);
}

TEST_F(QuenlithDisplayTest, ScaleTextToWidthOnlyShrinks) {
  // A text made 200 wide at size 20, as the helper's own examples put it.
  auto probe = text("WWWWWWWWWW", 20);
  // The target widths are fractions of this measured width, so the expected sizes hold whatever
  // the font's real glyph widths are.
  const float natural = probe->width();
  struct Case {
    float width;
    std::optional<float> max;
    float expect;
  };
  // The new size is size * width / natural width, rounded, and max then limits it. Half the width
  // gives 10, and a max of 8 lowers that to 8. max also counts when the text already fits: 12
  // brings 20 down to 12, while 64 changes nothing.
  const Case cases[] = {
      {natural / 2, 8, 8},
      {natural / 2, std::nullopt, 10},
      {natural * 2, std::nullopt, 20},  // never grows
      {natural * 2, 64, 20},
      {natural * 2, 12, 12},
      {natural / 3, std::nullopt, 7},   // 6.67 rounds half up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // A new text for each case, since a shrunk one would no longer start at size 20.
    auto t = text("WWWWWWWWWW", 20);
    scaleTextToWidth(t.get(), c.width, c.max);
    EXPECT_FLOAT_EQ(t->fontSize(), c.expect);
  }
  scaleTextToWidth(nullptr, 10, 5);  // a missing text is ignored
}

TEST_F(QuenlithDisplayTest, GrayscaleTouchesDirectChildrenOnly) {
  auto g = engine::newGroup(stage());
  auto a = engine::newRect(g.get(), 0, 0, 5, 5);
  auto inner = engine::newGroup(g.get());
  auto nested = engine::newRect(inner.get(), 0, 0, 5, 5);
  auto label = text("abc", 20, g.get());  // a text keeps its colour, as a group of glyphs would
  makeGroupGrayscale(g.get());
  EXPECT_EQ(a->effect, engine::FillEffect::Grayscale);
  // The helper does not descend into inner groups, so a nested object has to be greyed through its
  // own parent.
  EXPECT_EQ(nested->effect, engine::FillEffect::None);
  EXPECT_EQ(label->effect, engine::FillEffect::None);
  revertGroupToColor(g.get());
  EXPECT_EQ(a->effect, engine::FillEffect::None);
}

TEST_F(QuenlithDisplayTest, RecolorSetsEveryGlyphAndSurvivesANewText) {
  auto t = text("abc", 20);
  recolorBitmapText(t.get(), MY_COLORS.uncommon);
  ASSERT_FALSE(t->glyphs().empty());
  EXPECT_NEAR(t->fill.g, MY_COLORS.uncommon.g, 1e-6);
  // Replacing the string must keep the colour, so a label can be recoloured before its text
  // changes.
  t->setText("longer text");
  EXPECT_NEAR(t->fill.g, MY_COLORS.uncommon.g, 1e-6);

  auto g = engine::newGroup(stage());
  auto r = engine::newRect(g.get(), 0, 0, 5, 5);
  // Given a group instead of a text, the helper colours the group's children.
  recolorBitmapText(g.get(), MY_COLORS.rare);
  EXPECT_NEAR(r->fill.b, MY_COLORS.rare.b, 1e-6);
}

TEST_F(QuenlithDisplayTest, TransferKeepsTheScreenPlaceAndGoesBackToItsOldPlace) {
  auto home = engine::newGroup(stage());
  home->x = 50;
  home->y = 60;
  auto first = engine::newRect(home.get(), 0, 0, 4, 4);
  auto obj = engine::newRect(home.get(), 10, 20, 4, 4);
  auto last = engine::newRect(home.get(), 0, 0, 4, 4);
  auto top = engine::newGroup(stage());
  top->x = 5;

  // Child indexes count from 1, so the middle one of three is 2.
  EXPECT_EQ(getChildIndex(obj.get()), 2);
  transferObjectToGroup(obj, top.get());
  EXPECT_EQ(obj->parent(), top.get());
  EXPECT_FLOAT_EQ(obj->x, 55);  // same place on screen: 50 + 10 - 5
  // The vertical place by the same sum: 60 + 20 - 0 = 80.
  EXPECT_FLOAT_EQ(obj->y, 80);
  // The first transfer leaves this record; without its group, index and position the way back
  // could not be found.
  const TransferRecord* rec = transferRecord(obj.get());
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->oldGroup.get(), home.get());
  EXPECT_EQ(rec->oldIndex, 2);
  ASSERT_TRUE(rec->oldPos);
  EXPECT_FLOAT_EQ(rec->oldPos->x, 10);

  // Back: into its old group at its old index, at its first local position.
  transferObjectToGroup(obj, rec->oldGroup.get(), rec->oldIndex);
  EXPECT_EQ(obj->parent(), home.get());
  EXPECT_EQ(getChildIndex(obj.get()), 2);
  EXPECT_FLOAT_EQ(obj->x, 10);
  EXPECT_FLOAT_EQ(obj->y, 20);
  // The neighbours close around the returned object: first stays at 1 and last is pushed back to
  // 3.
  EXPECT_EQ(home->child(1), first.get());
  EXPECT_EQ(home->child(3), last.get());

  obj->removeSelf();
  EXPECT_EQ(transferRecord(obj.get()), nullptr);
  // An object without a parent gives 0, which cannot be mistaken for a real index.
  EXPECT_EQ(getChildIndex(obj.get()), 0);
}

TEST_F(QuenlithDisplayTest, RTrueConsumesEveryTouch) {
  int below = 0;
  auto under = engine::newRect(stage(), 207, 448, 414, 896);
  under->addTouchListener([&](engine::TouchEvent&) {
    ++below;
    return true;
  });
  // Added later, so it lies above the large rectangle, but covers just 100 by 100 around the
  // middle; the tap at 10, 10 misses it.
  auto blocker = engine::newRect(stage(), 207, 448, 100, 100);
  blocker->addTouchListener(rTrue);
  h.tap(207, 448);
  EXPECT_EQ(below, 0);
  h.tap(10, 10);
  EXPECT_EQ(below, 2);  // began and ended
}

}  // namespace
