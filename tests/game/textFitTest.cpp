// Fitting texts to the faces of their plates: the size the layout gives them where it
// fits, shrunk (never below the readable floor), wrapped when asked, and centred on
// the face or pushed into it.
#include <gtest/gtest.h>

#include <string>

#include "game/uiFixture.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowTitle.h"

namespace {

class TextFitTest : public UiTest {
 protected:
  std::shared_ptr<engine::BitmapText> text(const std::string& s, float size, const std::string& align = "center") {
    return newBitmapText({.parent = stage(), .text = s, .x = 100, .y = 100, .size = size,
                          .font = std::string(FONT[2]), .align = align});
  }
};

bool inside(const engine::Rect& outer, const engine::Rect& inner) {
  return inner.xMin >= outer.xMin - 0.01f && inner.xMax <= outer.xMax + 0.01f && inner.yMin >= outer.yMin - 0.01f &&
         inner.yMax <= outer.yMax + 0.01f;
}

TEST_F(TextFitTest, ShrinksOnlyWhatDoesNotFitAndCentresIt) {
  const engine::Rect face{50, 80, 250, 120};
  struct Case {
    const char* text;
    float size;
    bool shrinks;
  };
  for (const Case& c : {Case{"OK", 20, false}, Case{"A MUCH LONGER TITLE THAN THE FACE", 20, true},
                        Case{"TALL", 60, true}}) {
    SCOPED_TRACE(c.text);
    auto t = text(c.text, c.size);
    const float size = fitTextToFace(t.get(), face, {.maxSize = c.size});
    EXPECT_EQ(size, t->fontSize());
    EXPECT_EQ(size < c.size, c.shrinks);
    const engine::Rect ink = inkInParent(t.get());
    EXPECT_TRUE(inside(face, ink));
    EXPECT_NEAR((ink.xMin + ink.xMax) / 2, 150, 0.01f);
    EXPECT_NEAR((ink.yMin + ink.yMax) / 2, 100, 0.01f);
    // Half a point larger would no longer fit: the text keeps all the size it can.
    if (c.shrinks) {
      t->setFontSize(size + 1);
      EXPECT_FALSE(inside(engine::Rect{0, 0, face.width(), face.height()},
                          engine::Rect{0, 0, inkInParent(t.get()).width(), inkInParent(t.get()).height()}));
    }
  }
}

TEST_F(TextFitTest, NeverBelowTheReadableFloor) {
  auto t = text("FAR TOO LONG FOR A TINY FACE OF TWENTY POINTS", 20);
  EXPECT_EQ(fitTextToFace(t.get(), {0, 0, 20, 20}, {.maxSize = 20}), kMinTextSize);
  EXPECT_EQ(t->fontSize(), kMinTextSize);
  // A smaller size given by the layout is raised to the floor too.
  auto small = text("X", 6);
  EXPECT_EQ(fitTextToFace(small.get(), {0, 0, 100, 100}, {.maxSize = 6}), kMinTextSize);
}

TEST_F(TextFitTest, PushedInOnlyAsFarAsItStoodOut) {
  // A left-aligned label starting left of the face moves right by what stood out; one
  // already inside keeps its place.
  auto out = text("LABEL", 16, "left");
  out->x = 40;
  fitTextToFace(out.get(), {50, 80, 250, 120}, {.maxSize = 16, .centreX = false, .centreY = false});
  EXPECT_NEAR(inkInParent(out.get()).xMin, 50, 0.01f);
  auto in = text("LABEL", 16, "left");
  in->x = 60;
  const float y = in->y;
  fitTextToFace(in.get(), {50, 80, 250, 120}, {.maxSize = 16, .centreX = false, .centreY = false});
  EXPECT_EQ(in->x, 60);
  EXPECT_EQ(in->y, y);
}

TEST_F(TextFitTest, WrapsBeforeItShrinks) {
  const engine::Rect face{0, 0, 120, 60};
  auto t = text("SELECT WEAPON", 18);
  EXPECT_EQ(fitTextToFace(t.get(), face, {.maxSize = 18, .wrap = true}), 18);
  EXPECT_EQ(t->numLines(), 2);
  EXPECT_TRUE(inside(face, inkInParent(t.get())));
}

// The ribbon's title stays on the band between the trims and clear of the end studs,
// in every length of title.
TEST_F(TextFitTest, RibbonTitleSitsOnTheBandBetweenTheStuds) {
  auto ribbon = uiBaseWindowTitle::create({.parent = stage(), .x = 207, .y = 300, .w = 200, .h = 66});
  const engine::Rect face = ribbon->face();
  // Studs 0.68 of the cap in from the ends, trims at a quarter of the height.
  EXPECT_LT(face.xMax, 207 + 100 + 66 * 0.33f);
  EXPECT_GT(face.xMax, 207 + 100);
  EXPECT_GT(face.yMin, 300 - 33 + 0.21f * 66);
  EXPECT_LT(face.yMax, 300 - 33 + 0.765f * 66);
  for (const char* s : {"REWARD", "THE BOSS DEFEATED!", "Ежедневная награда"}) {
    SCOPED_TRACE(s);
    auto t = newBitmapText({.parent = stage(), .text = s, .x = 207, .y = 298, .size = 30, .font = std::string(FONT[2])});
    ribbon->fitTitle(t.get(), 30);
    EXPECT_TRUE(inside(face, inkInParent(t.get())));
    EXPECT_GE(t->fontSize(), kMinTextSize);
  }
}

// A price button's title and price stand inside the button's face, off its ink rim and
// above its lip, whatever its proportions; so does a title the caller made larger.
TEST_F(TextFitTest, PriceButtonTextsStayOnTheFace) {
  struct Case {
    float w, h;
  };
  for (const Case& c : {Case{98, 34}, Case{95, 42}, Case{140, 40}, Case{60, 30}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
    auto b = uiBaseButton::create({.parent = stage(), .x = 200, .y = 300, .w = c.w, .h = c.h, .label = "9.50K",
                                   .icon = "gold", .title = "Покращити"});
    const engine::Rect face = b->face();
    // The face lies inside the button's drawn bounds and holds the centre piece.
    EXPECT_LT(face.yMin, -c.h / 2);
    EXPECT_GT(face.yMin, -c.h / 2 - 0.149f * c.h);
    EXPECT_GT(face.yMax, c.h / 2);
    EXPECT_LT(face.yMax, c.h / 2 + 0.149f * c.h);
    const auto* g = b->labelGroup.get();
    auto inFace = [&](const engine::BitmapText* t) {
      const engine::Rect ink = inkInParent(t);
      return inside(face, {ink.xMin + g->x, ink.yMin + g->y, ink.xMax + g->x, ink.yMax + g->y});
    };
    EXPECT_TRUE(inFace(b->title.get()));
    EXPECT_TRUE(inFace(b->label.get()));
    auto* t = b->title.get();
    t->setFontSize(0.6f * c.h);
    t->y = -0.6f * c.h;
    b->keepInFace(t, t->fontSize());
    EXPECT_TRUE(inFace(t));
  }
}

}  // namespace
