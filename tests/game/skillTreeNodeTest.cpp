#include <cmath>

#include "engine/core/contentArea.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "skillNodes/kinds.h"
#include "skillNodes/start.h"
#include "skillTreeFixture.h"
#include "src/model/talentKinds.h"
#include "src/ui/upperText.h"

namespace {

bool grey(const SkillNode* n) {
  for (const auto* part : {n->border.get(), n->bg.get(), n->icon.get()})
    if (part->effect != engine::FillEffect::Grayscale) return false;
  return true;
}
bool colour(const SkillNode* n) {
  for (const auto& part : n->children())
    if (part->effect != engine::FillEffect::None) return false;
  return true;
}
bool lockShown(const SkillNode* n) { return n->i_loc->isVisible && n->shadow->isVisible; }
bool lockHidden(const SkillNode* n) { return !n->i_loc->isVisible && !n->shadow->isVisible; }

}  // namespace

// The tiles take their size from the screen they are drawn on, whatever drew first.
TEST(SkillNodeSizeTest, FollowsTheContentWidth) {
  const engine::ContentArea saved = engine::contentArea();
  for (const float w : {414.f, 600.f, 768.f, 414.f}) {
    engine::contentArea().width = w;
    EXPECT_FLOAT_EQ(nodeSize(), w / 7.6f) << w;
  }
  engine::contentArea() = saved;
}

// Every kind of the layout has a tile module with the fixed values of its kind;
// the frame is brown for quality 1 and the rarity colour above it.
TEST_F(SkillTreeTest, KindsAndFrameColours) {
  enter(3);
  auto* p = open();
  ASSERT_EQ(skillNodeKinds().size(), 34u);
  for (int number = 3; number <= TALENT_KIND_MAX; ++number)
    EXPECT_EQ(skillNodeKinds()[size_t(number - 3)].kind, talentKind(number).name) << number;

  struct Quality {
    int quality;
    Color color;
  };
  for (const auto& q : {Quality{1, {0.62, 0.49, 0.35}}, Quality{2, MY_COLORS.uncommon}, Quality{3, MY_COLORS.rare},
                        Quality{4, MY_COLORS.epic}, Quality{5, MY_COLORS.legendary}}) {
    const Color c = skillNodeFrameColor(q.quality);
    EXPECT_DOUBLE_EQ(c.r, q.color.r) << q.quality;
    EXPECT_DOUBLE_EQ(c.g, q.color.g) << q.quality;
    EXPECT_DOUBLE_EQ(c.b, q.color.b) << q.quality;
  }

  // Tiles in the grid: x4y1 crit_dmg_i (1 / 1), x6y1 crit_chance (4 / 3), x3y3 boss_hp
  // (4 / 3), x4y3 boss_time (3 / 2), x2y3 upgrade_price (3 / 1), x1y19 boss slayer (5 / 5).
  struct Tile {
    const char* id;
    const char* nameKey;
    const char* icon;
    int quality, price;
  };
  for (const auto& t : {Tile{"x4y1", "talent_crit_dmg_i_n", "ui_icon_critical_damage_large", 1, 1},
                        Tile{"x6y1", "talent_crit_chance_n", "ui_icon_critical_damage_large", 4, 3},
                        Tile{"x3y3", "talent_boss_hp_n", "ui_talent_boss_hp", 4, 3},
                        Tile{"x4y3", "talent_boss_time_n", "ui_talent_boss_time", 3, 2},
                        Tile{"x2y3", "talent_upgrade_price_n", "ui_talent_upgrade_cost", 3, 1},
                        Tile{"x1y19", "talent_boss_slayer_n", "ui_talent_boss_slayer", 5, 5}}) {
    auto* n = node(t.id);
    ASSERT_NE(n, nullptr) << t.id;
    EXPECT_EQ(n->name, lang.getString(t.nameKey)) << t.id;
    EXPECT_EQ(n->icon->imagePath(), std::string("img/") + t.icon + ".png") << t.id;
    EXPECT_EQ(n->quality, t.quality) << t.id;
    EXPECT_EQ(n->price_sp, t.price) << t.id;
    const Color c = skillNodeFrameColor(t.quality);
    EXPECT_FLOAT_EQ(n->border->fill.r, float(c.r)) << t.id;
    EXPECT_FLOAT_EQ(n->border->fill.g, float(c.g)) << t.id;
    EXPECT_EQ(n->name_id, "_");
  }
  const float s = engine::contentArea().width / 7.6f;
  EXPECT_FLOAT_EQ(nodeSize(), s);
  auto* n = node("x6y1");
  EXPECT_FLOAT_EQ(n->border->width(), s);
  EXPECT_FLOAT_EQ(n->icon->width(), 0.8f * s);
  EXPECT_FLOAT_EQ(n->shadow->width(), s - 4);
  EXPECT_FLOAT_EQ(n->i_loc->width(), 0.34f * s);
  EXPECT_FLOAT_EQ(n->i_loc->height(), 0.4f * s);
  (void)p;
}

