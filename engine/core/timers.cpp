/*
 * Runs callbacks once their due time has passed, from a list that update() walks. Starting a timer
 * appends an item, cancelling only marks it dead, and the end of update() erases the dead. Due
 * times come from clock(), so the time given to update() must be on that same clock.
 */
#include "engine/core/timers.h"

#include <algorithm>

#include "engine/services/clock.h"

namespace engine {

Timers& timers() {
  static Timers t;
  return t;
}

TimerHandle Timers::start(int delayMs, std::function<void(TimerEvent&)> fn, int iterations, std::string tag,
                          const std::shared_ptr<DisplayObject>& owner) {
  auto it = std::make_shared<Item>();
  // Ids only grow and items go in at the back, so the list stays sorted for the binary searches.
  // The first id is 1, which leaves 0 for an empty handle.
  it->id = ++nextId_;
  it->delay = std::max(0, delayMs);
  it->due = clock().millis() + it->delay;
  it->iterations = iterations == 0 ? 1 : iterations;
  it->tag = std::move(tag);
  it->fn = std::move(fn);
  if (owner) {
    // Tells a timer made without an owner from one whose owner has since been freed: the weak
    // pointer locks to null in both cases.
    it->hasOwner = true;
    it->owner = owner;
  }
  items_.push_back(it);
  return {it->id};
}

TimerHandle Timers::performWithDelay(int delayMs, std::function<void()> fn, int iterations, std::string tag) {
  return start(delayMs, [f = std::move(fn)](TimerEvent&) { f(); }, iterations, std::move(tag));
}

void Timers::delayedCall(int delayMs, std::function<void()> fn, std::function<bool()> guard) {
  auto it = std::make_shared<Item>();
  it->id = ++nextId_;
  it->delay = std::max(0, delayMs);
  it->due = clock().millis() + it->delay;
  it->iterations = 1;
  it->utility = true;
  it->fn = [f = std::move(fn)](TimerEvent&) { f(); };
  it->guard = std::move(guard);
  items_.push_back(it);
}

void Timers::update(int64_t now) {
  // Callbacks may start timers and so regrow items_; the copy keeps this walk valid, and new
  // timers wait for the next update.
  auto snapshot = items_;
  for (auto& sp : snapshot) {
    Item& it = *sp;
    if (it.dead || it.pausedLeft >= 0) continue;
    if (it.hasOwner) {
      auto o = it.owner.lock();
      if (!o || o->isGone()) {
        it.dead = true;
        continue;
      }
    }
    if (now < it.due) continue;
    ++it.fired;
    bool last = it.iterations > 0 && it.fired >= it.iterations;
    // The next due time counts from the old one, not from now, so late frames cause no drift. With
    // delay 100, due 1000 and now 1250, it fires once and is next due at 1100, catching up one
    // firing per update.
    if (last) it.dead = true;
    else it.due += std::max(1, it.delay);
    if (it.guard && !it.guard()) continue;
    TimerEvent ev{{it.id}, it.fired};
    auto fn = it.fn;  // the call may cancel this very timer
    fn(ev);
  }
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& p) { return p->dead; }), items_.end());
}

template <class Pred, class Fn>
void Timers::each(Pred pred, Fn fn) {
  int64_t now = clock().millis();
  for (auto& it : items_)
    if (!it->dead && !it->utility && pred(*it)) fn(*it, now);
}

namespace {
auto kill = [](auto& it, int64_t) { it.dead = true; };
auto hold = [](auto& it, int64_t now) {
  // Clamped to 0 because a negative value means not paused. Due 1500 and paused at 1200 leaves
  // 300; resumed at 5000, it is due at 5300.
  if (it.pausedLeft < 0) it.pausedLeft = std::max<int64_t>(0, it.due - now);
};
auto wake = [](auto& it, int64_t now) {
  if (it.pausedLeft >= 0) {
    it.due = now + it.pausedLeft;
    it.pausedLeft = -1;
  }
};
}  // namespace

Timers::Item* Timers::find(uint64_t id) const {
  auto at = std::lower_bound(items_.begin(), items_.end(), id, [](const auto& p, uint64_t v) { return p->id < v; });
  return at != items_.end() && (*at)->id == id && !(*at)->dead && !(*at)->utility ? at->get() : nullptr;
}

void Timers::cancel(TimerHandle h) {
  if (Item* it = find(h.id)) kill(*it, 0);
}
void Timers::cancelTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, kill); }
void Timers::cancelAll() { each([](Item&) { return true; }, kill); }
void Timers::pause(TimerHandle h) {
  if (Item* it = find(h.id)) hold(*it, clock().millis());
}
void Timers::pauseTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, hold); }
void Timers::pauseAll() { each([](Item&) { return true; }, hold); }
void Timers::resume(TimerHandle h) {
  if (Item* it = find(h.id)) wake(*it, clock().millis());
}
void Timers::resumeTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, wake); }
void Timers::resumeAll() { each([](Item&) { return true; }, wake); }

bool Timers::isActive(TimerHandle h) const {
  auto at = std::lower_bound(items_.begin(), items_.end(), h.id, [](const auto& p, uint64_t v) { return p->id < v; });
  return at != items_.end() && (*at)->id == h.id && !(*at)->dead;
}

size_t Timers::count() const {
  size_t n = 0;
  for (auto& it : items_)
    if (!it->dead && !it->utility) ++n;
  return n;
}

}  // namespace engine
