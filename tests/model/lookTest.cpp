#include <gtest/gtest.h>

#include <string>

#include "libs/look.h"

namespace {

TEST(Colors, RarityNamesLookUpTheirColour) {
  EXPECT_EQ(MY_COLORS["legendary"].r, MY_COLORS.legendary.r);
  EXPECT_EQ(MY_COLORS["rare"].b, 0.95);
  EXPECT_EQ(MY_COLORS["uncommon"].g, 0.87);
  EXPECT_EQ(MY_COLORS["ui_base_button_green"].g, MY_COLORS.ui_base_button_green.g);
  const Color unknown = MY_COLORS["mythic"];
  EXPECT_EQ(unknown.r + unknown.g + unknown.b, 3);
}

TEST(Look, FontsAndPictureFolder) {
  EXPECT_EQ(std::string(FONT[2]), "gameFontShadow.fnt");
  EXPECT_EQ(std::string(IMGPATH), "img");
}

}  // namespace
