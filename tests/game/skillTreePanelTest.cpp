#include <cmath>

#include "engine/core/contentArea.h"
#include "libs/lang.h"
#include "skillTreeFixture.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/upperText.h"

namespace {

// The part of the list the player sees: under the strip (and the class band when it
// is shown), above the main buttons.
struct View {
  float left, right, top, bottom;
};
View visibleList(uiScreenSkillTree* p) {
  auto* list = p->holder();
  const auto tl = list->localToContent(0, 0);
  const float H = engine::contentArea().height;
  View v{tl.x, tl.x + list->viewWidth(), tl.y, std::min(tl.y + list->viewHeight(), H - float(bottomPanelHeight))};
  if (auto* band = p->classInfo.get(); band && shown(band)) v.top = band->contentBounds().yMax;
  return v;
}

}  // namespace

// Below the third rebirth the grid lies dim behind the lock: no points, no reset,
// and touches on the grid neither open a window nor scroll.
TEST_F(SkillTreeTest, LockedBeforeTheThirdRebirth) {
  enter(2);
  auto* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->locked);
  ASSERT_TRUE(shown(p->blocker.get()));
  EXPECT_FLOAT_EQ(p->blocker->alpha, 0.85f);
  EXPECT_EQ(p->lockTitle->text(), upperText(lang.getString("locked")));
  EXPECT_EQ(p->lockTitle->text(), "LOCKED");
  EXPECT_EQ(p->lockInfo->text(), lang.getString("talent_lock_info"));
  EXPECT_GT(p->lockInfo->y, p->lockTitle->y);
  EXPECT_FALSE(shown(p->spBox.get()));
  EXPECT_FALSE(shown(p->buttonReset.get()));
  EXPECT_FALSE(shown(p->classInfo.get()));
  EXPECT_EQ(p->skillNodes.size(), 171u) << "the grid is there behind the lock";

  const auto before = p->holder()->contentPosition();
  tapNode("x4y1");
  EXPECT_FALSE(shown(window()));
  auto at = where(node("x5y2"));
  h.drag(at.x, at.y, at.x - 60, at.y - 80, 300);
  h.advance(500);
  EXPECT_EQ(p->holder()->contentPosition().x, before.x);
  EXPECT_EQ(p->holder()->contentPosition().y, before.y);
  EXPECT_FALSE(shown(window()));

  // Expanded it stays locked and shows no class.
  p = open(true);
  EXPECT_FALSE(shown(p->classInfo.get()));
  EXPECT_TRUE(shown(p->blocker.get()));
}

// From the third rebirth: points and reset collapsed, the class band expanded; in
// both the start tile and its neighbours are in view, the start centred across.
TEST_F(SkillTreeTest, OpensOnTheStartTileCollapsedAndExpanded) {
  enter(3, SPEC_DUELIST, [] { resources.set("skill_points", 4); });
  for (bool expand : {false, true}) {
    SCOPED_TRACE(expand ? "expanded" : "collapsed");
    auto* p = open(expand);
    ASSERT_NE(p, nullptr);
    h.advance(300);
    EXPECT_FALSE(p->locked);
    EXPECT_EQ(p->blocker.get(), nullptr);
    EXPECT_TRUE(shown(p->spBox.get()));
    EXPECT_TRUE(shown(p->buttonReset.get()));
    EXPECT_EQ(p->spAmount->text(), "4");
    EXPECT_EQ(shown(p->classInfo.get()), expand);
    EXPECT_EQ(p->expanded(), expand);

    const View v = visibleList(p);
    const auto start = where(p->start_node.get());
    EXPECT_NEAR(start.x, (v.left + v.right) / 2, 0.5);
    for (const char* id : {"x5y1", "x4y1", "x6y1", "x5y2"}) {
      const auto b = node(id)->contentBounds();
      EXPECT_GE(b.xMin, v.left) << id;
      EXPECT_LE(b.xMax, v.right) << id;
      EXPECT_GE(b.yMin, v.top - 1) << id;
      EXPECT_LE(b.yMax, v.bottom) << id;
    }
  }
}

