#include "engine/core/touch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/bitmapText.h"
#include "engine/services/clock.h"

namespace engine {

Touches& touches() {
  static Touches t;
  return t;
}

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "";
}

namespace {
bool hitShape(const DisplayObject& o, Point p) {
  if (o.kind() == Kind::Text) return static_cast<const BitmapText&>(o).hitsGlyph(p);
  Rect box = o.localBox();
  switch (o.kind()) {
    case Kind::Circle: {
      float cx = (box.xMin + box.xMax) / 2, cy = (box.yMin + box.yMax) / 2;
      float dx = p.x - cx, dy = p.y - cy, r = o.radius();
      return dx * dx + dy * dy <= r * r;
    }
    case Kind::Polygon: {
      const auto& v = o.vertices();
      if (v.size() < 3) return false;
      // Vertices are counted from the box's minimum corner, so the point is shifted to match.
      float px = p.x - box.xMin, py = p.y - box.yMin;
      bool in = false;
      for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        // Each edge crossed to the right of the point flips the result. In a square from 0 to 10,
        // the point (5, 5) crosses just the edge at x = 10, so it is inside. Level edges fail the
        // first test, which also keeps the division from being by zero.
        if ((v[i].y > py) != (v[j].y > py) &&
            px < (v[j].x - v[i].x) * (py - v[i].y) / (v[j].y - v[i].y) + v[i].x)
          in = !in;
      }
      return in;
    }
    default:
      return box.contains(p.x, p.y);
  }
}

// The point travels down in each object's own coordinates: undoing one object's
// translate, rotate and scale is cheaper than composing and inverting matrices.
bool toLocal(const DisplayObject& o, Point p, Point& out) {
  // A scale of 0 cannot be undone, so the object, and for a group everything below it, is left out
  // of the hits.
  if (o.xScale == 0 || o.yScale == 0) return false;
  float dx = p.x - o.x, dy = p.y - o.y;
  if (o.rotation != 0) {
    Affine m = o.localMatrix();  // rotation part only: its inverse is its transpose
    float cs = m.a / o.xScale, sn = m.b / o.xScale;
    float rx = cs * dx + sn * dy, ry = -sn * dx + cs * dy;
    dx = rx;
    dy = ry;
  }
  // With x 100, xScale 2 and no rotation, a point at 130 becomes 15.
  out = {dx / o.xScale, dy / o.yScale};
  return true;
}

// Whether a group around the object (the object included) holds this touch back.
bool gatedOut(DisplayObject* o, const TouchEvent& ev) {
  for (Group* g = o->isGroup() ? static_cast<Group*>(o) : o->parent(); g; g = g->parent())
    if (!g->admitsTouch(ev)) return true;
  return false;
}

// Returns whether the object or anything below it was hit. A group has no shape of its own: it
// counts as hit through its children and is added after them. Alpha is multiplied on the way down,
// so a leaf under a group with alpha 0 can be hit only if it is isHitTestable.
bool collect(const std::shared_ptr<DisplayObject>& o, Point parentPoint, float parentAlpha,
             std::vector<std::shared_ptr<DisplayObject>>& out) {
  if (!o->isVisible || o->isGone()) return false;
  float a = parentAlpha * o->alpha;
  Point local;
  if (!toLocal(*o, parentPoint, local)) return false;
  if (o->isGroup()) {
    auto* g = static_cast<Group*>(o.get());
    if (auto clip = g->effectiveClip(); clip && !clip->contains(local.x, local.y)) return false;
    bool any = false;
    const auto& kids = g->children();  // nothing here runs game code, so no copy is needed
    // Later children lie on top, hence the reverse walk. The |= does not stop at the first hit, so
    // covered siblings are listed too.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) any |= collect(*it, local, a, out);
    if (any) out.push_back(o);
    return any;
  }
  if (a <= 0 && !o->isHitTestable) return false;
  if (!hitShape(*o, local)) return false;
  out.push_back(o);
  return true;
}
}  // namespace

