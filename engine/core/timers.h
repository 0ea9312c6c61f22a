#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/displayObject.h"

namespace engine {

struct TimerHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

struct TimerEvent {
  TimerHandle source;
  int count;  // 1 on the first firing
};

// Engine timers: one-shot or repeating, fired from the frame (at most once per
// frame each). Times in ms on the engine clock.
class Timers {
 public:
  // iterations: 1 one-shot, n times, or -1 forever. An owner, when given, is held
  // weakly: once it is removed the timer never fires again.
  TimerHandle start(int delayMs, std::function<void(TimerEvent&)> fn, int iterations = 1, std::string tag = {},
                    const std::shared_ptr<DisplayObject>& owner = nullptr);
  TimerHandle performWithDelay(int delayMs, std::function<void()> fn, int iterations = 1, std::string tag = {});

  void cancel(TimerHandle h);
  void cancelTag(std::string_view tag);
  void cancelAll();
  void pause(TimerHandle h);
  void pauseTag(std::string_view tag);
  void pauseAll();
  void resume(TimerHandle h);
  void resumeTag(std::string_view tag);
  void resumeAll();
  bool isActive(TimerHandle h) const;
  size_t count() const;

  // The utility layer's one-shot delayed call: no handle, never cancelled by any of
  // the calls above. `guard` is asked when it comes due; false skips the call.
  void delayedCall(int delayMs, std::function<void()> fn, std::function<bool()> guard = {});

  void update(int64_t nowMs);
  void clear() { items_.clear(); }

 private:
  struct Item {
    uint64_t id;
    int64_t due;
    int delay;
    int iterations;
    int fired = 0;
    int64_t pausedLeft = -1;  // ms remaining while paused
    bool dead = false;
    bool utility = false;
    bool hasOwner = false;
    std::weak_ptr<DisplayObject> owner;
    std::string tag;
    std::function<void(TimerEvent&)> fn;
    std::function<bool()> guard;
  };
  template <class Pred, class Fn>
  void each(Pred pred, Fn fn);
  Item* find(uint64_t id) const;  // the list is in id order, which is the order of making
  std::vector<std::shared_ptr<Item>> items_;
  uint64_t nextId_ = 0;
};

Timers& timers();

}  // namespace engine
