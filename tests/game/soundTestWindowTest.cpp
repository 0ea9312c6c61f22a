// The development window of the five upgrade sounds.
#include <gtest/gtest.h>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "game/uiFixture.h"
#include "libs/look.h"
#include "src/ui/sfx.h"
#include "src/windows/uiWindowSoundTest.h"

namespace {

class SoundTestWindowTest : public UiTest {
 protected:
  // Plays are counted by sound path, so the handle is first turned into its file and then into
  // that path.
  int playsOfEffect(const std::string& handle) { return playsOf(sfx::soundPath(sfx::fileOf(handle))); }
};

TEST_F(SoundTestWindowTest, EachButtonPlaysItsUpgradeSoundAndCloseRemovesIt) {
  const auto& area = engine::contentArea();
  auto w = uiWindowSoundTest::create({.parent = stage(), .x = area.width / 2, .y = area.height / 2});
  engine::Handle<uiWindowSoundTest> kept = w;
  w.reset();
  h.advance(uiWindowBase::kMinAppearMs);  // it takes touches once it has appeared
  EXPECT_EQ(kept->title->text(), "UPGRADE SOUND TEST");
  for (int i = 1; i <= 5; ++i) {
    const std::string sound = "sUpgrade_" + std::to_string(i);
    SCOPED_TRACE(sound);
    EXPECT_EQ(kept->buttons[i - 1]->label->text(), sound);
    mixer().clearRecords();
    ASSERT_TRUE(h.tap("soundTest_" + sound));
    EXPECT_EQ(playsOfEffect(sound), 1);
    for (int j = 1; j <= 5; ++j)
      if (j != i) { EXPECT_EQ(playsOfEffect("sUpgrade_" + std::to_string(j)), 0) << j; }
  }
  EXPECT_EQ(kept->buttonClose->label->text(), "CLOSE");
  EXPECT_EQ(kept->buttonClose->buttonColor.r, MY_COLORS.ui_base_button_red.r);
  // The window swallows taps around its buttons: nothing below hears them.
  int below = 0;
  auto under = engine::newRect(stage(), area.width / 2, area.height / 2, area.width, area.height);
  under->toBack();
  under->addTouchListener([&](engine::TouchEvent& e) {
    below += e.phase == engine::TouchPhase::Ended;
    return true;
  });
  h.tap(10, 10);
  EXPECT_EQ(below, 0);
  ASSERT_TRUE(h.tap("soundTestClose"));
  EXPECT_FALSE(kept);
  h.tap(10, 10);  // at once: still nothing reaches what the window covered
  EXPECT_EQ(below, 0);
  h.advance(uiWindowBase::kMinAppearMs);
  h.tap(10, 10);
  EXPECT_EQ(below, 1);
}

}  // namespace
