#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/displayObject.h"

namespace engine {

// A group owns its children. It has no anchor: its origin is (0, 0) of its own
// coordinates. Children draw in insertion order; the last is on top.
class Group : public DisplayObject {
  // What drawing reads of a group, right after the object's own fields.
  mutable std::vector<std::shared_ptr<DisplayObject>> children_;
  mutable int holes_ = 0;
  std::optional<Rect> clip_;
  std::string maskPath_;

 public:
  Group() : DisplayObject(Kind::Group) {}

  // Appends on top. A child of another group is moved here. Virtual so a scroll view
  // can send new children into its scrolled content.
  virtual void insert(const std::shared_ptr<DisplayObject>& child);
  // 1-based index, like the game's helpers; out-of-range values clamp.
  virtual void insert(int index, const std::shared_ptr<DisplayObject>& child);
  int numChildren() const { return static_cast<int>(children_.size()) - holes_; }
  DisplayObject* child(int index) const;  // 1-based; nullptr outside the range
  std::shared_ptr<DisplayObject> childShared(int index) const;
  int childIndex(const DisplayObject* obj) const;  // 1-based, 0 when not a child
  const std::vector<std::shared_ptr<DisplayObject>>& children() const {
    compact();
    return children_;
  }
  // Removes the child and marks its subtree gone.
  void remove(DisplayObject* child);
  void remove(int index);

  // Bounds of the visible children in this group's coordinates.
  Rect localChildBounds() const;
  // What one child adds to its group's bounds, in the group's coordinates (before the
  // group's clip); nothing for a hidden child or an empty group.
  static std::optional<Rect> boundsInParent(const DisplayObject& child);
  float width() const override { return localChildBounds().width(); }
  float height() const override { return localChildBounds().height(); }
  void setWidth(float) override {}
  void setHeight(float) override {}

  // Clipping (scroll views, containers): children are drawn and hit only inside
  // this rectangle, given in the group's coordinates.
  void setClip(Rect localRect) {
    clip_ = localRect;
    clipsOrMasks_ = true;
  }
  const std::optional<Rect>& clip() const { return clip_; }
  // Image mask: the group shows only through the mask image's alpha. The mask is
  // centred on maskX, maskY and scaled by maskScaleX/Y, in the group's coordinates;
  // touches are limited to its box. A mask that does not load leaves the group unmasked.
  void setMask(const std::string& imagePath);
  const std::string& maskPath() const { return maskPath_; }
  float maskX = 0, maskY = 0, maskScaleX = 1, maskScaleY = 1;
  std::optional<Rect> maskRect() const;
  // Maps the mask image's own box (centred on 0, 0) into the group's coordinates.
  Affine maskMatrix() const { return Affine::local(maskX, maskY, 0, maskScaleX, maskScaleY); }
  Rect maskBox() const { return {-maskW_ / 2, -maskH_ / 2, maskW_ / 2, maskH_ / 2}; }
  // The rectangle (group coordinates) children are limited to: clip and mask combined.
  std::optional<Rect> effectiveClip() const;
  bool clipsOrMasks() const { return clipsOrMasks_; }

  // First object (depth first, insertion order) with this name, the group included.
  DisplayObject* findByName(std::string_view name);
  std::shared_ptr<DisplayObject> findSharedByName(std::string_view name);
  void findAllByName(std::string_view name, std::vector<DisplayObject*>& out);

  // Scroll-view hook: a touch that began on something inside this group and moves
  // farther than this distance (points) is taken over by this group. 0 switches off.
  float takeOverDistance = 0;

  // Touch gate: a group may hold back a touch from everything inside it. A refused
  // touch reaches nothing in the group and nothing below it (the group swallows it).
  // Asked on every phase that goes by hit test; focused touches are not asked.
  virtual bool admitsTouch(const TouchEvent&) { return true; }

 protected:
  void markGone() override;

 private:
  friend class DisplayObject;
  void detach(DisplayObject* child);  // without marking gone
  // Removal leaves an empty slot, so it costs the same in a group of any size; the
  // slots close up at the next look at the whole list (drawing, hit tests, indices).
  void compact() const;
  float maskW_ = 0, maskH_ = 0;
};

}  // namespace engine