std::vector<std::shared_ptr<DisplayObject>> Touches::hitTest(float x, float y) const {
  std::vector<std::shared_ptr<DisplayObject>> out;
  if (!root_) return out;
  // A root hung below other groups sees the point in its parent's coordinates.
  Point p{x, y};
  if (Group* above = root_->parent()) p = above->contentToLocal(x, y);
  collect(root_->shared_from_this(), p, 1.0f, out);
  return out;
}

bool Touches::deliver(DisplayObject* obj, TouchEvent& ev) {
  if (!obj || obj->isGone()) return false;
  // A listener may remove the object; this keeps it alive until the loop is done.
  auto keep = obj->shared_from_this();
  auto listeners = obj->touchListeners();  // copy: handlers may add or remove
  bool consumed = false;
  for (auto& l : listeners) {
    if (!l->active || obj->isGone()) continue;
    ev.target = obj;
    auto fn = l->fn;
    // One listener consuming the touch does not stop the object's other listeners; it only keeps
    // the touch from the objects below.
    consumed |= fn(ev);
  }
  return consumed;
}

bool Touches::deliverFocused(Track&, DisplayObject* obj, TouchEvent& ev) {
  deliver(obj, ev);
  return true;  // a focused touch never goes anywhere else
}

bool Touches::dispatch(int id, TouchPhase phase, float x, float y) {
  checkCovers();  // a window closed since the last look shuts its box before this touch is judged
  if (phase == TouchPhase::Began) {
    Track fresh;
    fresh.xStart = x;
    fresh.yStart = y;
    fresh.shut = shutAt(x, y, clock().millis());
    tracks_[id] = fresh;
  }
  auto found = tracks_.find(id);
  if (found == tracks_.end()) return false;  // moved/ended without a began
  int prevDispatching = dispatching_;
  dispatching_ = id;
  TouchEvent ev{phase, id, x, y, found->second.xStart, found->second.yStart, nullptr};
  bool consumed = false;

  auto finish = [&] {
    dispatching_ = prevDispatching;
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) tracks_.erase(id);
  };

  if (found->second.shut) {
    if (found->second.cancelDue) cancelReceivers(id, found->second, x, y);
    finish();
    return true;
  }

  // Scroll-view take-over: a touch that strays far enough goes to the group.
  if (phase == TouchPhase::Moved) {
    Track& t = found->second;
    auto owner = t.takeOver.lock();
    if (owner && !owner->isGone() && !t.tookOver && !t.explicitFocus) {
      float dx = x - t.xStart, dy = y - t.yStart;
      if (std::sqrt(dx * dx + dy * dy) > owner->takeOverDistance) {
        handOver(id, owner.get());
      }
    }
  }

  auto gf = globalFocus_.lock();
  if (gf && gf->isGone()) {
    globalFocus_.reset();
    gf.reset();
  }
  found = tracks_.find(id);
  if (found == tracks_.end()) {  // a handler ended this touch already
    dispatching_ = prevDispatching;
    return true;
  }
  auto focused = found->second.focus.lock();
  if (focused && focused->isGone()) {
    found->second.focus.reset();
    found->second.explicitFocus = false;
    focused.reset();
  }
  if (!focused) focused = gf;
  if (focused) {
    consumed = deliverFocused(found->second, focused.get(), ev);
    checkCovers();
    finish();
    return consumed;
  }

  auto hits = hitTest(x, y);
  const bool frontGated = !hits.empty() && gatedOut(hits.front().get(), ev);
  if (auto tf = tracks_.find(id); phase == TouchPhase::Began && tf != tracks_.end() && !frontGated) {
    Track& t = tf->second;
    // The innermost take-over group around the topmost hit object.
    if (!hits.empty()) {
      for (Group* p = hits.front()->isGroup() ? static_cast<Group*>(hits.front().get()) : hits.front()->parent(); p;
           p = p->parent()) {
        if (p->takeOverDistance > 0) {
          t.takeOver = std::static_pointer_cast<Group>(p->shared_from_this());
          break;
        }
      }
    }
  }
  for (auto& obj : hits) {
    if (obj->isGone() || !obj->hasTouchListeners()) continue;
    if (gatedOut(obj.get(), ev)) {
      consumed = true;
      break;
    }
    if (phase == TouchPhase::Began) {
      auto it = tracks_.find(id);
      if (it != tracks_.end()) it->second.gotBegan.push_back(obj);
    }
    bool c = deliver(obj.get(), ev);
    // A window this handler closed keeps the rest of the touch from what it covered.
    checkCovers();
    // A handler that took focus keeps the touch from everything else.
    auto it = tracks_.find(id);
    if (it != tracks_.end() && (it->second.focus.lock() || it->second.shut)) c = true;
    if (c) {
      consumed = true;
      break;
    }
  }
  finish();
  return consumed;
}

