#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };
const char* phaseName(TouchPhase p);  // "began", "moved", "ended", "cancelled"

struct TouchEvent {
  TouchPhase phase;
  int id = 0;            // which finger; the mouse is 0
  float x = 0, y = 0;    // content points
  float xStart = 0, yStart = 0;
  DisplayObject* target = nullptr;  // the object whose listener runs
};

// Delivers touches into the display tree: topmost hit first, then the objects
// below, until an object's listener consumes it. A focused touch goes only to
// its focus object.
class Touches {
 public:
  static constexpr int kAllTouches = -1;

  void setRoot(Group* root) { root_ = root; }
  // Content coordinates. Returns true when some listener consumed the touch.
  bool dispatch(int id, TouchPhase phase, float x, float y);

  // Captures a touch (or every touch) for one object; nullptr releases.
  void setFocus(DisplayObject* obj, int touchId = kAllTouches);
  DisplayObject* focus(int touchId) const;
  // Scroll-view hook, explicit form: give the touch to `owner` now; the object
  // that had it gets "cancelled", the owner gets "began" at the touch's start.
  void handOver(int touchId, DisplayObject* owner);

  // Topmost-first list of every object under the point (groups after their children).
  std::vector<std::shared_ptr<DisplayObject>> hitTest(float x, float y) const;
  void clear();

  // Covers (windows): once one stops being shown (removed, hidden, hung out of the
  // tree), the box it took stays shut: no touch that began while it was shown, and none
  // that begins within holdMs after, reaches anything there. A quick second tap meant
  // for the window must not press what it uncovered.
  void watchCover(Group* cover, int holdMs);
  // A cover still shown shuts its box as it goes.
  void forgetCover(const Group* cover);
  // Shuts a box (content points) by hand, from now.
  void shut(Rect area, int holdMs);
  // Notices covers that stopped being shown: every frame and after every delivery.
  void checkCovers();

 private:
  struct Track {
    float xStart = 0, yStart = 0;
    std::weak_ptr<DisplayObject> focus;
    bool explicitFocus = false;
    bool tookOver = false;
    std::weak_ptr<Group> takeOver;  // innermost group with takeOverDistance on the began path
    std::vector<std::weak_ptr<DisplayObject>> gotBegan;
    bool shut = false;        // reaches nothing any more
    bool cancelDue = false;   // shut after it began: who heard it learns it is gone
  };
  struct Cover {
    Group* group = nullptr;
    int holdMs = 0;
    bool shown = false;
    Rect area;               // what it took while shown this time
    int64_t areaAt = 0;
  };
  struct Ward {
    Rect area;
    int64_t until = 0;
  };
  bool deliver(DisplayObject* obj, TouchEvent& ev);
  bool isShown(const Group* g) const;
  bool shutAt(float x, float y, int64_t now);
  void cancelReceivers(int id, Track& t, float x, float y);
  bool deliverFocused(Track& t, DisplayObject* obj, TouchEvent& ev);
  Group* root_ = nullptr;
  std::map<int, Track> tracks_;
  std::weak_ptr<DisplayObject> globalFocus_;
  int dispatching_ = kAllTouches;
  std::vector<Cover> covers_;
  std::vector<Ward> wards_;
};

Touches& touches();

// A listener for taps that act for an owner: runs fn(owner) (a callable taking Owner&, or
// a method of Owner) when a touch ends while the owner is neither removed nor freed (it
// is held weakly), and consumes every phase of the touch.
template <class Owner, class Fn>
TouchListener tapListener(Owner* owner, Fn fn) {
  return [owner = handleOf(owner), fn = std::move(fn)](TouchEvent& e) {
    if (e.phase == TouchPhase::Ended)
      if (auto o = owner.lock()) std::invoke(fn, *o);
    return true;
  };
}

}  // namespace engine
