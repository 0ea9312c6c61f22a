/*
 * Builds small display trees and checks ordering, lifetime, geometry, lookup by name and access to
 * properties by name. Objects are shared pointers that a parent group also holds, so dropping a
 * local pointer does not remove an object from the tree, while removeSelf ends it even if pointers
 * remain. Many checks build on the changes made just before them, so the order of statements
 * within a test matters.
 */
#include "engine/core/display.h"

#include <gtest/gtest.h>

#include "engine/core/contentArea.h"

using namespace engine;

namespace {
// Takes the top left corner, then the bottom right one. The tolerance absorbs float rounding from
// scaling and rotation.
void expectRect(const Rect& r, float x0, float y0, float x1, float y1) {
  EXPECT_NEAR(r.xMin, x0, 1e-3);
  EXPECT_NEAR(r.yMin, y0, 1e-3);
  EXPECT_NEAR(r.xMax, x1, 1e-3);
  EXPECT_NEAR(r.yMax, y1, 1e-3);
}
}  // namespace

TEST(DisplayTree, ChildOrderIndexAndMoves) {
  auto root = newGroup();
  auto a = newRect(root.get(), 0, 0, 1, 1);
  auto b = newRect(root.get(), 0, 0, 1, 1);
  auto c = newRect(root.get(), 0, 0, 1, 1);
  EXPECT_EQ(root->numChildren(), 3);
  // Child positions count from 1, and 0 means not a child. The highest position is the front.
  EXPECT_EQ(root->childIndex(a.get()), 1);
  EXPECT_EQ(root->childIndex(c.get()), 3);
  a->toFront();
  EXPECT_EQ(root->child(3), a.get());
  c->toBack();
  // The order has gone from a, b, c to b, c, a and now to c, b, a.
  EXPECT_EQ(root->child(1), c.get());
  auto d = newRect(nullptr, 0, 0, 1, 1);
  // Inserts at position 2 and shifts the rest up: c, d, b, a.
  root->insert(2, d);
  EXPECT_EQ(root->childIndex(d.get()), 2);
  root->insert(99, newRect(nullptr, 0, 0, 1, 1));  // clamps to the top
  EXPECT_EQ(root->numChildren(), 5);
  EXPECT_EQ(root->child(0), nullptr);
  EXPECT_EQ(root->child(6), nullptr);
  // Inserting into another group moves the object, it is not copied.
  auto other = newGroup();
  other->insert(d);
  EXPECT_EQ(root->numChildren(), 4);
  EXPECT_EQ(d->parent(), other.get());
  EXPECT_EQ(root->childIndex(d.get()), 0);
  // A group cannot go inside itself.
  auto inner = newGroup(other.get());
  // Refused, because other is already the parent of inner and the tree would become a loop.
  inner->insert(other);
  EXPECT_EQ(other->parent(), nullptr);
}

TEST(DisplayTree, RemovalReadsAsGoneThroughHandles) {
  auto root = newGroup();
  auto g = newGroup(root.get());
  auto r = newRect(g.get(), 0, 0, 1, 1);
  Handle<DisplayObject> hr(r);
  Handle<Group> hg(g);
  int finalized = 0;
  r->addFinalizeListener([&] { ++finalized; });
  // Only the local pointer goes; the group still holds the rectangle, so the handle stays valid.
  r.reset();
  EXPECT_TRUE(hr);
  g->removeSelf();
  EXPECT_FALSE(hr);
  // The local g still owns the group's memory, so a handle follows removal from the tree and not
  // the pointer count.
  EXPECT_FALSE(hg);
  EXPECT_EQ(hr.get(), nullptr);
  // Removing the group finalizes its child too, and only once.
  EXPECT_EQ(finalized, 1);
  EXPECT_EQ(root->numChildren(), 0);
  g->removeSelf();  // twice is harmless
  // A removed object cannot come back.
  root->insert(g);
  EXPECT_EQ(root->numChildren(), 0);
  g.reset();
  EXPECT_EQ(hr.lock(), nullptr);
}