void Touches::setFocus(DisplayObject* obj, int touchId) {
  if (touchId == kAllTouches && dispatching_ != kAllTouches && !obj) {
    // Releasing from inside a handler releases the touch being handled too.
    auto it = tracks_.find(dispatching_);
    if (it != tracks_.end()) {
      it->second.focus.reset();
      it->second.explicitFocus = false;
    }
  }
  if (touchId == kAllTouches) {
    // Without a touch id, an object set from inside a handler captures just the touch being
    // handled; set from outside, it becomes the global focus. Null releases the global focus and
    // that of every tracked touch.
    if (obj && dispatching_ != kAllTouches) touchId = dispatching_;
    else {
      globalFocus_ = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
      if (!obj)
        for (auto& [tid, t] : tracks_) {
          t.focus.reset();
          t.explicitFocus = false;
        }
      return;
    }
  }
  auto it = tracks_.find(touchId);
  if (it == tracks_.end()) return;
  it->second.focus = obj ? obj->weak_from_this() : std::weak_ptr<DisplayObject>();
  it->second.explicitFocus = obj != nullptr;
}

DisplayObject* Touches::focus(int touchId) const {
  auto it = tracks_.find(touchId);
  if (it != tracks_.end()) {
    auto f = it->second.focus.lock();
    if (f && !f->isGone()) return f.get();
  }
  auto g = globalFocus_.lock();
  return (g && !g->isGone()) ? g.get() : nullptr;
}

void Touches::handOver(int touchId, DisplayObject* owner) {
  auto it = tracks_.find(touchId);
  if (it == tracks_.end() || !owner || owner->isGone()) return;
  Track& t = it->second;
  // Set before any listener runs, so a moved event dispatched from one of them does not start a
  // second take-over.
  t.tookOver = true;
  auto ownerKeep = owner->shared_from_this();
  TouchEvent cancel{TouchPhase::Cancelled, touchId, t.xStart, t.yStart, t.xStart, t.yStart, nullptr};
  // Everyone that saw the touch begin, except the new owner, learns it is gone.
  std::vector<std::shared_ptr<DisplayObject>> told;
  if (auto f = t.focus.lock()) told.push_back(f);
  for (auto& w : t.gotBegan)
    if (auto o = w.lock()) told.push_back(o);
  bool ownerHadBegan = false;
  std::vector<DisplayObject*> done;
  for (auto& o : told) {
    if (o.get() == owner) {
      ownerHadBegan = true;
      continue;
    }
    // The focus object is usually in gotBegan as well; it must hear of the cancel just once.
    if (std::find(done.begin(), done.end(), o.get()) != done.end()) continue;
    done.push_back(o.get());
    deliver(o.get(), cancel);
  }
  it = tracks_.find(touchId);
  if (it == tracks_.end()) return;
  // Focus is set before the owner hears began, so its listener can still release the touch. An
  // owner that already saw the touch begin gets no second began.
  it->second.focus = ownerKeep;
  it->second.explicitFocus = true;
  if (!ownerHadBegan) {
    TouchEvent began{TouchPhase::Began, touchId, it->second.xStart, it->second.yStart, it->second.xStart,
                     it->second.yStart, nullptr};
    deliver(owner, began);
  }
}

