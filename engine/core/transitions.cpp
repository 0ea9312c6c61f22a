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
  auto it = std::make_unique<Item>();
  it->id = ++nextId_;
  it->target = target;
  it->raw = target.get();
  it->mode = mode;
  auto push = [&](Prop p, const std::optional<double>& v) {
    if (v) it->channels.push_back({p, *v});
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
    it->channels.push_back({*prop, p.value});
  }
  it->ease = easingByName(t.transition);
  if (!it->ease) {
    logLine("transition: unknown easing \"" + t.transition + "\", using linear");
    it->ease = easingByName("linear");
  }
  it->created = clock().millis();
  it->time = std::max(0, t.time);
  it->delay = std::max(0, t.delay);
  it->iterations = t.iterations == 0 ? 1 : t.iterations;
  it->reverse = t.reverse;
  it->tag = t.tag;
  it->onComplete = t.onComplete;
  if (mode == Mode::From) {
    // Jump now to the given values; animate back to the current ones.
    for (auto& c : it->channels) {
      double cur = 0;
      target->getProperty(c.prop, cur);
      c.end = cur;
      c.start = c.value;
      target->setProperty(c.prop, c.value);
    }
  }
  TransitionHandle h{it->id};
  byTarget_[it->raw].push_back(it.get());
  items_.push_back(std::move(it));
  return h;
}

Transitions::Item* Transitions::find(uint64_t id) const {
  auto at = std::lower_bound(items_.begin(), items_.end(), id, [](const auto& p, uint64_t v) { return p->id < v; });
  return at != items_.end() && (*at)->id == id ? at->get() : nullptr;
}

void Transitions::kill(Item& it) {
  if (it.dead) return;
  it.dead = true;
  auto b = byTarget_.find(it.raw);
  if (b == byTarget_.end()) return;
  auto& list = b->second;
  list.erase(std::find(list.begin(), list.end(), &it));
  if (list.empty()) byTarget_.erase(b);
}

void Transitions::clear() {
  if (updating_) {
    // From inside a completion: the update that runs it still walks the list.
    for (auto& it : items_) it->dead = true;
    byTarget_.clear();
    return;
  }
  items_.clear();
  byTarget_.clear();
}

// Relative transitions add their progress to whatever the value is now: a change
// made by anyone else since our last write moves our base along, so two of them on
// one property add up, and an undisturbed one lands exactly on start + delta.
void Transitions::addDelta(DisplayObject& target, Channel& c, double total) {
  double cur = 0;
  target.getProperty(c.prop, cur);
  if (cur != c.applied) c.start += cur - c.applied;
  target.setProperty(c.prop, c.start + total);
  double written = 0;
  target.getProperty(c.prop, written);
  c.applied = written;
}

void Transitions::update(int64_t now) {
  // onComplete may start, cancel or remove anything: the ones it starts wait for the
  // next frame, and nothing leaves the list before the walk is over.
  bool outer = !updating_;
  updating_ = true;
  const size_t n = items_.size();
  for (size_t i = 0; i < n && i < items_.size(); ++i) {
    Item& it = *items_[i];
    if (it.dead) continue;
    auto target = it.target.lock();
    if (!target || target->isGone()) {
      kill(it);
      continue;
    }
    if (it.pausedAt >= 0) continue;
    int64_t elapsed = now - it.created - it.pausedTotal - it.delay;
    if (elapsed < 0) continue;
    if (!it.started) {
      it.started = true;
      if (it.mode != Mode::From) {
        for (auto& c : it.channels) {
          double cur = 0;
          target->getProperty(c.prop, cur);
          c.start = cur;
          c.end = it.mode == Mode::By ? cur + c.value : c.value;
          c.applied = cur;
        }
      }
    }
    int64_t iter = it.time > 0 ? elapsed / it.time : (it.iterations < 0 ? 0 : it.iterations);
    if (it.time <= 0 && it.iterations < 0) iter = 0;
    bool finished = it.iterations >= 0 && iter >= it.iterations;
    if (finished) {
      // Land exactly on the last iteration's end value.
      bool backwards = it.reverse && it.iterations % 2 == 0;
      for (auto& c : it.channels) {
        if (it.mode == Mode::By) addDelta(*target, c, backwards ? 0 : c.value);
        else target->setProperty(c.prop, backwards ? c.start : c.end);
      }
      kill(it);
      if (it.onComplete) {
        auto fn = std::move(it.onComplete);
        fn(target.get());
      }
      continue;
    }
    double t = it.time > 0 ? double(elapsed - iter * it.time) / it.time : 1.0;
    bool backwards = it.reverse && (iter % 2 == 1);
    double e = it.ease(backwards ? 1.0 - t : t);
    for (auto& c : it.channels) {
      if (it.mode == Mode::By) addDelta(*target, c, c.value * e);
      else target->setProperty(c.prop, c.start + (c.end - c.start) * e);
    }
  }
  if (!outer) return;
  updating_ = false;
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& p) { return p->dead; }), items_.end());
}

template <class Fn>
void Transitions::eachOf(const DisplayObject* target, Fn fn) {
  auto b = byTarget_.find(target);
  if (b == byTarget_.end()) return;
  auto list = b->second;  // killing edits the original
  int64_t now = clock().millis();
  for (Item* it : list) fn(*it, now);
}

template <class Pred, class Fn>
void Transitions::each(Pred pred, Fn fn) {
  int64_t now = clock().millis();
  for (size_t i = 0; i < items_.size(); ++i) {
    Item& it = *items_[i];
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
  for (Item* it : b->second) it->dead = true;
  byTarget_.erase(b);
}
void Transitions::cancelTag(std::string_view tag) {
  each([&](Item& i) { return i.tag == tag; }, [this](Item& i, int64_t) { kill(i); });
}
void Transitions::cancelAll() {
  for (auto& it : items_) it->dead = true;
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

size_t Transitions::count() const {
  size_t n = 0;
  for (auto& it : items_)
    if (!it->dead) ++n;
  return n;
}

}  // namespace engine
