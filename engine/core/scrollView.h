#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/core/group.h"

namespace engine {

struct TouchEvent;

struct ScrollViewOptions {
  float left = 0, top = 0;  // the frame's top-left corner in the parent
  float width = 0, height = 0;
  bool horizontalScrollDisabled = false;
  bool verticalScrollDisabled = false;
  bool hideScrollBar = false;
  std::optional<Color> backgroundColor{};  // none: the list shows what lies behind it
  float topPadding = 0, bottomPadding = 0;
  // The scrolled area; 0 takes the right or bottom edge of what the content holds.
  float scrollWidth = 0, scrollHeight = 0;
  bool isBounceEnabled = true;  // an elastic edge; off, the content stops at its limits
  float friction = 0.972f;      // momentum kept per 1/60 s
  // A touch that began on an item and strays farther than this is taken over by the
  // list by itself; 0 leaves that to the items (handOverIfMoved).
  float takeOverDistance = 0;
};

struct ScrollToOptions {
  std::optional<float> x{}, y{};  // content position; unset keeps the current one
  double time = 400;              // ms; 0 jumps
  std::function<void()> onComplete{};
};

// A clipped frame whose content moves under the finger, with momentum and an elastic
// edge. The frame's origin is its top-left corner. Children inserted into the view (by
// insert or by a factory given the view as parent) go into its content; the view's own
// children are its parts (background, content, scroll bar), so count and walk the items
// through content().
//
// Positions are those of the content's origin in the frame: (0, topPadding) at the top;
// scrolling down makes y negative, down to the bottom limit where the content's bottom
// edge plus bottomPadding meets the frame's bottom. Everything is in the view's own
// points, so it works in a scaled parent and under letterboxing alike.
class ScrollView : public Group {
 public:
  static std::shared_ptr<ScrollView> create(Group* parent, ScrollViewOptions options);

  Group* content() const { return content_.get(); }
  void insert(const std::shared_ptr<DisplayObject>& child) override;
  void insert(int index, const std::shared_ptr<DisplayObject>& child) override;

  float viewWidth() const { return w_; }
  float viewHeight() const { return h_; }
  // Resizes the frame; the content is brought back within the new limits at once.
  void setSize(float w, float h);
  void setPadding(float top, float bottom);

  Point contentPosition() const;
  // "top", "bottom", "left" or "right", eased over time ms.
  void scrollTo(std::string_view where, double time = 400);
  void scrollToPosition(const ScrollToOptions& to);
  void scrollToPosition(float x, float y, double time = 400);
  // The limits of the content position (min: scrolled to the end, max: the start).
  Rect limits() const;
  bool isMoving() const;

  // For an item's touch listener: hands the touch to this list now.
  void takeFocus(const TouchEvent& e);
  // Hands the touch over when it has moved more than distance points from where it
  // began, horizontally or vertically. True when it did.
  bool handOverIfMoved(const TouchEvent& e, float distance = 12);

  // The parts of the frame, for looks and tests.
  DisplayObject* background() const { return bg_.get(); }
  DisplayObject* scrollBar() const { return bar_.get(); }

 private:
  bool isPart(const DisplayObject* o) const;
  bool onTouch(TouchEvent& e);
  void onFrame(int64_t now, double dt);
  void setPosition(float x, float y);
  void layoutFrame();
  void updateBar();
  void updateBarFor(const DisplayObject& inserted);
  void placeBar(float contentBottom);
  void startReturn();
  float contentW() const;
  float contentH() const;
  float contentHFor(float contentBottom) const;
  float yMinFor(float contentH) const;
  Point clampToLimits(Point p) const;

  ScrollViewOptions opt_;
  float w_ = 0, h_ = 0;
  std::shared_ptr<DisplayObject> bg_, bar_;
  std::shared_ptr<Group> content_;
  std::optional<float> measuredBottom_;  // of the content, at the bar's last full update
  uint64_t frameListener_ = 0;
  int64_t lastFrame_ = 0;

  // Dragging.
  bool dragging_ = false;
  int touchId_ = 0;
  Point touchStart_, contentStart_;
  Point lastPos_;
  int64_t lastMoveAt_ = 0;
  Point velocity_;  // points per ms

  // Easing to a target.
  struct Tween {
    Point from, to;
    int64_t start = 0;
    double time = 0;
    std::function<void()> onComplete;
  };
  std::optional<Tween> tween_;
  bool momentum_ = false;
};

}  // namespace engine
