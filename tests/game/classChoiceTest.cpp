#include <cmath>
#include <cstdlib>

#include "engine/core/contentArea.h"
#include "gameFixture.h"
#include "libs/lang.h"
#include "src/windows/screenProtocol.h"
#include "src/battle/objWeakPoint.h"
#include "src/model/mngPlayerSpec.h"
#include "src/screens/uiScreenClassSelect.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiClassPowerBar.h"
#include "testOutput.h"

namespace {

// The game after a third rebirth with no class, the class choice window behind
// the scene's maker.
class ClassChoiceTest : public GameTest {
 protected:
  // The maker, the rebirths and the empty class must all be in place before reenter, because the
  // scene opens the window while it is being built.
  void openChoice() {
    startToGame();
    screenRegistry().classChoice = [](engine::Group* s) {
      const auto& area = engine::contentArea();
      uiScreenClassSelect::create({.parent = s, .x = area.width / 2, .y = area.height / 2});
    };
    playerStats.statistic.rebirths = 3;
    mngPlayerSpec.currentSpec = SPEC_NONE;
    reenter();
    h.advance(50);
  }
  uiScreenClassSelect* window() {
    // Child indices start at 1. The walk goes from the last child to the first and passes over
    // windows already removed, so a closed window gives null.
    for (int i = scene()->numChildren(); i >= 1; --i)
      if (auto* w = dynamic_cast<uiScreenClassSelect*>(scene()->child(i)); w && !w->isGone()) return w;
    return nullptr;
  }
  void tapObject(engine::DisplayObject* o) {
    // A failed ASSERT leaves only this helper, and the calling test goes on with its next line.
    ASSERT_NE(o, nullptr);
    // The object's x and y are relative to its parent, while the tap needs content coordinates.
    const auto p = o->parent()->localToContent(o->x, o->y);
    h.tap(p.x, p.y);
    h.advance(20);
  }
  // The middle is where the highlight lies, and the tile there is enlarged to 1.15. Class numbers
  // start at 1 and the data at 0, hence c - 1 for the texts.
  void expectInMiddle(uiScreenClassSelect* w, int c) {
    auto* t = w->tile(c);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(w->currentClass, c);
    EXPECT_FLOAT_EQ(t->x, w->highlight->x);
    EXPECT_FLOAT_EQ(t->y, w->highlight->y);
    EXPECT_FLOAT_EQ(t->xScale, 1.15f);
    EXPECT_EQ(w->className->text(), mngPlayerSpec.data[c - 1].name);
    EXPECT_EQ(w->classInfo->text(), mngPlayerSpec.data[c - 1].info);
  }
  void TearDown() override {
    mngPlayerSpec.currentSpec = SPEC_NONE;
    GameTest::TearDown();
  }
};

}  // namespace

// Opening shows the wizard in the middle with its texts; a tap on the dim layer
// leaves everything as it is.
TEST_F(ClassChoiceTest, OpensOnTheWizardAndCannotBeDismissed) {
  openChoice();
  auto* w = window();
  ASSERT_NE(w, nullptr) << "opened by the scene at its build";
  expectInMiddle(w, SPEC_WIZARD);
  EXPECT_TRUE(w->buttonSelect->enabled);
  EXPECT_EQ(w->title->text(), lang.getString("spec_select"));
  for (int c = 1; c <= 3; ++c) EXPECT_EQ(w->tile(c)->class_id, c);

  h.tap(20, 870);
  h.advance(50);
  EXPECT_EQ(window(), w) << "still open";
  EXPECT_EQ(w->currentClass, SPEC_WIZARD);
  EXPECT_EQ(mngPlayerSpec.currentSpec, SPEC_NONE);
  if (std::getenv("TAPSMITH_SHOTS")) h.screenshot(testOutput::shot("classchoice_" + lang.currentLang + ".png"));
}