TEST(DisplayTree, AnchorsScaleRotationAndBounds) {
  auto root = newGroup();
  auto g = newGroup(root.get());
  g->x = 100;
  g->y = 50;
  auto r = newRect(g.get(), 10, 20, 40, 20);
  // The centre is at (100 + 10, 50 + 20) = (110, 70), and the 40 x 20 size reaches 20 and 10 to
  // each side.
  expectRect(r->contentBounds(), 90, 60, 130, 80);
  r->anchorX = 0;
  r->anchorY = 1;
  // The same point (110, 70) is now the bottom left corner, so the rectangle extends right and up.
  expectRect(r->contentBounds(), 110, 50, 150, 70);
  r->anchorX = r->anchorY = 0.5f;
  r->xScale = -2;  // mirrored, twice as wide
  // A negative scale still gives ordered bounds: 40 x 2 = 80 wide, from 70 to 150.
  expectRect(r->contentBounds(), 70, 60, 150, 80);
  r->xScale = 1;
  r->rotation = 90;  // clockwise: the long side turns vertical
  expectRect(r->contentBounds(), 100, 50, 120, 90);
  // Local coordinates start at the anchor, here the centre, and y grows downwards.
  Point p = r->localToContent(20, 0);  // the right edge's middle goes down
  EXPECT_NEAR(p.x, 110, 1e-3);
  EXPECT_NEAR(p.y, 90, 1e-3);
  Point back = r->contentToLocal(p.x, p.y);
  EXPECT_NEAR(back.x, 20, 1e-3);
  EXPECT_NEAR(back.y, 0, 1e-3);
  // A group's bounds are the union of its visible children; it has no anchor.
  r->rotation = 0;
  auto s = newCircle(g.get(), -10, -10, 5);
  // The circle covers 85 to 95 by 35 to 45 in content, and joined with the rectangle that gives
  // 85, 35, 130, 80.
  expectRect(g->contentBounds(), 85, 35, 130, 80);
  EXPECT_NEAR(g->width(), 45, 1e-3);
  s->isVisible = false;
  expectRect(g->contentBounds(), 90, 60, 130, 80);
  auto poly = newPolygon(root.get(), 0, 0, {{0, -10}, {10, 10}, {-10, 10}});
  EXPECT_EQ(poly->width(), 20);
  expectRect(poly->contentBounds(), -10, -10, 10, 10);
}

TEST(DisplayTree, FindByName) {
  auto root = newGroup();
  auto panel = newGroup(root.get());
  panel->name = "panel";
  auto btn = newRect(panel.get(), 0, 0, 1, 1);
  btn->name = "buyButton";
  auto btn2 = newRect(root.get(), 0, 0, 1, 1);
  btn2->name = "buyButton";
  EXPECT_EQ(root->findByName("panel"), panel.get());
  // The search goes depth first: the button inside the panel is found before the later one
  // directly under the root.
  EXPECT_EQ(root->findByName("buyButton"), btn.get());
  EXPECT_EQ(root->findByName("nothing"), nullptr);
  std::vector<DisplayObject*> all;
  root->findAllByName("buyButton", all);
  EXPECT_EQ(all.size(), 2u);
  btn->removeSelf();
  EXPECT_EQ(root->findByName("buyButton"), btn2.get());
}

TEST(DisplayTree, PropertiesByName) {
  auto r = newRect(nullptr, 1, 2, 3, 4);
  // 0.25 is exact in binary, so storing it as a float loses nothing.
  for (auto p : {"x", "y", "xScale", "yScale", "rotation", "alpha", "width", "height", "anchorX", "anchorY"}) {
    EXPECT_TRUE(r->setProperty(p, 0.25)) << p;
    double v = 0;
    EXPECT_TRUE(r->getProperty(p, v)) << p;
    EXPECT_FLOAT_EQ(v, 0.25) << p;
  }
  double v;
  EXPECT_FALSE(r->getProperty("colour", v));
  EXPECT_FALSE(r->setProperty("colour", 1));
}
