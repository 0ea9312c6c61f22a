#include "engine/core/displayObject.h"

#include <algorithm>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

namespace engine {
namespace {
ListenerId nextListenerId() {
  // Ids start at 1 across all objects, leaving 0 free for addTouchListener() to report that
  // nothing was added.
  static ListenerId id = 0;
  return ++id;
}
}  // namespace

void DisplayObject::setRadius(float r) {
  radius_ = r;
  // Only a circle takes its size from the radius; other kinds keep their width and height.
  if (kind_ == Kind::Circle) w_ = h_ = 2 * r;
}

void DisplayObject::setVertices(std::vector<Point> v) {
  auto& vertices_ = extras().vertices;
  vertices_ = std::move(v);
  // New vertices may leave size, anchor and radius unchanged, so this counter is what tells a
  // cached outline that it is stale.
  ++geometryVersion_;
  if (vertices_.empty()) {
    w_ = h_ = 0;
    return;
  }
  // Seeded from the first vertex, because a box starting at zero would draw the origin in.
  // Vertices at x 10 and 30 give a width of 20 and are stored as 0 and 20.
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
  if (isGroup()) return static_cast<const Group*>(this)->localChildBounds();
  if (kind_ == Kind::Text) {
    Rect ink;
    static_cast<const BitmapText*>(this)->inkBox(ink);
    return ink;
  }
  float w = width(), h = height();
  // With a width of 100, anchor 0.5 spans -50 to 50 and anchor 0 spans 0 to 100.
  return {-anchorX * w, -anchorY * h, (1 - anchorX) * w, (1 - anchorY) * h};
}

Affine DisplayObject::contentMatrix() const {
  Affine m = localMatrix();
  // Each ancestor multiplies from the left, so the object's own transform applies first and the
  // root's last.
  for (const Group* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Rect DisplayObject::contentBounds() const {
  if (isGroup() || kind_ == Kind::Text) {  // an empty one is a point at its origin
    Rect local = localBox();
    Affine m = contentMatrix();
    // Both extents must be zero: a box flat in one direction only still has a length to map.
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
  // A zero scale here or on an ancestor cannot be undone, so the answer is (0, 0), which looks the
  // same as a real point at the origin.
  if (!m.invertible()) return {0, 0};
  return m.inverse().apply(cx, cy);
}

std::optional<DisplayObject::Prop> DisplayObject::propertyByName(std::string_view p) {
  static constexpr std::pair<std::string_view, Prop> kNames[] = {
      {"x", Prop::X},         {"y", Prop::Y},           {"xScale", Prop::XScale},   {"yScale", Prop::YScale},
      {"rotation", Prop::Rotation}, {"alpha", Prop::Alpha}, {"width", Prop::Width}, {"height", Prop::Height},
      {"anchorX", Prop::AnchorX}, {"anchorY", Prop::AnchorY}, {"strokeWidth", Prop::StrokeWidth},
      {"radius", Prop::Radius}, {"maskX", Prop::MaskX},   {"maskY", Prop::MaskY}};
  for (auto& [n, v] : kNames)
    if (n == p) return v;
  return std::nullopt;
}

bool DisplayObject::getProperty(std::string_view p, double& out) const {
  auto prop = propertyByName(p);
  // An unknown name returns false and leaves out untouched.
  return prop && getProperty(*prop, out);
}

bool DisplayObject::setProperty(std::string_view p, double v) {
  auto prop = propertyByName(p);
  return prop && setProperty(*prop, v);
}

bool DisplayObject::getProperty(Prop p, double& out) const {
  switch (p) {
    case Prop::X: out = x; return true;
    case Prop::Y: out = y; return true;
    case Prop::XScale: out = xScale; return true;
    case Prop::YScale: out = yScale; return true;
    case Prop::Rotation: out = rotation; return true;
    case Prop::Alpha: out = alpha; return true;
    case Prop::Width: out = width(); return true;
    case Prop::Height: out = height(); return true;
    case Prop::AnchorX: out = anchorX; return true;
    case Prop::AnchorY: out = anchorY; return true;
    case Prop::StrokeWidth: out = strokeWidth; return true;
    case Prop::Radius: out = radius_; return true;
    case Prop::MaskX:
      // maskX exists only on Group, so this check must precede the cast.
      if (!isGroup()) return false;
      out = static_cast<const Group*>(this)->maskX;
      return true;
    case Prop::MaskY:
      if (!isGroup()) return false;
      out = static_cast<const Group*>(this)->maskY;
      return true;
  }
  return false;
}

bool DisplayObject::setProperty(Prop p, double v) {
  float f = static_cast<float>(v);
  switch (p) {
    case Prop::X: x = f; return true;
    case Prop::Y: y = f; return true;
    case Prop::XScale: xScale = f; return true;
    case Prop::YScale: yScale = f; return true;
    case Prop::Rotation: rotation = f; return true;
    case Prop::Alpha: alpha = f; return true;
    // Size goes through the virtual setters so that overrides take effect, while position, scale
    // and anchor are plain field writes.
    case Prop::Width: setWidth(f); return true;
    case Prop::Height: setHeight(f); return true;
    case Prop::AnchorX: anchorX = f; return true;
    case Prop::AnchorY: anchorY = f; return true;
    case Prop::StrokeWidth: strokeWidth = f; return true;
    case Prop::Radius: setRadius(f); return true;
    case Prop::MaskX:
      if (!isGroup()) return false;
      static_cast<Group*>(this)->maskX = f;
      return true;
    case Prop::MaskY:
      if (!isGroup()) return false;
      static_cast<Group*>(this)->maskY = f;
      return true;
  }
  return false;
}

void DisplayObject::removeSelf() {
  if (gone_) return;
  // Keep ourselves alive until the subtree is marked: the parent may hold the last reference.
  auto keep = weak_from_this().lock();
  // Detaching first means finalize listeners run after the object has left its parent.
  if (parent_) parent_->detach(this);
  markGone();
}

void DisplayObject::markGone() {
  if (gone_) return;
  // Set before any listener runs, so a finalize listener that calls removeSelf() on this object
  // returns at once instead of recursing.
  gone_ = true;
  if (!extras_) return;
  // The list is moved out so that a listener touching extras_ cannot disturb the loop below.
  auto fins = std::move(extras_->finalize);
  extras_->finalize.clear();
  // Entries are shared, so code still holding one after the clear can tell from active that it was
  // withdrawn.
  for (auto& l : extras_->touch) l->active = false;
  extras_->touch.clear();
  for (auto& f : fins) f();
}

bool DisplayObject::isInside(const DisplayObject* root) const {
  // The walk starts at the object itself, so it counts as inside itself; a null root gives false.
  for (const DisplayObject* o = this; o; o = o->parent_)
    if (o == root) return true;
  return false;
}

void DisplayObject::toFront() {
  if (!parent_) return;
  // This reference keeps the object alive between detach and insert. markGone() is not called
  // here, so listeners survive the move.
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
  extras().touch.push_back(e);
  return e->id;
}

void DisplayObject::removeAllTouchListeners() {
  if (!extras_) return;
  for (auto& l : extras_->touch) l->active = false;
  extras_->touch.clear();
}

const std::vector<Point>& DisplayObject::vertices() const {
  // A shared empty list lets readers get a reference without allocating extras_.
  static const std::vector<Point> none;
  return extras_ ? extras_->vertices : none;
}

const std::vector<std::shared_ptr<DisplayObject::ListenerEntry>>& DisplayObject::touchListeners() const {
  static const std::vector<std::shared_ptr<ListenerEntry>> none;
  return extras_ ? extras_->touch : none;
}

}  // namespace engine