// Grid geometry: one tile per cell of the layout, "x"+column+"y"+row, centred in cells
// of an eighth of the width; empty cells are there but neither seen nor touched.
TEST_F(SkillTreeTest, GridFollowsTheLayout) {
  enter(3);
  auto* p = open();
  const auto& layout = mngSkillTree.layout();
  ASSERT_EQ(layout.width(), 9);
  ASSERT_EQ(layout.height(), 19);
  const float c = engine::contentArea().width / 8;
  EXPECT_FLOAT_EQ(p->cell(), c);
  EXPECT_FLOAT_EQ(p->contentWidth(), 9 * c);
  EXPECT_FLOAT_EQ(p->contentHeight(), 21 * c);
  int empty = 0;
  for (int r = 1; r <= 19; ++r)
    for (int col = 1; col <= 9; ++col) {
      auto* n = node(talentNodeId(col, r));
      ASSERT_NE(n, nullptr);
      EXPECT_FLOAT_EQ(n->x, col * c - c / 2);
      EXPECT_FLOAT_EQ(n->y, r * c - c / 2);
      const int kind = *layout.kindAt(col, r);
      EXPECT_EQ(n->isVisible, kind >= 2) << n->id;
      if (kind < 2) ++empty;
    }
  EXPECT_GT(empty, 0);
  EXPECT_EQ(p->start_node.get(), node("x5y1"));
  // A tap on an empty cell opens nothing.
  tapNode("x2y2");
  EXPECT_FALSE(shown(window()));
}

// The reset gives back every point earned (the sum of the class levels) for 100 gems,
// through the real dialog, and leaves only the start's neighbours buyable.
TEST_F(SkillTreeTest, ResetReturnsEveryEarnedPoint) {
  enter(3, SPEC_DUELIST, [] {
    mngPlayerSpec.specsProgress = {SpecProgress{0, 5}, SpecProgress{0, 3}, SpecProgress{0, 1}};
    for (const char* id : {"x4y1", "x3y1", "x5y2", "x6y1"}) mngSkillTree.unlockNode(id);
    resources.set("skill_points", 2);
    setGems(150);
  });
  auto* p = open(true);
  ASSERT_TRUE(node("x3y1")->unlocked);
  tapNode("x3y2");  // an open node window goes when the dialog opens
  ASSERT_TRUE(shown(window()));
  tapObject(p->buttonReset.get());
  EXPECT_FALSE(shown(window()));
  auto* d = resetDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->title->text(), lang.getString("rest_talent_tree"));
  EXPECT_EQ(d->info->text(), lang.getString("rest_talent_tree_info"));
  EXPECT_TRUE(d->buttonApply->enabled);
  EXPECT_NEAR(where(d).x, engine::contentArea().width / 2, 0.01);
  EXPECT_NEAR(where(d).y, engine::contentArea().height / 2, 0.01);
  ASSERT_TRUE(h.tap("modalApply"));
  h.advance(50);

  EXPECT_EQ(resetDialog(), nullptr);
  EXPECT_EQ(resources.get("skill_points"), 9);
  EXPECT_EQ(resources.get("gems"), 50);
  EXPECT_TRUE(mngSkillTree.getUnlockedNodes().empty());
  EXPECT_EQ(p->spAmount->text(), "9");
  for (const auto& [id, handle] : p->skillNodes) {
    auto* n = handle.get();
    const bool neighbour = id == "x4y1" || id == "x6y1" || id == "x5y2";
    EXPECT_EQ(n->unlocked, id == "x5y1") << id;
    EXPECT_EQ(n->canBeUnlocked, neighbour) << id;
  }
}

// At 99 gems the accept button is disabled and stays so while the dialog is open,
// even when gems arrive; declining changes nothing.
TEST_F(SkillTreeTest, ResetDialogNeedsAHundredGems) {
  enter(3, SPEC_DUELIST, [] {
    mngSkillTree.unlockNode("x4y1");
    resources.set("skill_points", 1);
    setGems(99);
  });
  auto* p = open();
  tapObject(p->buttonReset.get());
  auto* d = resetDialog();
  ASSERT_NE(d, nullptr);
  EXPECT_FALSE(d->buttonApply->enabled);
  h.tap("modalApply");
  h.advance(50);
  EXPECT_EQ(resetDialog(), d) << "a disabled accept leaves the dialog open";
  setGems(120);
  scene()->updateRes();
  h.advance(50);
  EXPECT_FALSE(d->buttonApply->enabled);
  h.tap("modalApply");
  h.advance(50);
  EXPECT_TRUE(mngSkillTree.getUnlockedNodes().count("x4y1"));

  ASSERT_TRUE(h.tap("modalDecline"));
  h.advance(50);
  EXPECT_EQ(resetDialog(), nullptr);
  EXPECT_EQ(resources.get("gems"), 120);
  EXPECT_EQ(resources.get("skill_points"), 1);
  EXPECT_TRUE(node("x4y1")->unlocked);
}

