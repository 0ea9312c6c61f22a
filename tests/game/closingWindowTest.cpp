// A window that closes under a quick double or triple tap: the taps after the one that
// closed it, and a finger that was down on it, reach nothing of what it covered; once
// it has been gone a moment the same spot works again.
#include "engine/core/touch.h"
#include "skillTreeFixture.h"
#include "src/screens/uiCollectionBigCard.h"
#include "src/screens/uiScreenCollection.h"
#include "src/ui/uiCollectionCard.h"
#include "src/windows/uiWIndowOfflineRewards.h"

namespace {

engine::Point middle(const engine::DisplayObject* o) {
  const auto b = o->contentBounds();
  return {(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
}

// The topmost object of type T under a point of the screen.
template <class T>
T* under(engine::Point p) {
  for (auto& o : engine::touches().hitTest(p.x, p.y))
    if (auto* t = dynamic_cast<T*>(o.get())) return t;
  return nullptr;
}

constexpr int kQuickTap = 110;  // ms between the taps of a quick double tap

// The tile under a point of a list, or the nearest one above or below it brought under
// the point by scrolling the list (the point may fall between two rows).
template <class T>
T* bringUnder(engine::ScrollView* list, engine::Point p, engine::Headless& h) {
  for (float dy = 0; dy <= 80; dy += 2)
    for (float sign : {1.f, -1.f})
      if (under<T>({p.x, p.y + sign * dy})) {
        const auto at = list->contentPosition();
        list->scrollToPosition(at.x, at.y - sign * dy, 0);
        h.advance(20);
        return under<T>(p);
      }
  return nullptr;
}

class ClosingWindowTest : public GameTest {};

}  // namespace

// "RESET" tapped twice: one reset for 100 gems; the second tap opens no tile's window,
// nor does a second finger that was down on the button. A moment later the tile opens.
TEST_F(SkillTreeTest, ADoubleTapOnResetResetsOnceAndOpensNoTile) {
  enter(3, SPEC_DUELIST, [] {
    mngPlayerSpec.specsProgress = {SpecProgress{0, 5}, SpecProgress{0, 3}, SpecProgress{0, 1}};
    mngSkillTree.unlockNode("x4y1");
    resources.set("skill_points", 0);
    setGems(250);
  });
  auto* p = open(true);
  h.advance(uiWindowBase::kMinAppearMs);
  struct Case {
    const char* name;
    bool secondFinger;  // down on the button before the first one closes the dialog
    double gemsAfter;
  };
  for (const auto& c : {Case{"double tap", false, 150}, Case{"second finger", true, 50}}) {
    SCOPED_TRACE(c.name);
    tapObject(p->buttonReset.get());
    auto* d = resetDialog();
    ASSERT_NE(d, nullptr);
    const auto at = middle(d->buttonApply.get());
    if (c.secondFinger) h.touchBegan(at.x, at.y, 1);
    h.tap(at.x, at.y);
    ASSERT_EQ(resetDialog(), nullptr);
    EXPECT_EQ(resources.get("gems"), c.gemsAfter);
    auto* tile = under<SkillNode>(at);
    ASSERT_NE(tile, nullptr) << "a tile lies under the button";
    h.advance(kQuickTap);
    if (c.secondFinger) h.touchEnded(at.x, at.y, 1);
    else h.tap(at.x, at.y);
    h.advance(30);
    EXPECT_FALSE(shown(window())) << "the tile under the dialog opened";
    EXPECT_EQ(resources.get("gems"), c.gemsAfter) << "one reset";

    h.advance(uiWindowBase::kMinAppearMs);
    h.tap(at.x, at.y);
    h.advance(30);
    ASSERT_TRUE(shown(window()));
    EXPECT_EQ(window()->currentNode.get(), tile);
    window()->closeWindow();
    h.advance(uiWindowBase::kMinAppearMs);
  }
}

// "UNLOCK" tapped three times: one talent for one point; neither later tap opens the
// window of the tile under the button. A moment later the tile opens.
TEST_F(SkillTreeTest, ATripleTapOnUnlockUnlocksOnceAndOpensNoTile) {
  enter(3, SPEC_DUELIST, [] { resources.set("skill_points", 5); });
  open(true);
  h.advance(uiWindowBase::kMinAppearMs);
  tapNode("x4y1");
  ASSERT_TRUE(shown(window()));
  const auto at = middle(window()->buttonUnlock.get());
  h.tap(at.x, at.y);
  ASSERT_FALSE(shown(window()));
  ASSERT_TRUE(node("x4y1")->unlocked);
  auto* tile = bringUnder<SkillNode>(panel()->holder(), at, h);
  ASSERT_NE(tile, nullptr) << "a tile lies under the button";
  for (int i = 0; i < 2; ++i) {
    h.advance(kQuickTap);
    h.tap(at.x, at.y);
  }
  h.advance(30);
  EXPECT_FALSE(shown(window())) << "the tile under the window opened";
  EXPECT_EQ(resources.get("skill_points"), 4);
  EXPECT_EQ(mngSkillTree.getNodesToSave(), std::vector<std::string>{"x4y1"});

  h.advance(uiWindowBase::kMinAppearMs);
  h.tap(at.x, at.y);
  h.advance(30);
  ASSERT_TRUE(shown(window()));
  EXPECT_EQ(window()->currentNode.get(), tile);
}

// The offline window over the collection's list: "collect" tapped twice pays once; the
// second tap takes no card in hand and a drag begun just after scrolls nothing. A
// moment later the card under the button answers.
TEST_F(ClosingWindowTest, ADoubleTapOnCollectReachesNoCardOfTheListBelow) {
  startToGame();
  useRealWindows({"offlineRewards"});
  waitForMonster();
  scene()->showScreen("collection", false, true);
  auto* col = dynamic_cast<uiScreenCollection*>(scene()->panel("collection"));
  ASSERT_NE(col, nullptr);
  h.advance(uiWindowBase::kMinAppearMs);

  for (const char* gesture : {"tap", "drag"}) {
    SCOPED_TRACE(gesture);
    playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 3600;
    scene()->showOfflineRewards();
    auto* collect = h.find("offlineCollect");
    ASSERT_NE(collect, nullptr);
    h.advance(uiWindowBase::kMinAppearMs);
    const auto at = middle(collect);
    const double gold = resources.get("gold");
    h.tap(at.x, at.y);
    ASSERT_EQ(h.find("offlineCollect"), nullptr);
    const double paid = resources.get("gold") - gold;
    EXPECT_GT(paid, 0);
    auto* card = under<uiCollectionCard>(at);
    ASSERT_NE(card, nullptr) << "a card lies under the button";
    // Owned and not in hand: a tap takes it in hand.
    const std::string inHand = card->wepId == "noviceSword" ? "mace_01" : "noviceSword";
    playerStats.upgradeWeaponLevel(card->wepId);
    playerStats.upgradeWeaponLevel(inHand);
    playerStats.currentWeapon = inHand;
    col->update();
    auto* list = col->holder();
    const auto scrolled = list->contentPosition();

    h.advance(kQuickTap);
    if (std::string(gesture) == "tap") h.tap(at.x, at.y);
    else h.drag(at.x, at.y, at.x, at.y - 120, 150);
    h.advance(30);
    EXPECT_EQ(playerStats.currentWeapon, inHand) << "the card under the window was taken";
    EXPECT_EQ(list->contentPosition().y, scrolled.y) << "the list under the window scrolled";
    EXPECT_EQ(resources.get("gold") - gold, paid) << "paid once";

    h.advance(uiWindowBase::kMinAppearMs);
    h.tap(at.x, at.y);
    h.advance(30);
    EXPECT_EQ(playerStats.currentWeapon, card->wepId);
  }
}
