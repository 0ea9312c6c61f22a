#include "engine/core/transitions.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/services/clock.h"

namespace engine {

Transitions& transitions() {
  static Transitions t;
  return t;
}

std::shared_ptr<DisplayObject> Transitions::share(DisplayObject* o) {
  if (!o) return nullptr;
  return o->weak_from_this().lock();
}

TransitionHandle Transitions::to(const std::shared_ptr<DisplayObject>& target, const Tween& t) {
  return add(target, t, Mode::To);
}
TransitionHandle Transitions::from(const std::shared_ptr<DisplayObject>& target, const Tween& t) {
  return add(target, t, Mode::From);
}
TransitionHandle Transitions::by(const std::shared_ptr<DisplayObject>& target, const Tween& t) {
  return add(target, t, Mode::By);
}

TransitionHandle Transitions::add(const std::shared_ptr<DisplayObject>& target, const Tween& t, Mode mode) {
  if (!target || target->isGone()) return {};
  Item it;
  it.id = ++nextId_;
  it.target = target;
  it.raw = target.get();
  it.mode = mode;
  auto push = [&](Prop p, const std::optional<double>& v) {
    if (v) it.push({.prop = p, .b = *v});
  };
  push(Prop::X, t.x);
  push(Prop::Y, t.y);
  push(Prop::XScale, t.xScale);
  push(Prop::YScale, t.yScale);
  push(Prop::Rotation, t.rotation);
  push(Prop::Alpha, t.alpha);
  push(Prop::Width, t.width);
  push(Prop::Height, t.height);
  for (auto& p : t.props) {
    auto prop = DisplayObject::propertyByName(p.name);
    double probe;
    if (!prop || !target->getProperty(*prop, probe)) {
      logLine("transition: unknown property " + p.name);
      continue;
    }
    it.push({.prop = *prop, .b = p.value});
  }
  it.ease = easingByName(t.transition);
  if (!it.ease) {
    logLine("transition: unknown easing \"" + t.transition + "\", using linear");
    it.ease = easingByName("linear");
  }
  it.created = clock().millis();
  it.time = std::max(0, t.time);
  it.delay = std::max(0, t.delay);
  it.iterations = t.iterations == 0 ? 1 : t.iterations;
  it.reverse = t.reverse;
  it.tag = t.tag;
  it.onComplete = t.onComplete;
  if (mode == Mode::From) {
    // Jump now to the given values; animate back to the current ones.
    it.started = true;
    it.eachChannel([&](Channel& c) {
      double cur = 0;
      target->getProperty(c.prop, cur);
      c.a = c.b;
      c.b = cur;
      target->setProperty(c.prop, c.a);
    });
  }
  TransitionHandle h{it.id};
  byTarget_[it.raw].push_back(it.id);
  (updating_ ? adding_ : items_).push_back(std::move(it));
  return h;
}

namespace {
template <class V>
auto findIn(V& items, uint64_t id) -> decltype(&items[0]) {
  auto at = std::lower_bound(items.begin(), items.end(), id, [](const auto& p, uint64_t v) { return p.id < v; });
  return at != items.end() && at->id == id ? &*at : nullptr;
}
}  // namespace

Transitions::Item* Transitions::find(uint64_t id) {
  if (Item* it = findIn(items_, id)) return it;
  return findIn(adding_, id);
}

const Transitions::Item* Transitions::find(uint64_t id) const {
  if (const Item* it = findIn(items_, id)) return it;
  return findIn(adding_, id);
}

void Transitions::markDead(Item& it) {
  if (it.dead) return;
  it.dead = true;
  ++dead_;
}

void Transitions::kill(Item& it) {
  if (it.dead) return;
  markDead(it);
  auto b = byTarget_.find(it.raw);
  if (b == byTarget_.end()) return;
  auto& list = b->second;
  if (auto at = std::find(list.begin(), list.end(), it.id); at != list.end()) list.erase(at);
  if (list.empty()) byTarget_.erase(b);
}

void Transitions::clear() {
  if (updating_) {
    // From inside a completion: the update that runs it still walks the list.
    cancelAll();
    return;
  }
  items_.clear();
  adding_.clear();
  byTarget_.clear();
  dead_ = 0;
}

// Relative transitions add their progress to whatever the value is now: a change
// made by anyone else since our last write moves our base along, so two of them on
// one property add up, and an undisturbed one lands exactly on start + delta.
void Transitions::addDelta(DisplayObject& target, Channel& c, double total) {
  double cur = 0;
  target.getProperty(c.prop, cur);
  if (cur != c.applied) c.a += cur - c.applied;
  target.setProperty(c.prop, c.a + total);
  double written = 0;
  target.getProperty(c.prop, written);
  c.applied = float(written);
}

void Transitions::update(int64_t now) {
  // onComplete may start, cancel or remove anything: the ones it starts wait in adding_
  // for the next frame, and nothing leaves the list before the walk is over.
  bool outer = !updating_;
  updating_ = true;
  const size_t n = items_.size();
  for (size_t i = 0; i < n; ++i) {
    // Targets lie anywhere in memory: ask for one some items ahead (its control block
    // and the fields we write) while this one runs.
    if (i + 8 < n) {
      const char* ahead = reinterpret_cast<const char*>(items_[i + 8].raw);
      __builtin_prefetch(ahead - 16);
      __builtin_prefetch(ahead + 48);
    }
    Item& it = items_[i];
    if (it.dead) continue;
    // Plain property writes free nothing and the completion holds the target itself,
    // so a look at the weak count does without taking a reference every frame.
    if (it.target.expired() || it.raw->isGone()) {
      kill(it);
      continue;
    }
    DisplayObject* target = it.raw;
    std::shared_ptr<DisplayObject> keep;
    if (it.sizes) keep = it.target.lock();
    if (it.pausedAt >= 0) continue;
    int64_t elapsed = now - it.created - it.pausedTotal - it.delay;
    if (elapsed < 0) continue;
    if (!it.started) {
      it.started = true;  // from started when it was made
      it.eachChannel([&](Channel& c) {
        double cur = 0;
        target->getProperty(c.prop, cur);
        c.a = cur;
        c.applied = float(cur);
      });
    }
    int64_t iter = it.time > 0 ? elapsed / it.time : (it.iterations < 0 ? 0 : it.iterations);
    if (it.time <= 0 && it.iterations < 0) iter = 0;
    bool finished = it.iterations >= 0 && iter >= it.iterations;
    if (finished) {
      // Land exactly on the last iteration's end value.
      bool backwards = it.reverse && it.iterations % 2 == 0;
      it.eachChannel([&](Channel& c) {
        if (it.mode == Mode::By) addDelta(*target, c, backwards ? 0 : c.b);
        else target->setProperty(c.prop, backwards ? c.a : c.b);
      });
      auto fn = std::move(it.onComplete);
      kill(it);
      if (fn) {
        if (!keep) keep = it.target.lock();  // the completion may remove it
        fn(target);
      }
      continue;
    }
    double t = it.time > 0 ? double(elapsed - iter * it.time) / it.time : 1.0;
    bool backwards = it.reverse && (iter % 2 == 1);
    double e = it.ease(backwards ? 1.0 - t : t);
    it.eachChannel([&](Channel& c) {
      if (it.mode == Mode::By) addDelta(*target, c, c.b * e);
      else target->setProperty(c.prop, c.a + (c.b - c.a) * e);
    });
  }
  if (!outer) return;
  // The dead are let go of in batches, so the moving costs little per frame. Their
  // completions' destructors may start or cancel transitions: they run once the list
  // is whole again, and what they start still goes to adding_.
  std::vector<std::function<void(DisplayObject*)>> letGo;
  if (dead_ > 0 && 4 * dead_ >= items_.size() + adding_.size()) {
    for (auto& it : items_)
      if (it.dead && it.onComplete) letGo.push_back(std::move(it.onComplete));
    auto from = std::remove_if(items_.begin(), items_.end(), [](const Item& i) { return i.dead; });
    dead_ -= size_t(items_.end() - from);
    items_.erase(from, items_.end());
  }
  letGo.clear();
  if (!adding_.empty()) {
    // Moving items runs no one's code, so adding_ can stay and keep its room: growing it
    // anew every frame asked the allocator for big blocks, which made it tidy up all
    // its small free ones each time.
    items_.insert(items_.end(), std::make_move_iterator(adding_.begin()), std::make_move_iterator(adding_.end()));
    adding_.clear();
  }
  updating_ = false;
}

template <class Fn>
void Transitions::eachOf(const DisplayObject* target, Fn fn) {
  auto b = byTarget_.find(target);
  if (b == byTarget_.end()) return;
  auto ids = b->second;  // killing edits the original
  int64_t now = clock().millis();
  for (uint64_t id : ids)
    if (Item* it = find(id)) fn(*it, now);
}

template <class Pred, class Fn>
void Transitions::each(Pred pred, Fn fn) {
  int64_t now = clock().millis();
  for (auto* list : {&items_, &adding_})
    for (size_t i = 0; i < list->size(); ++i) {
      Item& it = (*list)[i];
      if (!it.dead && pred(it)) fn(it, now);
    }
}

namespace {
template <class Item>
void pauseItem(Item& it, int64_t now) {
  if (it.pausedAt < 0) it.pausedAt = now;
}
template <class Item>
void resumeItem(Item& it, int64_t now) {
  if (it.pausedAt >= 0) {
    it.pausedTotal += now - it.pausedAt;
    it.pausedAt = -1;
  }
}
}  // namespace

void Transitions::cancel(TransitionHandle h) {
  if (Item* it = find(h.id)) kill(*it);
}
void Transitions::cancel(const DisplayObject* t) {
  auto b = byTarget_.find(t);
  if (b == byTarget_.end()) return;
  for (uint64_t id : b->second)
    if (Item* it = find(id)) markDead(*it);
  byTarget_.erase(b);
}
void Transitions::cancelTag(std::string_view tag) {
  each([&](Item& i) { return i.tag == tag; }, [this](Item& i, int64_t) { kill(i); });
}
void Transitions::cancelAll() {
  for (auto* list : {&items_, &adding_})
    for (auto& it : *list) markDead(it);
  byTarget_.clear();
}
void Transitions::pause(TransitionHandle h) {
  if (Item* it = find(h.id); it && !it->dead) pauseItem(*it, clock().millis());
}
void Transitions::pause(const DisplayObject* t) { eachOf(t, pauseItem<Item>); }
void Transitions::pauseTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, pauseItem<Item>); }
void Transitions::pauseAll() { each([](Item&) { return true; }, pauseItem<Item>); }
void Transitions::resume(TransitionHandle h) {
  if (Item* it = find(h.id); it && !it->dead) resumeItem(*it, clock().millis());
}
void Transitions::resume(const DisplayObject* t) { eachOf(t, resumeItem<Item>); }
void Transitions::resumeTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, resumeItem<Item>); }
void Transitions::resumeAll() { each([](Item&) { return true; }, resumeItem<Item>); }

bool Transitions::isRunning(TransitionHandle h) const {
  const Item* it = find(h.id);
  if (!it || it->dead) return false;
  auto t = it->target.lock();
  return t && !t->isGone();
}

size_t Transitions::count() const { return items_.size() + adding_.size() - dead_; }

}  // namespace engine
