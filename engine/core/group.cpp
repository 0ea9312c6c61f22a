/*
 * Keeps a group's children in drawing order and derives bounds, clipping and name searches from
 * them. A child stores its parent and its slot, so detaching needs no search; it leaves a null
 * slot that holes_ counts. Code that needs the whole list or a position calls compact() first,
 * which closes the gaps and renumbers the slots.
 */
#include "engine/core/group.h"

#include <algorithm>

#include "engine/core/bitmapText.h"
#include "engine/core/images.h"
#include "engine/core/log.h"

namespace engine {

void Group::insert(const std::shared_ptr<DisplayObject>& child) { insert(numChildren() + 1, child); }

void Group::insert(int index, const std::shared_ptr<DisplayObject>& child) {
  if (!child || child.get() == this) return;
  if (child->isGone() || gone_) {
    logLine("display: cannot insert a removed object" + (child->name.empty() ? "" : " (" + child->name + ")"));
    return;
  }
  // Walks up from this group to the root, since inserting an ancestor would make a cycle of
  // owners.
  for (const Group* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      logLine("display: cannot insert a group into its own subtree");
      return;
    }
  }
  // Detaching comes before the index is used, so a move within one group counts positions without
  // the child: in A, B, C, insert(3, A) gives B, C, A.
  if (child->parent_) child->parent_->detach(child.get());
  if (index > numChildren()) {  // on top: the usual case, and no slot moves
    child->slot_ = static_cast<int>(children_.size());
    children_.push_back(child);
    child->parent_ = this;
    return;
  }
  compact();
  // Indices below 1 go to the bottom. Compacting first makes index - 1 a true vector position.
  index = std::clamp(index, 1, numChildren() + 1);
  children_.insert(children_.begin() + (index - 1), child);
  for (size_t i = size_t(index - 1); i < children_.size(); ++i) children_[i]->slot_ = static_cast<int>(i);
  child->parent_ = this;
}

void Group::compact() const {
  if (holes_ == 0) return;
  size_t n = 0;
  for (size_t i = 0; i < children_.size(); ++i) {
    if (!children_[i]) continue;
    // Order is kept while children slide down over the holes: A, null, C becomes A, C, and C's
    // slot goes from 2 to 1.
    if (n != i) children_[n] = std::move(children_[i]);
    children_[n]->slot_ = static_cast<int>(n);
    ++n;
  }
  children_.resize(n);
  holes_ = 0;
}

DisplayObject* Group::child(int index) const {
  if (index < 1 || index > numChildren()) return nullptr;
  compact();
  return children_[size_t(index - 1)].get();
}

std::shared_ptr<DisplayObject> Group::childShared(int index) const {
  if (index < 1 || index > numChildren()) return nullptr;
  compact();
  return children_[size_t(index - 1)];
}

int Group::childIndex(const DisplayObject* obj) const {
  if (!obj || obj->parent_ != this) return 0;
  compact();
  // The slot equals the position only after compacting; with a hole below it, the result would be
  // too high.
  return obj->slot_ + 1;
}

void Group::detach(DisplayObject* c) {
  if (!c || c->parent_ != this) return;
  size_t at = size_t(c->slot_);
  // The fields are cleared before the slot, because the reset frees the object if the group held
  // the last reference.
  c->parent_ = nullptr;
  c->slot_ = -1;
  children_[at].reset();
  ++holes_;
  while (!children_.empty() && !children_.back()) {  // the top ones leave no hole behind
    children_.pop_back();
    --holes_;
  }
}

void Group::remove(DisplayObject* c) {
  if (c && c->parent_ == this) c->removeSelf();
}

void Group::remove(int index) { remove(child(index)); }

void Group::markGone() {
  if (gone_) return;
  // Children first, so their finalize listeners see the group still standing.
  compact();
  // The copy keeps the children alive and the loop steady if a finalize listener changes
  // children_.
  auto kids = children_;
  for (auto& c : kids) c->markGone();
  DisplayObject::markGone();
  // A child may outlive the group through another owner, so its link back must not be left
  // dangling.
  for (auto& c : kids) {
    c->parent_ = nullptr;
    c->slot_ = -1;
  }
  children_.clear();
  holes_ = 0;
}

std::optional<Rect> Group::boundsInParent(const DisplayObject& c) {
  if (!c.isVisible) return std::nullopt;
  if (c.kind() == Kind::Text && static_cast<const BitmapText&>(c).glyphs().empty()) return std::nullopt;
  if (!c.isGroup()) return c.localMatrix().mapRect(c.localBox());
  const auto& g = static_cast<const Group&>(c);
  if (g.numChildren() == 0) return std::nullopt;
  return c.localMatrix().mapRect(g.localChildBounds());
}

Rect Group::localChildBounds() const {
  bool any = false;
  Rect r;
  compact();
  for (auto& c : children_) {
    const auto b = boundsInParent(*c);
    if (!b) continue;
    // The first box replaces the default one; uniting with it would stretch the bounds to (0, 0).
    r = any ? r.unite(*b) : *b;
    any = true;
  }
  if (auto cl = effectiveClip(); cl && any) r = r.intersect(*cl);
  return r;
}

void Group::setMask(const std::string& imagePath) {
  auto size = imageSize(imagePath);
  if (!size) return;  // the image source has said so on the console
  maskPath_ = imagePath;
  clipsOrMasks_ = true;
  maskW_ = static_cast<float>(size->w);
  maskH_ = static_cast<float>(size->h);
}

std::optional<Rect> Group::maskRect() const {
  if (maskPath_.empty()) return std::nullopt;
  // A negative scale must not turn the box inside out: a mask 100 wide at scale -0.5 reaches 25 to
  // each side of maskX.
  float hw = maskW_ * std::fabs(maskScaleX) / 2, hh = maskH_ * std::fabs(maskScaleY) / 2;
  return Rect{maskX - hw, maskY - hh, maskX + hw, maskY + hh};
}

std::optional<Rect> Group::effectiveClip() const {
  if (!clipsOrMasks_) return std::nullopt;
  auto m = maskRect();
  if (clip_ && m) return clip_->intersect(*m);
  if (clip_) return clip_;
  return m;
}

DisplayObject* Group::findByName(std::string_view n) {
  auto s = findSharedByName(n);
  return s.get();
}

std::shared_ptr<DisplayObject> Group::findSharedByName(std::string_view n) {
  if (name == n) return shared_from_this();
  for (auto& c : children()) {
    if (c->name == n) return c;
    if (c->isGroup()) {
      // A child's whole subtree is searched before its next sibling.
      if (auto f = static_cast<Group*>(c.get())->findSharedByName(n)) return f;
    }
  }
  return nullptr;
}

// Unlike findByName(), this does not test the group itself.
void Group::findAllByName(std::string_view n, std::vector<DisplayObject*>& out) {
  for (auto& c : children()) {
    if (c->name == n) out.push_back(c.get());
    if (c->isGroup()) static_cast<Group*>(c.get())->findAllByName(n, out);
  }
}

}  // namespace engine
