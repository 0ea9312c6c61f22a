#include "engine/core/displayObject.h"

#include <algorithm>

#include "engine/core/group.h"

namespace engine {
namespace {
ListenerId nextListenerId() {
  static ListenerId id = 0;
  return ++id;
}
}  // namespace

void DisplayObject::setRadius(float r) {
  radius_ = r;
  if (kind_ == Kind::Circle) w_ = h_ = 2 * r;
}

void DisplayObject::setVertices(std::vector<Point> v) {
  vertices_ = std::move(v);
  ++geometryVersion_;
  if (vertices_.empty()) {
    w_ = h_ = 0;
    return;
  }
  Rect b{vertices_[0].x, vertices_[0].y, vertices_[0].x, vertices_[0].y};
  for (auto& p : vertices_) b = b.unite({p.x, p.y, p.x, p.y});
  // Vertices are kept relative to their box's top-left corner.
  for (auto& p : vertices_) {
    p.x -= b.xMin;
    p.y -= b.yMin;
  }
  w_ = b.width();
  h_ = b.height();
}

Rect DisplayObject::localBox() const {
  float w = width(), h = height();
  if (isGroup()) return static_cast<const Group*>(this)->localChildBounds();
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Affine DisplayObject::contentMatrix() const {
  Affine m = localMatrix();
  for (const Group* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::contentBounds() const {
  if (isGroup()) {
    const auto* g = static_cast<const Group*>(this);
    Rect local = g->localChildBounds();
    Affine m = contentMatrix();
    if (local.empty() && local.width() == 0 && local.height() == 0) {
      Point o = m.apply(local.xMin, local.yMin);
      return {o.x, o.y, o.x, o.y};
    }
    return m.mapRect(local);
  }
  return contentMatrix().mapRect(localBox());
}

Point DisplayObject::localToContent(float lx, float ly) const { return contentMatrix().apply(lx, ly); }

Point DisplayObject::contentToLocal(float cx, float cy) const {
  Affine m = contentMatrix();
  if (!m.invertible()) return {0, 0};
  return m.inverse().apply(cx, cy);
}

bool DisplayObject::getProperty(std::string_view p, double& out) const {
  if (p == "x") out = x;
  else if (p == "y") out = y;
  else if (p == "xScale") out = xScale;
  else if (p == "yScale") out = yScale;
  else if (p == "rotation") out = rotation;
  else if (p == "alpha") out = alpha;
  else if (p == "width") out = width();
  else if (p == "height") out = height();
  else if (p == "anchorX") out = anchorX;
  else if (p == "anchorY") out = anchorY;
  else if (p == "strokeWidth") out = strokeWidth;
  else if (p == "radius") out = radius_;
  else if (p == "maskX" && isGroup()) out = static_cast<const Group*>(this)->maskX;
  else if (p == "maskY" && isGroup()) out = static_cast<const Group*>(this)->maskY;
  else return false;
  return true;
}

bool DisplayObject::setProperty(std::string_view p, double v) {
  float f = static_cast<float>(v);
  if (p == "x") x = f;
  else if (p == "y") y = f;
  else if (p == "xScale") xScale = f;
  else if (p == "yScale") yScale = f;
  else if (p == "rotation") rotation = f;
  else if (p == "alpha") alpha = f;
  else if (p == "width") setWidth(f);
  else if (p == "height") setHeight(f);
  else if (p == "anchorX") anchorX = f;
  else if (p == "anchorY") anchorY = f;
  else if (p == "strokeWidth") strokeWidth = f;
  else if (p == "radius") setRadius(f);
  else if (p == "maskX" && isGroup()) static_cast<Group*>(this)->maskX = f;
  else if (p == "maskY" && isGroup()) static_cast<Group*>(this)->maskY = f;
  else return false;
  return true;
}

void DisplayObject::removeSelf() {
  if (gone_) return;
  // Keep ourselves alive until the subtree is marked: the parent may hold the last reference.
  auto keep = weak_from_this().lock();
  if (parent_) parent_->detach(this);
  markGone();
}

void DisplayObject::markGone() {
  if (gone_) return;
  gone_ = true;
  auto fins = std::move(finalize_);
  finalize_.clear();
  for (auto& l : touch_) l->active = false;
  touch_.clear();
  for (auto& f : fins) f();
}

bool DisplayObject::isInside(const DisplayObject* root) const {
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o == root) return true;
  return false;
}

void DisplayObject::toFront() {
  if (!parent_) return;
  auto self = shared_from_this();
  Group* p = parent_;
  p->detach(this);
  p->Group::insert(self);  // re-ordering, never re-routing by an override
}

void DisplayObject::toBack() {
  if (!parent_) return;
  auto self = shared_from_this();
  Group* p = parent_;
  p->detach(this);
  p->Group::insert(1, self);
}

ListenerId DisplayObject::addTouchListener(TouchListener fn) {
  if (gone_) return 0;
  auto e = std::make_shared<ListenerEntry>();
  e->id = nextListenerId();
  e->fn = std::move(fn);
  touch_.push_back(e);
  return e->id;
}

void DisplayObject::removeTouchListener(ListenerId id) {
  for (auto it = touch_.begin(); it != touch_.end(); ++it) {
    if ((*it)->id == id) {
      (*it)->active = false;
      touch_.erase(it);
      return;
    }
  }
}

void DisplayObject::removeAllTouchListeners() {
  for (auto& l : touch_) l->active = false;
  touch_.clear();
}

}  // namespace engine
