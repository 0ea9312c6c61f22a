/*
 * Shows a group of items through a clipped frame and scrolls by changing that group's x and y.
 * After create(), the content is shifted through setPosition() alone, which also places the scroll
 * bar again. It moves by a drag in onTouch(), by a jump in scrollToPosition(), or by a tween or
 * momentum that onFrame() advances, the tween taking precedence. limits() gives the allowed range
 * for drags, momentum and the named targets, and startReturn() turns an overshoot into a tween
 * back to it. A new drag cancels tween and momentum, so it starts from content at rest.
 */
#include "engine/core/scrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/display.h"
#include "engine/core/easing.h"
#include "engine/core/events.h"
#include "engine/core/touch.h"
#include "engine/services/clock.h"

namespace engine {
namespace {
constexpr double kFrameMs = 1000.0 / 60.0;
constexpr float kRubber = 0.5f;          // share of a drag past the edge that moves the content
constexpr double kReturnMs = 300;        // elastic return to the edge
constexpr float kStopSpeed = 0.01f;      // points per ms under which momentum ends
constexpr int64_t kStaleMoveMs = 100;    // a finger that rested this long before lifting throws nothing
constexpr float kBarWidth = 4, kBarInset = 3, kBarMinLength = 24;

// Values inside lo..hi pass unchanged. With hi = 0, a drag to 80 puts the content at 40.
float rubber(float v, float lo, float hi) {
  if (v > hi) return hi + (v - hi) * kRubber;
  if (v < lo) return lo - (lo - v) * kRubber;
  return v;
}
}  // namespace

std::shared_ptr<ScrollView> ScrollView::create(Group* parent, ScrollViewOptions o) {
  auto v = std::make_shared<ScrollView>();
  v->opt_ = o;
  v->x = o.left;
  v->y = o.top;
  v->takeOverDistance = o.takeOverDistance;
  v->bg_ = newRect(nullptr, 0, 0, 0, 0);
  // The anchor is the top-left corner, so the background spans 0..w_ and 0..h_ just like the clip.
  v->bg_->anchorX = v->bg_->anchorY = 0;
  if (o.backgroundColor) {
    const Color& c = *o.backgroundColor;
    v->bg_->setFillColor(c.r, c.g, c.b, c.a);
  } else {
    v->bg_->alpha = 0;  // nothing to see, but the empty parts of the list still take touches
    v->bg_->isHitTestable = true;
  }
  v->Group::insert(v->numChildren() + 1, v->bg_);
  v->content_ = newGroup(nullptr);
  v->content_->y = o.topPadding;
  v->Group::insert(v->numChildren() + 1, v->content_);
  v->bar_ = newRoundedRect(nullptr, 0, 0, kBarWidth, kBarMinLength, kBarWidth / 2);
  v->bar_->setFillColor(0.35f, 0.35f, 0.35f, 0.6f);
  v->Group::insert(v->numChildren() + 1, v->bar_);
  v->w_ = o.width;
  v->h_ = o.height;
  v->layoutFrame();

  // The view owns this listener, so a shared pointer captured here would keep the view alive for
  // good.
  std::weak_ptr<ScrollView> weak = v;
  v->addTouchListener([weak](TouchEvent& e) {
    auto self = weak.lock();
    return self ? self->onTouch(e) : false;
  });
  v->lastFrame_ = clock().millis();
  // The listener needs its own id to remove itself, but the id exists only once addFrameListener()
  // has returned, hence the shared cell that is filled in afterwards.
  auto id = std::make_shared<uint64_t>(0);
  // A view freed without being removed takes its listener away on the next frame.
  *id = events().addFrameListener([weak, id](const FrameEvent& ev) {
    auto self = weak.lock();
    if (!self) return events().remove(*id);
    if (self->isGone()) return;
    double dt = double(ev.time - self->lastFrame_);
    self->lastFrame_ = ev.time;
    self->onFrame(ev.time, dt);
  });
  v->frameListener_ = *id;
  v->addFinalizeListener([n = *id] { events().remove(n); });
  if (parent) parent->insert(v);
  return v;
}

bool ScrollView::isPart(const DisplayObject* o) const {
  return o && (o == bg_.get() || o == content_.get() || o == bar_.get());
}

void ScrollView::insert(const std::shared_ptr<DisplayObject>& child) {
  // The view's own parts must go to the base class: sending content_ on to content_->insert()
  // would put the group inside itself.
  if (isPart(child.get()) || !content_) return Group::insert(numChildren() + 1, child);
  content_->insert(child);
  updateBarFor(*child);
}

void ScrollView::insert(int index, const std::shared_ptr<DisplayObject>& child) {
  if (isPart(child.get()) || !content_) return Group::insert(index, child);
  content_->insert(index, child);
  updateBarFor(*child);
}

// Filling a list item by item must not measure all of it at every insert: the bottom
// measured last, raised by each new item's own bounds, gives the same figure. Other
// changes to the content are measured at the next frame.
void ScrollView::updateBarFor(const DisplayObject& child) {
  // A raised figure needs an earlier measurement to start from, and clips or masks can make the
  // content's bounds smaller than those of its children, so both cases take the full measurement.
  if (!measuredBottom_ || content_->clipsOrMasks()) return updateBar();
  if (auto b = Group::boundsInParent(child)) measuredBottom_ = std::max(*measuredBottom_, b->yMax);
  placeBar(*measuredBottom_);
}

void ScrollView::layoutFrame() {
  setClip({0, 0, w_, h_});
  bg_->setWidth(w_);
  bg_->setHeight(h_);
  updateBar();
}

void ScrollView::setSize(float w, float h) {
  w_ = std::max(0.f, w);
  h_ = std::max(0.f, h);
  layoutFrame();
  // The running tween is dropped without calling its onComplete, since its target was chosen for
  // the old frame size.
  tween_.reset();
  momentum_ = false;
  Point p = clampToLimits(contentPosition());
  setPosition(p.x, p.y);
}

void ScrollView::setPadding(float top, float bottom) {
  opt_.topPadding = top;
  opt_.bottomPadding = bottom;
  Point p = clampToLimits(contentPosition());
  setPosition(p.x, p.y);
}

float ScrollView::contentW() const {
  if (opt_.scrollWidth > 0) return opt_.scrollWidth;
  // Empty content, or content lying wholly left of the origin, counts as width 0.
  return std::max(0.f, content_->localChildBounds().xMax);
}

float ScrollView::contentH() const { return contentHFor(std::max(0.f, content_->localChildBounds().yMax)); }

float ScrollView::contentHFor(float bottom) const { return opt_.scrollHeight > 0 ? opt_.scrollHeight : bottom; }

float ScrollView::yMinFor(float contentH) const {
  // The outer min makes short content unscrollable and keeps yMin <= yMax for std::clamp. Without
  // padding, a 400 point frame gives -600 for content 1000 high, but 0 rather than 300 for content
  // 100 high.
  return opt_.verticalScrollDisabled ? opt_.topPadding : std::min(opt_.topPadding, h_ - opt_.bottomPadding - contentH);
}

Rect ScrollView::limits() const {
  Rect r;
  r.xMax = 0;
  r.xMin = opt_.horizontalScrollDisabled ? 0 : std::min(0.f, w_ - contentW());
  r.yMax = opt_.topPadding;
  r.yMin = yMinFor(contentH());
  return r;
}

Point ScrollView::clampToLimits(Point p) const {
  Rect l = limits();
  return {std::clamp(p.x, l.xMin, l.xMax), std::clamp(p.y, l.yMin, l.yMax)};
}

Point ScrollView::contentPosition() const { return {content_->x, content_->y}; }

void ScrollView::setPosition(float px, float py) {
  content_->x = px;
  content_->y = py;
  updateBar();
}

void ScrollView::updateBar() {
  // Cleared before the early returns, so that while the bar is off no old bottom edge is left for
  // updateBarFor() to build on.
  measuredBottom_.reset();
  if (!bar_ || !content_) return;
  bar_->isVisible = false;
  if (opt_.hideScrollBar || opt_.verticalScrollDisabled || h_ <= 0) return;  // spares measuring the content
  // A fixed scrollHeight makes contentHFor() ignore the bottom edge, so 0 stands in and the
  // content is not measured.
  measuredBottom_ = opt_.scrollHeight > 0 ? 0.f : std::max(0.f, content_->localChildBounds().yMax);
  placeBar(*measuredBottom_);
}

void ScrollView::placeBar(float bottom) {
  // The range is the full travel of the content. For a 400 point frame over 1000 points without
  // padding it is 600, the track is 394 and the bar 394 * 400 / 1000 = 157.6 long. Halfway, at
  // content y = -300, t is 0.5 and the bar's centre lands at 3 + 118.2 + 78.8 = 200.
  float range = opt_.topPadding - yMinFor(contentHFor(bottom));
  bar_->isVisible = range > 0.5f;
  if (!bar_->isVisible) return;
  float track = std::max(0.f, h_ - 2 * kBarInset);
  // In a very short frame the track can be less than kBarMinLength; the inner min keeps the lower
  // bound of the clamp from passing the upper one.
  float len = std::clamp(track * h_ / (h_ + range), std::min(kBarMinLength, track), track);
  float t = std::clamp((opt_.topPadding - content_->y) / range, 0.f, 1.f);
  bar_->setHeight(len);
  bar_->x = w_ - kBarInset - kBarWidth / 2;
  bar_->y = kBarInset + t * (track - len) + len / 2;
}

bool ScrollView::isMoving() const { return dragging_ || momentum_ || tween_.has_value(); }

void ScrollView::scrollTo(std::string_view where, double time) {
  Rect l = limits();
  ScrollToOptions to;
  to.time = time;
  // The start of the content is the maximum of the range and its end the minimum. The axis not
  // named stays unset and keeps its position, and an unknown word does nothing.
  if (where == "top") to.y = l.yMax;
  else if (where == "bottom") to.y = l.yMin;
  else if (where == "left") to.x = l.xMax;
  else if (where == "right") to.x = l.xMin;
  else return;
  scrollToPosition(to);
}

// Targets are used as given, without clamping to limits(). Starting a new scroll replaces a
// running one, whose onComplete is then not called.
void ScrollView::scrollToPosition(const ScrollToOptions& to) {
  momentum_ = false;
  Point now = contentPosition();
  Point target{to.x.value_or(now.x), to.y.value_or(now.y)};
  if (to.time <= 0) {
    tween_.reset();
    setPosition(target.x, target.y);
    if (to.onComplete) to.onComplete();
    return;
  }
  tween_ = Tween{now, target, clock().millis(), to.time, to.onComplete};
}

void ScrollView::scrollToPosition(float x, float y, double time) {
  ScrollToOptions to;
  to.x = x;
  to.y = y;
  to.time = time;
  scrollToPosition(to);
}

void ScrollView::startReturn() {
  Point p = contentPosition();
  Point c = clampToLimits(p);
  momentum_ = false;
  // Content already within the limits needs no tween, so callers can use this without checking
  // first.
  if (c.x == p.x && c.y == p.y) return;
  tween_ = Tween{p, c, clock().millis(), kReturnMs, {}};
}

void ScrollView::takeFocus(const TouchEvent& e) {
  // onTouch() sets dragging_ and touchId_ on Began, so the test below passes only if this list has
  // already begun a drag with this very touch.
  touches().handOver(e.id, this);
  // Handed over from inside an item's listener, this very move has not reached us yet.
  if (e.phase == TouchPhase::Moved && dragging_ && e.id == touchId_) {
    TouchEvent moved = e;
    moved.target = this;
    onTouch(moved);
  }
}

bool ScrollView::handOverIfMoved(const TouchEvent& e, float distance) {
  if (e.phase != TouchPhase::Moved) return false;
  // Each axis is tested by itself: with a distance of 12, a move of 10 across and 10 down does not
  // count, though it is about 14 points long.
  if (std::fabs(e.x - e.xStart) <= distance && std::fabs(e.y - e.yStart) <= distance) return false;
  takeFocus(e);
  return true;
}

bool ScrollView::onTouch(TouchEvent& e) {
  Point p = contentToLocal(e.x, e.y);
  int64_t now = clock().millis();
  switch (e.phase) {
    case TouchPhase::Began: {
      // Further fingers are swallowed without effect; letting one through would overwrite the
      // start points and make the content jump.
      if (dragging_ && e.id != touchId_) return true;  // one finger scrolls
      dragging_ = true;
      touchId_ = e.id;
      touches().setFocus(this, e.id);
      tween_.reset();
      momentum_ = false;
      touchStart_ = p;
      contentStart_ = lastPos_ = contentPosition();
      lastMoveAt_ = now;
      velocity_ = {0, 0};
      return true;
    }
    case TouchPhase::Moved: {
      if (!dragging_ || e.id != touchId_) return true;
      Rect l = limits();
      // The position is worked out from where the drag began, not from the last move, so the
      // rubber effect applies once to the whole distance and does not pile up.
      Point to = contentStart_;
      if (!opt_.horizontalScrollDisabled) to.x += p.x - touchStart_.x;
      if (!opt_.verticalScrollDisabled) to.y += p.y - touchStart_.y;
      if (opt_.isBounceEnabled) {
        to.x = rubber(to.x, l.xMin, l.xMax);
        to.y = rubber(to.y, l.yMin, l.yMax);
      } else {
        to = clampToLimits(to);
      }
      double dt = double(now - lastMoveAt_);
      // Moves within the same millisecond still shift the content but leave lastPos_ alone, so the
      // next timed move counts their distance too. The newest speed weighs 0.8: two moves at 1
      // point per ms starting from rest give 0.8, then 0.96.
      if (dt > 0) {
        Point inst{float((to.x - lastPos_.x) / dt), float((to.y - lastPos_.y) / dt)};
        velocity_ = {0.8f * inst.x + 0.2f * velocity_.x, 0.8f * inst.y + 0.2f * velocity_.y};
        lastMoveAt_ = now;
        lastPos_ = to;
      }
      setPosition(to.x, to.y);
      return true;
    }
    case TouchPhase::Ended:
    case TouchPhase::Cancelled: {
      if (!dragging_ || e.id != touchId_) return true;
      dragging_ = false;
      touches().setFocus(nullptr, e.id);
      Point pos = contentPosition();
      Point c = clampToLimits(pos);
      // Released past an edge, the content goes straight back and its speed is ignored. The age of
      // the last move matters because no event arrives while a finger rests, so velocity_ still
      // holds the earlier speed.
      if (c.x != pos.x || c.y != pos.y) {
        startReturn();
      } else if (now - lastMoveAt_ <= kStaleMoveMs && std::hypot(velocity_.x, velocity_.y) > kStopSpeed) {
        momentum_ = true;
      }
      return true;
    }
  }
  return true;
}

void ScrollView::onFrame(int64_t now, double dt) {
  updateBar();  // the content may have grown or shrunk since the last frame
  if (tween_) {
    // A negative share, from a start later than this frame's time, is raised to 0 before easing.
    double t = tween_->time > 0 ? double(now - tween_->start) / tween_->time : 1;
    if (t >= 1) {
      // The target and callback are taken out before reset() destroys them. The callback runs last
      // because it may start another scroll, which a later reset would wipe out.
      Point to = tween_->to;
      auto done = std::move(tween_->onComplete);
      tween_.reset();
      setPosition(to.x, to.y);
      if (done) done();
    } else {
      static const EasingFn ease = easingByName("outQuad");
      float k = float(ease(std::max(0.0, t)));
      setPosition(tween_->from.x + (tween_->to.x - tween_->from.x) * k,
                  tween_->from.y + (tween_->to.y - tween_->from.y) * k);
    }
    return;
  }
  if (!momentum_ || dt <= 0) return;
  Rect l = limits();
  Point p = contentPosition();
  p.x += float(velocity_.x * dt);
  p.y += float(velocity_.y * dt);
  // Raising to dt / kFrameMs makes the slowdown independent of the frame rate: with friction
  // 0.972, one frame of 33.3 ms keeps 0.972 squared, about 0.945, the same as two of 16.7 ms.
  float keep = float(std::pow(opt_.friction, dt / kFrameMs));
  float brake = float(std::pow(0.5, dt / kFrameMs));  // past the edge the content slows hard
  velocity_.x *= keep;
  velocity_.y *= keep;
  // Works on one axis at a time, so hitting the side does not stop vertical momentum. With bounce
  // and the default friction, each 1/60 s past the edge keeps 0.972 * 0.5 = 0.486 of the speed; 1
  // point per ms falls below kStopSpeed in about seven frames.
  auto edge = [&](float& v, float& vel, float lo, float hi) {
    if (v >= lo && v <= hi) return;
    if (!opt_.isBounceEnabled) {
      v = std::clamp(v, lo, hi);
      vel = 0;
    } else {
      vel *= brake;
    }
  };
  edge(p.x, velocity_.x, l.xMin, l.xMax);
  edge(p.y, velocity_.y, l.yMin, l.yMax);
  setPosition(p.x, p.y);
  // Momentum can run out beyond an edge, and this is where the content is sent back.
  if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) {
    momentum_ = false;
    startReturn();
  }
}

}  // namespace engine
