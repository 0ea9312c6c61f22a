#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/geometry.h"

namespace engine {

class Group;
struct TouchEvent;

enum class Kind : uint8_t { Group, Rect, RoundedRect, Circle, Polygon, Image, Text };

// Fill effects switched on and off per object; "desaturate" keeps the lightness,
// grayscale uses luma weights.
enum class FillEffect : uint8_t { None, Desaturate, Grayscale };

// How an image lands on what is below it: normal alpha blending, or added (glows).
enum class BlendMode : uint8_t { Normal, Add };

// Linear gradient across the object's box. angle: direction of travel from `from`
// to `to` in degrees, 0 left to right, 90 top to bottom (clockwise, like rotation).
struct Gradient {
  Color from;
  Color to;
  float angle = 90;
};

// A touch listener returns true to consume the touch: objects below then do not get it.
using TouchListener = std::function<bool(TouchEvent&)>;
using ListenerId = uint64_t;

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  // What drawing reads of every object comes first and packed tight, so a walk over a
  // big tree touches as few cache lines per object as it can.
 protected:
  Kind kind_;
  bool gone_ = false;

 public:
  bool isVisible = true;
  // Objects at alpha 0 take touches only when this is set; invisible ones never do.
  bool isHitTestable = false;
  FillEffect effect = FillEffect::None;
  BlendMode blendMode = BlendMode::Normal;

 protected:
  bool clipsOrMasks_ = false;  // a group with a clip or a mask: drawing looks no further when unset

 public:
  float x = 0, y = 0;
  float xScale = 1, yScale = 1;  // negative mirrors
  float rotation = 0;            // degrees, clockwise
  float alpha = 1;
  float anchorX = 0.5f, anchorY = 0.5f;  // ignored by groups

 protected:
  float w_ = 0, h_ = 0;

 public:
  Color fill;
  // Only this part of the image, in its pixels (a glyph of a font page); unset: all of it.
  std::optional<Rect> imageRegion;

 protected:
  std::string path_;
  mutable float trigFor_ = 0, sin_ = 0, cos_ = 1;  // rotated objects only
  Group* parent_ = nullptr;
  mutable int slot_ = -1;  // where this object sits in its parent's list

 private:
  struct Extras;
  mutable std::unique_ptr<Extras> extras_;  // near the front: freeing an object reads it

 public:
  explicit DisplayObject(Kind kind) : kind_(kind) {}
  virtual ~DisplayObject() = default;
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  Kind kind() const { return kind_; }
  bool isGroup() const { return kind_ == Kind::Group; }

  // Game code names objects so tests and scripts can find them.
  std::string name;

  // Fill: colour (a tint on images) or gradient; stroke around shapes.
  void setFillColor(float r, float g, float b, float a = 1) { fill = {r, g, b, a}; gradient.reset(); }
  void setFillGradient(Color from, Color to, float angle = 90) { gradient = Gradient{from, to, angle}; }
  void setStrokeColor(float r, float g, float b, float a = 1) { stroke = {r, g, b, a}; }
  std::optional<Gradient> gradient;
  float strokeWidth = 0;
  Color stroke{1, 1, 1, 1};

  // Size in local points before scaling; a group's comes from its children.
  virtual float width() const { return w_; }
  virtual float height() const { return h_; }
  virtual void setWidth(float w) { w_ = w; }
  virtual void setHeight(float h) { h_ = h; }
  float radius() const { return radius_; }
  void setRadius(float r);
  const std::vector<Point>& vertices() const;
  void setVertices(std::vector<Point> v);
  const std::string& imagePath() const { return path_; }
  void setImage(const std::string& path, float w, float h) { path_ = path; w_ = w; h_ = h; }
  // The box of a non-group object in its own coordinates (anchor applied).
  Rect localBox() const;
  // Affine map from this object's coordinates to content coordinates.
  Affine localMatrix() const {
    if (rotation == 0) return {xScale, 0, 0, yScale, x, y};
    if (rotation != trigFor_) {  // angles change far less often than they are read
      float r = rotation * 3.14159265358979f / 180.0f;
      cos_ = std::cos(r);
      sin_ = std::sin(r);
      trigFor_ = rotation;
    }
    return {cos_ * xScale, sin_ * xScale, -sin_ * yScale, cos_ * yScale, x, y};
  }
  Affine contentMatrix() const;
  Rect contentBounds() const;
  Point localToContent(float lx, float ly) const;
  Point contentToLocal(float cx, float cy) const;

