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
  // To and from run a -> b; by adds b (the delta) to a, the value it found at its start.
  struct Channel {
    Prop prop;
    float applied = 0;  // by: the value we wrote last (every property is a float)
    double a = 0, b = 0;
  };
  // Most transitions move one to three properties: those live inside the item.
  static constexpr int kInline = 3;
  struct Item {
    uint64_t id;
    // What every frame reads comes first.
    bool dead = false;
    bool started = false;
    bool reverse;
    Mode mode;
    uint8_t inlineCount = 0;
    bool sizes = false;  // moves width or height, whose setters may run anyone's code
    int time, delay, iterations;
    int64_t created;
    int64_t pausedAt = -1;
    int64_t pausedTotal = 0;
    std::weak_ptr<DisplayObject> target;  // says whether raw still lives
    DisplayObject* raw;
    EasingFn ease;
    Channel inline_[kInline];
    std::vector<Channel> more;
    std::string tag;
    std::function<void(DisplayObject*)> onComplete;
    void push(const Channel& c) {
      sizes = sizes || c.prop == Prop::Width || c.prop == Prop::Height;
      if (inlineCount < kInline) inline_[inlineCount++] = c;
      else more.push_back(c);
    }
    template <class Fn>
    void eachChannel(Fn fn) {
      for (int i = 0; i < inlineCount; ++i) fn(inline_[i]);
      for (auto& c : more) fn(c);
    }
  };
  static std::shared_ptr<DisplayObject> share(DisplayObject* o);
  static void addDelta(DisplayObject& target, Channel& c, double total);
  TransitionHandle add(const std::shared_ptr<DisplayObject>& target, const Tween& t, Mode mode);
  // Valid until the next add outside an update or the end of an update.
  Item* find(uint64_t id);
  const Item* find(uint64_t id) const;
  void markDead(Item& it);
  // Marks it dead and drops it from its target's list; the list of all lets go of it
  // at the end of an update.
  void kill(Item& it);
  template <class Fn>
  void eachOf(const DisplayObject* target, Fn fn);
  template <class Pred, class Fn>
  void each(Pred pred, Fn fn);
  // Kept by value in the order they were made (which is the order of their ids), so a
  // frame walks them through memory in one sweep. The ones made while an update runs
  // wait in adding_ (the walk holds references into items_) and join at its end.
  std::vector<Item> items_;
  std::vector<Item> adding_;
  size_t dead_ = 0;  // dead ones still in items_ or adding_
  // Ids of the live transitions per target, so cancelling an object's costs the same
  // however many run.
  std::unordered_map<const DisplayObject*, std::vector<uint64_t>> byTarget_;
  uint64_t nextId_ = 0;
  bool updating_ = false;
};

Transitions& transitions();

}  // namespace engine