// The three looks: the start in colour, its neighbours grey without lock, the rest
// grey with lock and shade. The start's window has no unlock button.
TEST_F(SkillTreeTest, LooksAndTheStartWindow) {
  enter(3, SPEC_DUELIST, [] { resources.set("skill_points", 3); });
  open();
  auto* start = node("x5y1");
  EXPECT_TRUE(start->unlocked);
  EXPECT_EQ(start->name_id, "start");
  EXPECT_TRUE(colour(start));
  EXPECT_TRUE(lockHidden(start));
  for (const char* id : {"x4y1", "x6y1", "x5y2"}) {
    EXPECT_TRUE(node(id)->canBeUnlocked) << id;
    EXPECT_TRUE(grey(node(id))) << id;
    EXPECT_TRUE(lockHidden(node(id))) << id;
  }
  for (const char* id : {"x3y1", "x5y3", "x9y19"}) {
    EXPECT_FALSE(node(id)->canBeUnlocked) << id;
    EXPECT_TRUE(grey(node(id))) << id;
    EXPECT_TRUE(lockShown(node(id))) << id;
  }

  tapNode("x5y1");
  auto* w = window();
  ASSERT_TRUE(shown(w));
  EXPECT_EQ(w->currentNode.get(), start);
  EXPECT_EQ(w->title->text(), "Start");
  EXPECT_EQ(w->info->text(), "start here");
  EXPECT_FALSE(w->buttonUnlock->isVisible);
  // 12 points above the list's middle.
  auto* list = panel()->holder();
  EXPECT_FLOAT_EQ(w->y, list->y + list->viewHeight() / 2 - 12);
  tapObject(w->buttonClose.get());
  EXPECT_FALSE(shown(w));
}

// The window of a buyable node: enabled with its price when the points reach it,
// disabled when not; a node with no owned neighbour shows no button at all.
TEST_F(SkillTreeTest, WindowButtonFollowsThePoints) {
  struct Case {
    const char* id;
    double points;
    bool button, enabled;
  };
  enter(3, SPEC_DUELIST);
  for (const auto& c : {Case{"x6y1", 3, true, true}, Case{"x6y1", 2, true, false}, Case{"x4y1", 0, true, false},
                        Case{"x3y1", 9, false, false}}) {
    SCOPED_TRACE(std::string(c.id) + " " + std::to_string(c.points));
    resources.set("skill_points", c.points);
    open();
    h.advance(uiWindowBase::kMinAppearMs);  // the last case's window has been gone a moment
    tapNode(c.id);
    auto* w = window();
    ASSERT_TRUE(shown(w));
    auto* n = node(c.id);
    EXPECT_EQ(w->title->text(), n->name);
    EXPECT_EQ(w->info->text(), n->info);
    EXPECT_EQ(w->buttonUnlock->isVisible, c.button);
    if (c.button) {
      EXPECT_EQ(w->buttonUnlock->enabled, c.enabled);
      EXPECT_EQ(w->buttonUnlock->label->text(), std::to_string(n->price_sp));
      EXPECT_EQ(w->buttonUnlock->title->text(), upperText(lang.getString("unlock")));
    }
    // A disabled button buys nothing.
    if (c.button && !c.enabled) {
      h.tap("skillUnlock");
      h.advance(30);
      EXPECT_FALSE(n->unlocked);
      EXPECT_EQ(resources.get("skill_points"), c.points);
    }
    // The description fits inside the paper.
    EXPECT_LE(w->info->contentBounds().yMax, w->bg->contentBounds().yMax);
    EXPECT_LE(w->info->width(), 0.92f * w->bg->width() + 0.5f);
  }
}

// An unlock spends the price, colours the tile, frees its neighbours, hides the
// window and takes effect on the player's stats at once.
TEST_F(SkillTreeTest, UnlockSpendsPointsAndAppliesAtOnce) {
  enter(3, SPEC_DUELIST, [] { resources.set("skill_points", 5); });
  auto* p = open();
  const double critDmg = playerStats.stats.crit_dmg;
  tapNode("x4y1");
  ASSERT_TRUE(window()->buttonUnlock->enabled);
  ASSERT_TRUE(h.tap("skillUnlock"));
  h.advance(30);

  auto* n = node("x4y1");
  EXPECT_TRUE(n->unlocked);
  EXPECT_FALSE(n->canBeUnlocked);
  EXPECT_TRUE(colour(n));
  EXPECT_TRUE(lockHidden(n));
  EXPECT_FALSE(shown(window()));
  EXPECT_EQ(resources.get("skill_points"), 4);
  EXPECT_EQ(p->spAmount->text(), "4");
  EXPECT_TRUE(mngSkillTree.getUnlockedNodes().count("x4y1"));
  EXPECT_NEAR(playerStats.stats.crit_dmg - critDmg, 0.02, 1e-12);
  // x3y1 was locked; x4y2 is an empty cell and stays out of it.
  EXPECT_TRUE(node("x3y1")->canBeUnlocked);
  EXPECT_TRUE(lockHidden(node("x3y1")));
  EXPECT_FALSE(node("x4y2")->canBeUnlocked);

  // Along the row to a tap-damage talent: the next hit is stronger.
  tapNode("x3y1");
  h.tap("skillUnlock");
  h.advance(30);
  const double tapBonus = playerStats.stats.tap_dmg;
  tapNode("x2y1");
  h.tap("skillUnlock");
  h.advance(30);
  EXPECT_EQ(resources.get("skill_points"), 2);
  EXPECT_NEAR(playerStats.stats.tap_dmg - tapBonus, 1, 1e-12);
  EXPECT_EQ(mngSkillTree.getNodesToSave(), (std::vector<std::string>{"x4y1", "x3y1", "x2y1"}));

  // An unlocked node's window offers nothing more.
  tapNode("x2y1");
  EXPECT_FALSE(window()->buttonUnlock->isVisible);
}