  // Numeric properties by name, for transitions: x, y, xScale, yScale, rotation,
  // alpha, width, height, anchorX, anchorY, strokeWidth, radius (and a group's maskX, maskY).
  bool getProperty(std::string_view prop, double& out) const;
  bool setProperty(std::string_view prop, double value);
  // The same by number, for whoever writes a property every frame.
  enum class Prop : uint8_t { X, Y, XScale, YScale, Rotation, Alpha, Width, Height, AnchorX, AnchorY, StrokeWidth,
                              Radius, MaskX, MaskY };
  static std::optional<Prop> propertyByName(std::string_view prop);
  bool getProperty(Prop prop, double& out) const;
  bool setProperty(Prop prop, double value);

  Group* parent() const { return parent_; }
  // Detaches from the parent and marks the whole subtree gone.
  void removeSelf();
  bool isGone() const { return gone_; }
  // True while this object hangs (through its parents) below `root`.
  bool isInside(const DisplayObject* root) const;
  void toFront();
  void toBack();

  ListenerId addTouchListener(TouchListener fn);
  void removeAllTouchListeners();
  bool hasTouchListeners() const { return extras_ && !extras_->touch.empty(); }
  // Called once when the object is removed (children first).
  void addFinalizeListener(std::function<void()> fn) { extras().finalize.push_back(std::move(fn)); }

  struct ListenerEntry {
    ListenerId id;
    TouchListener fn;
    bool active = true;
  };
  const std::vector<std::shared_ptr<ListenerEntry>>& touchListeners() const;

  // The renderer keeps a shape's outline here between frames; any change of size,
  // anchor, radius or vertices makes it stale.
  struct OutlineCache {
    float w = -1, h = -1, ax = -1, ay = -1, r = -1;
    uint32_t version = 0;
    std::vector<Point> points;
  };
  OutlineCache& outlineCache() const { return extras().outline; }
  uint32_t geometryVersion() const { return geometryVersion_; }

 protected:
  friend class Group;
  virtual void markGone();

  float radius_ = 0;
  uint32_t geometryVersion_ = 1;

 private:
  // What few objects need (vertices, an outline, listeners) lives apart and is made on
  // first use, so the many that never need it stay small: a busy battle makes and drops
  // hundreds of objects, and every line of each costs when it is cold.
  struct Extras {
    std::vector<Point> vertices;
    OutlineCache outline;
    std::vector<std::shared_ptr<ListenerEntry>> touch;
    std::vector<std::function<void()>> finalize;
  };
  Extras& extras() const {
    if (!extras_) extras_ = std::make_unique<Extras>();
    return *extras_;
  }
};

// A weak reference that reads as empty once the object is removed or freed.
template <class T>
class Handle {
 public:
  Handle() = default;
  // Implicit on purpose: a field takes any object of its kind or a derived one.
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const std::shared_ptr<U>& p) : p_(p) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Handle(const Handle<U>& h) : p_(h.lock()) {}  // NOLINT
  T* get() const {
    auto s = p_.lock();
    return (s && !s->isGone()) ? s.get() : nullptr;
  }
  std::shared_ptr<T> lock() const {
    auto s = p_.lock();
    return (s && !s->isGone()) ? s : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  void reset() { p_.reset(); }

 private:
  std::weak_ptr<T> p_;
};

// An object's own pointer as its real type, from inside its methods (`sharedOf(this)`,
// `handleOf(this)`): for listeners, timers and transitions that outlive the call. The
// object must already be held by a shared_ptr (it is once `create` made it); nullptr
// gives an empty pointer.
template <class T>
std::shared_ptr<T> sharedOf(T* self) {
  return self ? std::static_pointer_cast<T>(self->shared_from_this()) : nullptr;
}
template <class T>
Handle<T> handleOf(T* self) {
  return Handle<T>(sharedOf(self));
}

}  // namespace engine