// The reset itself refuses when the gems fall short, so gems never go below zero.
TEST_F(SkillTreeTest, ResetWithoutTheGemsChangesNothing) {
  enter(3, SPEC_DUELIST, [] {
    mngSkillTree.unlockNode("x4y1");
    resources.set("skill_points", 0);
    setGems(40);
  });
  auto* p = open();
  EXPECT_FALSE(p->resetTalentTree());
  EXPECT_EQ(resources.get("gems"), 40);
  EXPECT_EQ(resources.get("skill_points"), 0);
  EXPECT_TRUE(node("x4y1")->unlocked);
}

// The class band: level, experience and the two bonus lines in their number formats.
TEST_F(SkillTreeTest, ClassBandFigures) {
  struct Case {
    int spec;
    std::array<int, 3> levels;
    double exp;
    std::vector<std::string> talents;
    std::string bonus, levelBonus, level, expText;
  };
  const std::string exp = lang.getString("exp"), cls = lang.getString("spec_bonus");
  const std::vector<Case> cases = {
      {SPEC_DUELIST, {1, 1, 1}, 20, {}, ": +38%", ": +0%", "LVL 1", exp + ": 20 / 50"},
      {SPEC_WIZARD, {1, 1, 1}, 0, {"x7y2"}, ": 25.3", ": +0%", "LVL 1", exp + ": 0 / 50"},
      {SPEC_CRUSHER, {4, 3, 1}, 12, {}, ": 10.1", ": +1.25%", "LVL 1", exp + ": 12 / 50"},
      {SPEC_DUELIST, {2, 100, 1}, 0, {}, ": +63%", ": +25%", "LVL 100", lang.getString("max_level")},
  };
  startToGame();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bonus);
    again(3, c.spec, [&] {
      for (int i = 0; i < 3; ++i) mngPlayerSpec.specsProgress[i] = {i + 1 == c.spec ? c.exp : 0, c.levels[i]};
      mngSkillTree.reset();
      for (const auto& id : c.talents) mngSkillTree.unlockNode(id);
    });
    auto* p = open(true);
    ASSERT_TRUE(shown(p->classInfo.get()));
    const SpecInfo& info = mngPlayerSpec.data[c.spec - 1];
    EXPECT_EQ(p->className->text(), info.name);
    EXPECT_EQ(p->classDesc->text(), info.info);
    EXPECT_EQ(p->classIcon->imagePath(), "img/" + info.icon + ".png");
    EXPECT_EQ(p->classLevel->text(), c.level);
    EXPECT_EQ(p->expBar->bmpText->text(), c.expText);
    EXPECT_EQ(p->classBonus->text().rfind(info.info_b, 0), 0u);
    EXPECT_EQ(p->classBonus->text().substr(info.info_b.size()).rfind(c.bonus, 0), 0u) << p->classBonus->text();
    EXPECT_EQ(p->levelBonus->text(), cls + c.levelBonus);
    if (c.levels[c.spec - 1] >= 100) { EXPECT_FLOAT_EQ(p->expBar->fillPart->xScale, 1); }
  }
}

// The one-second tick marks the talents button after the third rebirth while points
// are left and the panel is hidden.
TEST_F(SkillTreeTest, TickMarksTheTalentsButton) {
  struct Case {
    int rebirths;
    double points;
    bool shownPanel, marked;
  };
  startToGame();
  for (const Case c : {Case{3, 2, false, true}, Case{2, 2, false, false}, Case{3, 0, false, false},
                       Case{3, 2, true, false}}) {
    SCOPED_TRACE(std::to_string(c.rebirths) + " " + std::to_string(c.points) + (c.shownPanel ? " shown" : ""));
    again(c.rebirths, SPEC_DUELIST, [&] { resources.set("skill_points", c.points); });
    if (c.shownPanel) open();
    auto* buttons = sceneParts(scene()).sd.uiMainButtons.get();
    buttons->removeAlert("talents");
    h.advance(1100);
    EXPECT_EQ(buttons->alerts.count("talents") && buttons->alerts["talents"].get(), c.marked);
  }
}
