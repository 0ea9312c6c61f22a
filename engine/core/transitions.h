#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/easing.h"

namespace engine {

struct TweenProp {
  std::string name;  // any numeric property DisplayObject::setProperty knows
  double value;
};

// Parameters of a transition; times in ms.
struct Tween {
  std::optional<double> x{}, y{}, xScale{}, yScale{}, rotation{}, alpha{}, width{}, height{};
  std::vector<TweenProp> props{};
  int time = 500;
  int delay = 0;
  std::string transition = "linear";  // easing name
  int iterations = 1;                 // -1 runs forever
  bool reverse = false;               // back and forth: every second iteration runs backwards
  std::function<void(DisplayObject*)> onComplete{};
  std::string tag{};
};

struct TransitionHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

// Owns every running transition; targets are held weakly, so a removed object's
// transitions end silently (no onComplete).
class Transitions {
 public:
  TransitionHandle to(const std::shared_ptr<DisplayObject>& target, const Tween& t);
  TransitionHandle from(const std::shared_ptr<DisplayObject>& target, const Tween& t);
  // Each value is added to the property's value at the moment the transition starts.
  TransitionHandle by(const std::shared_ptr<DisplayObject>& target, const Tween& t);
  TransitionHandle to(DisplayObject* target, const Tween& t) { return to(share(target), t); }
  TransitionHandle from(DisplayObject* target, const Tween& t) { return from(share(target), t); }
  TransitionHandle by(DisplayObject* target, const Tween& t) { return by(share(target), t); }

  void cancel(TransitionHandle h);
  void cancel(const DisplayObject* target);
  void cancelTag(std::string_view tag);
  void cancelAll();
  void pause(TransitionHandle h);
  void pause(const DisplayObject* target);
  void pauseTag(std::string_view tag);
  void pauseAll();
  void resume(TransitionHandle h);
  void resume(const DisplayObject* target);
  void resumeTag(std::string_view tag);
  void resumeAll();

  bool isRunning(TransitionHandle h) const;
  size_t count() const;  // live transitions

  // Advances every transition to the time `nowMs` (engine clock).
  void update(int64_t nowMs);
  void clear();

 private:
  enum class Mode { To, From, By };
  using Prop = DisplayObject::Prop;
  struct Channel {
    Prop prop;
    double value;                          // as given: target, origin or delta
    double start = 0, end = 0;
    double applied = 0;                    // by: the value we wrote last
  };
  struct Item {
    uint64_t id;
    std::weak_ptr<DisplayObject> target;
    const DisplayObject* raw;
    Mode mode;
    std::vector<Channel> channels;
    EasingFn ease;
    int64_t created;
    int64_t pausedAt = -1;
    int64_t pausedTotal = 0;
    int time, delay, iterations;
    bool reverse;
    bool started = false;
    bool dead = false;
    std::string tag;
    std::function<void(DisplayObject*)> onComplete;
  };
  static std::shared_ptr<DisplayObject> share(DisplayObject* o);
  static void addDelta(DisplayObject& target, Channel& c, double total);
  TransitionHandle add(const std::shared_ptr<DisplayObject>& target, const Tween& t, Mode mode);
  Item* find(uint64_t id) const;
  // Marks it dead and drops it from its target's list; the list of all lets go of it
  // at the end of the next update.
  void kill(Item& it);
  template <class Fn>
  void eachOf(const DisplayObject* target, Fn fn);
  template <class Pred, class Fn>
  void each(Pred pred, Fn fn);
  std::vector<std::unique_ptr<Item>> items_;  // by id, which is the order they were made in
  // Live transitions per target, so cancelling an object's costs the same however many run.
  std::unordered_map<const DisplayObject*, std::vector<Item*>> byTarget_;
  uint64_t nextId_ = 0;
  bool updating_ = false;
};

Transitions& transitions();

}  // namespace engine
