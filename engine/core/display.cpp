/*
 * Creates display objects fully configured and only then hands them to adopt(), which inserts them
 * when a parent was given. Size, radius, vertices, clip or image are therefore already set when
 * Group::insert sees the object. With a null parent the caller holds the only reference, so
 * dropping the returned pointer frees the object.
 */
#include "engine/core/display.h"

#include "engine/core/images.h"

namespace engine {
namespace {
template <class T>
std::shared_ptr<T> adopt(Group* parent, std::shared_ptr<T> obj) {
  if (parent) parent->insert(obj);
  return obj;
}

std::shared_ptr<DisplayObject> shape(Kind k, float x, float y, float w, float h) {
  auto o = std::make_shared<DisplayObject>(k);
  o->x = x;
  o->y = y;
  o->setWidth(w);
  o->setHeight(h);
  return o;
}
}  // namespace

std::shared_ptr<Group> newGroup(Group* parent) { return adopt(parent, std::make_shared<Group>()); }

std::shared_ptr<Group> newContainer(Group* parent, float w, float h) {
  auto g = std::make_shared<Group>();
  // Half the size on each side keeps the origin in the middle: 100 by 40 clips from -50 to 50
  // across and -20 to 20 down.
  g->setClip({-w / 2, -h / 2, w / 2, h / 2});
  return adopt(parent, g);
}

std::shared_ptr<DisplayObject> newRect(Group* parent, float x, float y, float w, float h) {
  return adopt(parent, shape(Kind::Rect, x, y, w, h));
}

std::shared_ptr<DisplayObject> newRoundedRect(Group* parent, float x, float y, float w, float h, float radius) {
  auto o = shape(Kind::RoundedRect, x, y, w, h);
  o->setRadius(radius);
  return adopt(parent, o);
}

std::shared_ptr<DisplayObject> newCircle(Group* parent, float x, float y, float radius) {
  // The zero size is a placeholder: for a circle setRadius() derives both sides, so radius 18
  // gives 36 by 36.
  auto o = shape(Kind::Circle, x, y, 0, 0);
  o->setRadius(radius);
  return adopt(parent, o);
}

std::shared_ptr<DisplayObject> newPolygon(Group* parent, float x, float y, std::vector<Point> vertices) {
  auto o = shape(Kind::Polygon, x, y, 0, 0);
  o->setVertices(std::move(vertices));
  return adopt(parent, o);
}

std::shared_ptr<DisplayObject> newImage(Group* parent, const std::string& path, float x, float y) {
  auto size = imageSize(path);
  auto o = shape(Kind::Image, x, y, 0, 0);
  // An unknown size becomes 0 by 0, so the caller still gets a valid object.
  o->setImage(path, size ? static_cast<float>(size->w) : 0.f, size ? static_cast<float>(size->h) : 0.f);
  return adopt(parent, o);
}

std::shared_ptr<DisplayObject> newImageRect(Group* parent, const std::string& path, float w, float h) {
  imageSize(path);  // lets the backend report a missing file at creation
  auto o = shape(Kind::Image, 0, 0, 0, 0);
  o->setImage(path, w, h);
  return adopt(parent, o);
}

}  // namespace engine
