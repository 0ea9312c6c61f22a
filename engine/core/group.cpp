#include "engine/core/group.h"

#include <algorithm>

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
  for (const Group* p = this; p; p = p->parent_) {
    if (p == child.get()) {
      logLine("display: cannot insert a group into its own subtree");
      return;
    }
  }
  if (child->parent_) child->parent_->detach(child.get());
  index = std::clamp(index, 1, numChildren() + 1);
  children_.insert(children_.begin() + (index - 1), child);
  child->parent_ = this;
}

DisplayObject* Group::child(int index) const {
  if (index < 1 || index > numChildren()) return nullptr;
  return children_[index - 1].get();
}

std::shared_ptr<DisplayObject> Group::childShared(int index) const {
  if (index < 1 || index > numChildren()) return nullptr;
  return children_[index - 1];
}

int Group::childIndex(const DisplayObject* obj) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == obj) return static_cast<int>(i) + 1;
  return 0;
}

void Group::detach(DisplayObject* c) {
  auto it = std::find_if(children_.begin(), children_.end(), [c](auto& p) { return p.get() == c; });
  if (it == children_.end()) return;
  (*it)->parent_ = nullptr;
  children_.erase(it);
}

void Group::remove(DisplayObject* c) {
  if (c && c->parent_ == this) c->removeSelf();
}

void Group::remove(int index) { remove(child(index)); }

void Group::markGone() {
  if (gone_) return;
  // Children first, so their finalize listeners see the group still standing.
  auto kids = children_;
  for (auto& c : kids) c->markGone();
  DisplayObject::markGone();
  for (auto& c : kids) c->parent_ = nullptr;
  children_.clear();
}

Rect Group::localChildBounds() const {
  bool any = false;
  Rect r;
  for (auto& c : children_) {
    if (!c->isVisible) continue;
    Rect b = c->isGroup() ? static_cast<const Group*>(c.get())->localChildBounds() : c->localBox();
    if (c->isGroup() && static_cast<const Group*>(c.get())->children_.empty()) continue;
    b = c->localMatrix().mapRect(b);
    r = any ? r.unite(b) : b;
    any = true;
  }
  if (auto cl = effectiveClip(); cl && any) r = r.intersect(*cl);
  return r;
}

void Group::setMask(const std::string& imagePath) {
  auto size = imageSize(imagePath);
  if (!size) return;  // the image source has said so on the console
  maskPath_ = imagePath;
  maskW_ = static_cast<float>(size->w);
  maskH_ = static_cast<float>(size->h);
}

std::optional<Rect> Group::maskRect() const {
  if (maskPath_.empty()) return std::nullopt;
  float hw = maskW_ * std::fabs(maskScaleX) / 2, hh = maskH_ * std::fabs(maskScaleY) / 2;
  return Rect{maskX - hw, maskY - hh, maskX + hw, maskY + hh};
}

std::optional<Rect> Group::effectiveClip() const {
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
  for (auto& c : children_) {
    if (c->name == n) return c;
    if (c->isGroup()) {
      if (auto f = static_cast<Group*>(c.get())->findSharedByName(n)) return f;
    }
  }
  return nullptr;
}

void Group::findAllByName(std::string_view n, std::vector<DisplayObject*>& out) {
  for (auto& c : children_) {
    if (c->name == n) out.push_back(c.get());
    if (c->isGroup()) static_cast<Group*>(c.get())->findAllByName(n, out);
  }
}

}  // namespace engine