// A drag that starts on a tile scrolls the grid and opens nothing; a tap opens it.
TEST_F(SkillTreeTest, DragScrollsTapOpens) {
  enter(3);
  auto* p = open(true);
  h.advance(300);
  auto* list = p->holder();
  const auto before = list->contentPosition();
  auto at = where(node("x5y3"));
  h.drag(at.x, at.y, at.x - 5, at.y - 150, 400);
  h.advance(800);
  EXPECT_FALSE(shown(window()));
  EXPECT_LT(list->contentPosition().y, before.y - 50);

  // A short wobble is still a tap.
  // The first tile of the middle column well in view after the scroll.
  std::string id;
  for (int r = 1; r <= 19 && id.empty(); ++r)
    if (auto* n = node(talentNodeId(5, r)); n->isVisible && where(n).y > p->classInfo->contentBounds().yMax + 40)
      id = n->id;
  ASSERT_FALSE(id.empty());
  at = where(node(id));
  h.touchBegan(at.x, at.y);
  h.advance(16);
  h.touchMoved(at.x + 6, at.y - 6);
  h.advance(16);
  h.touchEnded(at.x + 6, at.y - 6);
  h.advance(30);
  ASSERT_TRUE(shown(window()));
  EXPECT_EQ(window()->currentNode.get(), node(id));

  // Another size of the panel hides the window.
  open();
  EXPECT_FALSE(shown(window()));
}

// The start tile shows the training icon until a class is chosen, then the class's.
TEST_F(SkillTreeTest, StartTileTakesTheClassIcon) {
  enter(3, SPEC_NONE);
  auto* p = open();
  auto* start = dynamic_cast<SkillNodeStart*>(p->start_node.get());
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->icon->imagePath(), "img/ui_training.png");
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  p->update();
  EXPECT_EQ(start->icon->imagePath(), "img/" + mngPlayerSpec.data[0].icon + ".png");
  EXPECT_EQ(start->iconId, mngPlayerSpec.data[0].icon);
  EXPECT_FLOAT_EQ(start->icon->width(), 0.8f * nodeSize());
  mngPlayerSpec.currentSpec = SPEC_CRUSHER;
  p->update();
  EXPECT_EQ(start->iconId, "ui_icon_class_barb");
}

// The unlock and its price are on disk the moment the window closes, and so are a
// reset's points and gems: a kill right after either (the store forgets its records
// and pending writes, the files stay) and a restart find them.
TEST_F(SkillTreeTest, UnlockAndResetReachTheDiskAtOnce) {
  enter(3, SPEC_DUELIST, [] {
    resources.set("skill_points", 4);
    setGems(130);
    mngPlayerSpec.specsProgress = {SpecProgress{0, 2}, SpecProgress{0, 3}, SpecProgress{0, 1}};
  });
  open();
  tapNode("x6y1");
  ASSERT_TRUE(h.tap("skillUnlock"));
  ASSERT_EQ(resources.get("skill_points"), 1);
  auto killAndRestart = [&] {
    engine::store().clearCache();
    // Nothing of it left in memory: what comes back was read from the files.
    mngSkillTree.reset();
    resources = Resources{};
    reenter(false);
    h.advance(50);
  };
  killAndRestart();
  auto* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(node("x6y1")->unlocked);
  EXPECT_TRUE(colour(node("x6y1")));
  EXPECT_EQ(resources.get("skill_points"), 1);
  EXPECT_EQ(p->spAmount->text(), "1");
  EXPECT_TRUE(node("x7y1")->canBeUnlocked);

  tapObject(p->buttonReset.get());
  ASSERT_TRUE(h.tap("modalApply"));
  killAndRestart();
  open();
  EXPECT_FALSE(node("x6y1")->unlocked);
  EXPECT_EQ(resources.get("skill_points"), 6);
  EXPECT_EQ(resources.get("gems"), 30);
}