void Touches::clear() {
  tracks_.clear();
  globalFocus_.reset();
  dispatching_ = kAllTouches;
  wards_.clear();
  // The covers stay watched; what they were showing on the old stage counts for nothing.
  for (auto& c : covers_) c.shown = false;
}

void Touches::watchCover(Group* cover, int holdMs) {
  if (!cover) return;
  for (auto& c : covers_)
    if (c.group == cover) {
      c.holdMs = holdMs;
      return;
    }
  Cover c;
  c.group = cover;
  c.holdMs = holdMs;
  covers_.push_back(c);
}

void Touches::forgetCover(const Group* cover) {
  for (auto it = covers_.begin(); it != covers_.end(); ++it) {
    if (it->group != cover) continue;
    const Cover gone = *it;
    covers_.erase(it);
    if (gone.shown) shut(gone.area, gone.holdMs);
    return;
  }
}

bool Touches::isShown(const Group* g) const {
  if (!root_) return false;
  for (const DisplayObject* o = g; o; o = o->parent()) {
    if (!o->isVisible || o->isGone()) return false;
    if (o == root_) return true;
  }
  return false;
}

void Touches::checkCovers() {
  if (covers_.empty()) return;
  // A box a little stale is good enough; reading a big window's bounds at every
  // delivery is not.
  constexpr int64_t kAreaRefreshMs = 100;
  const int64_t now = clock().millis();
  std::vector<Cover> closed;
  for (auto& c : covers_) {
    if (!isShown(c.group)) {
      if (c.shown) closed.push_back(c);
      c.shown = false;
      continue;
    }
    if (c.shown && now - c.areaAt < kAreaRefreshMs) continue;
    const Rect b = c.group->contentBounds();
    const bool some = b.width() > 0 && b.height() > 0;
    // Opening and closing animations move the edges: the box holds every place it took.
    if (!c.shown) c.area = some ? b : Rect{};
    else if (some) c.area = c.area.empty() ? b : c.area.unite(b);
    c.areaAt = now;
    c.shown = true;
  }
  for (const auto& c : closed) shut(c.area, c.holdMs);
}

void Touches::shut(Rect area, int holdMs) {
  if (area.empty()) return;
  const int64_t now = clock().millis();
  auto expired = [now](const Ward& w) { return w.until <= now; };
  wards_.erase(std::remove_if(wards_.begin(), wards_.end(), expired), wards_.end());
  if (holdMs > 0) wards_.push_back({area, now + holdMs});
  for (auto& [id, t] : tracks_) {
    if (t.shut || !area.contains(t.xStart, t.yStart)) continue;
    t.shut = true;
    t.cancelDue = true;
  }
}

bool Touches::shutAt(float x, float y, int64_t now) {
  for (const auto& w : wards_)
    if (w.until > now && w.area.contains(x, y)) return true;
  return false;
}

void Touches::cancelReceivers(int id, Track& t, float x, float y) {
  t.cancelDue = false;
  std::vector<std::shared_ptr<DisplayObject>> told;
  if (auto f = t.focus.lock()) told.push_back(f);
  for (auto& w : t.gotBegan)
    if (auto o = w.lock()) told.push_back(o);
  t.focus.reset();
  t.explicitFocus = false;
  t.gotBegan.clear();
  std::vector<DisplayObject*> done;
  for (auto& o : told) {
    if (o->isGone() || std::find(done.begin(), done.end(), o.get()) != done.end()) continue;
    done.push_back(o.get());
    TouchEvent cancel{TouchPhase::Cancelled, id, x, y, t.xStart, t.yStart, nullptr};
    deliver(o.get(), cancel);
  }
}

}  // namespace engine
