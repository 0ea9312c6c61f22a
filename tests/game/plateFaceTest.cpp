// The plate-face table against the pictures it describes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/images.h"
#include "engine/headless/headless.h"
#include "src/ui/nineSlice.h"
#include "src/ui/plateFace.h"

namespace {

// Each figure is measured in the drawing's own pixels: a picture rendered at another
// size or reshaped since would leave the face off its rim.
TEST(PlateFace, EveryEntryIsAPictureOfItsShapeWithAFace) {
  engine::Headless h{{.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR}};
  const auto names = plateFaceImages();
  ASSERT_FALSE(names.empty());
  for (const auto name : names) {
    SCOPED_TRACE(std::string(name));
    const auto size = engine::imageSize(imgPath(std::string(name)));
    ASSERT_TRUE(size.has_value()) << "no such picture";
    const PlateFace* f = plateFace(name);
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->aspect, float(size->w) / float(size->h), 0.01f) << size->w << " x " << size->h;
    const engine::Rect box{0, 0, float(size->w), float(size->h)};
    const engine::Rect face = plateFaceRect(name, box);
    EXPECT_GT(face.width(), 0);
    EXPECT_GT(face.height(), 0);
    EXPECT_LT(f->cornerW, 0.5f);
    EXPECT_LT(f->cornerH, 0.5f);
  }
}

TEST(PlateFace, LooksUpByNameOrPathAndLeavesOtherPicturesWhole) {
  const PlateFace* byName = plateFace("ui_back_rare");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName, plateFace("img/ui_back_rare.png"));
  // The wings are no face: a little over a fifth of the width on each side.
  EXPECT_NEAR(byName->left, 27.8f / 136, 1e-5f);
  EXPECT_EQ(plateFace("ui_icon_gift"), nullptr);
  const engine::Rect box{10, 20, 110, 70};
  const engine::Rect whole = plateFaceRect("ui_icon_gift", box);
  EXPECT_EQ(whole.xMin, box.xMin);
  EXPECT_EQ(whole.yMax, box.yMax);
  engine::Rect corners[4];
  EXPECT_EQ(plateCorners("ui_icon_gift", box, corners), 0);
  EXPECT_EQ(plateCorners("ui_back_rare", box, corners), 0);
}

TEST(PlateFace, CentredAndMirroredPictures) {
  // The ribbon's left cap: the rivet and the tail on the left are no face.
  const engine::Rect cap = plateFaceRect("ui_base_window_title_left", 84, 84);
  EXPECT_NEAR(cap.xMin, -42 + 58, 1e-3f);
  EXPECT_NEAR(cap.xMax, 42, 1e-3f);
  EXPECT_NEAR(cap.yMin, -42 + 18.3f, 1e-3f);
  EXPECT_NEAR(cap.yMax, 42 - 20.3f, 1e-3f);
  // The bubble's side piece drawn mirrored is the right end: its border moves right.
  const engine::Rect box{0, 0, 54, 144};
  const engine::Rect left = plateFaceRect("ui_tutorial_bubble_side", box);
  const engine::Rect right = plateFaceRect("ui_tutorial_bubble_side", box, true);
  EXPECT_GT(left.xMin, 0);
  EXPECT_EQ(left.xMax, 54);
  EXPECT_EQ(right.xMin, 0);
  EXPECT_LT(right.xMax, 54);
  // The card's corner gems, at each of its four corners.
  engine::Rect c[4];
  ASSERT_EQ(plateCorners("ui_weapon_back_no_active", {0, 0, 480, 631}, c), 4);
  EXPECT_NEAR(c[0].xMax, 48, 1e-3f);
  EXPECT_NEAR(c[3].xMin, 480 - 48, 1e-3f);
  EXPECT_NEAR(c[3].yMin, 631 - 48, 1e-3f);
}

}  // namespace