// A side tile swaps places with the middle one; the middle tile ignores taps.
TEST_F(ClassChoiceTest, TouchingASideTileSwapsItIntoTheMiddle) {
  openChoice();
  auto* w = window();
  ASSERT_NE(w, nullptr);
  auto* wizard = w->tile(SPEC_WIZARD);
  auto* duelist = w->tile(SPEC_DUELIST);
  // Copied before the tap, since the swap moves the duelist out of this slot and the wizard into
  // it.
  const float leftX = duelist->x, leftY = duelist->y;
  EXPECT_LT(leftX, 0);
  EXPECT_LT(leftY, wizard->y) << "side slots sit slightly higher";

  tapObject(duelist);
  expectInMiddle(w, SPEC_DUELIST);
  EXPECT_FLOAT_EQ(wizard->x, leftX);
  EXPECT_FLOAT_EQ(wizard->y, leftY);
  EXPECT_FLOAT_EQ(wizard->xScale, 1.f);

  tapObject(duelist);
  expectInMiddle(w, SPEC_DUELIST);
  EXPECT_FLOAT_EQ(wizard->x, leftX);

  // The crusher on the right takes the middle; the duelist goes right.
  auto* crusher = w->tile(SPEC_CRUSHER);
  // Only two tiles trade places in a swap: the duelist gets this slot from the crusher, and the
  // wizard stays on the left.
  const float rightX = crusher->x;
  EXPECT_GT(rightX, 0);
  tapObject(crusher);
  expectInMiddle(w, SPEC_CRUSHER);
  EXPECT_FLOAT_EQ(duelist->x, rightX);
  EXPECT_FLOAT_EQ(duelist->xScale, 1.f);
  EXPECT_FLOAT_EQ(wizard->x, leftX);
}

// Confirming each class sets it, puts up its battle display, collapses the
// upgrade panel and removes the window; a second confirm does nothing.
class ClassChoiceSelectTest : public ClassChoiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ClassChoiceSelectTest, SelectSetsTheClassAndItsDisplay) {
  const int c = GetParam();
  {
    openChoice();
    auto* w = window();
    ASSERT_NE(w, nullptr);
    scene()->showScreen("upgrade", true, true);
    auto* upgrade = scene()->panel("upgrade");
    ASSERT_NE(upgrade, nullptr);
    const float expandedY = upgrade->y;
    if (c != SPEC_WIZARD) tapObject(w->tile(c));
    engine::Handle<uiScreenClassSelect> weak(std::static_pointer_cast<uiScreenClassSelect>(w->shared_from_this()));
    tapObject(w->buttonSelect.get());
    if (auto* still = weak.get()) still->confirm();
    h.advance(50);

    EXPECT_EQ(mngPlayerSpec.currentSpec, c);
    EXPECT_EQ(weak.get(), nullptr) << "the window removed itself";
    EXPECT_EQ(window(), nullptr);
    auto* bar = sceneParts(scene()).sd.playerEnergyBar.get();
    EXPECT_EQ(dynamic_cast<uiProgressBarWizard*>(bar) != nullptr, c == SPEC_WIZARD);
    EXPECT_EQ(dynamic_cast<uiProgressBarCrusher*>(bar) != nullptr, c == SPEC_CRUSHER);
    EXPECT_EQ(sceneParts(scene()).sd.enemyWeakPoint.get() != nullptr, c == SPEC_DUELIST);
    // Set by the stats update.
    if (c == SPEC_DUELIST) EXPECT_GE(mngPlayerSpec.dmgBonus, 0.38);
    else EXPECT_GE(mngPlayerSpec.maxPower, 10);
    EXPECT_TRUE(upgrade->isVisible);
    EXPECT_FLOAT_EQ(upgrade->y, std::floor(0.55f * 896 + 0.5f));
    EXPECT_NE(upgrade->y, expandedY);
    EXPECT_EQ(sceneParts(scene()).sd.currentScreen, "upgrade");
  }
}

INSTANTIATE_TEST_SUITE_P(EveryClass, ClassChoiceSelectTest,
                         ::testing::Values(SPEC_WIZARD, SPEC_DUELIST, SPEC_CRUSHER));
