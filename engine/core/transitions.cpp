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
  auto it = std::make_shared<Item>();
  it->id = ++nextId_;
  it->target = target;
  it->raw = target.get();
  it->mode = mode;
  auto push = [&](const char* n, const std::optional<double>& v) {
    if (v) it->params.push_back({n, *v});
  };
  push("x", t.x);
  push("y", t.y);
  push("xScale", t.xScale);
  push("yScale", t.yScale);
  push("rotation", t.rotation);
  push("alpha", t.alpha);
  push("width", t.width);
  push("height", t.height);
  for (auto& p : t.props) {
    double probe;
    if (!target->getProperty(p.name, probe)) {
      logLine("transition: unknown property " + p.name);
      continue;
    }
    it->params.push_back(p);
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
    for (auto& p : it->params) {
      double cur = 0;
      target->getProperty(p.name, cur);
      it->end.push_back(cur);
      it->start.push_back(p.value);
      target->setProperty(p.name, p.value);
    }
  }
  items_.push_back(it);
  return {it->id};
}

// Relative transitions add their progress to whatever the value is now: a change
// made by anyone else since our last write moves our base along, so two of them on
// one property add up, and an undisturbed one lands exactly on start + delta.
void Transitions::addDelta(DisplayObject& target, Item& it, size_t i, double total) {
  double cur = 0;
  target.getProperty(it.params[i].name, cur);
  if (cur != it.applied[i]) it.start[i] += cur - it.applied[i];
  target.setProperty(it.params[i].name, it.start[i] + total);
  double written = 0;
  target.getProperty(it.params[i].name, written);
  it.applied[i] = written;
}

void Transitions::update(int64_t now) {
  // onComplete may start, cancel or remove anything: walk a snapshot.
  auto snapshot = items_;
  for (auto& sp : snapshot) {
    Item& it = *sp;
    if (it.dead) continue;
    auto target = it.target.lock();
    if (!target || target->isGone()) {
      it.dead = true;
      continue;
    }
    if (it.pausedAt >= 0) continue;
    int64_t elapsed = now - it.created - it.pausedTotal - it.delay;
    if (elapsed < 0) continue;
    if (!it.started) {
      it.started = true;
      if (it.mode != Mode::From) {
        for (auto& p : it.params) {
          double cur = 0;
          target->getProperty(p.name, cur);
          it.start.push_back(cur);
          it.end.push_back(it.mode == Mode::By ? cur + p.value : p.value);
          it.applied.push_back(cur);
        }
      }
    }
    int64_t iter = it.time > 0 ? elapsed / it.time : (it.iterations < 0 ? 0 : it.iterations);
    if (it.time <= 0 && it.iterations < 0) iter = 0;
    bool finished = it.iterations >= 0 && iter >= it.iterations;
    if (finished) {
      // Land exactly on the last iteration's end value.
      bool backwards = it.reverse && it.iterations % 2 == 0;
      for (size_t i = 0; i < it.params.size(); ++i) {
        if (it.mode == Mode::By) {
          addDelta(*target, it, i, backwards ? 0 : it.params[i].value);
          continue;
        }
        target->setProperty(it.params[i].name, backwards ? it.start[i] : it.end[i]);
      }
      it.dead = true;
      if (it.onComplete) {
        auto fn = std::move(it.onComplete);
        fn(target.get());
      }
      continue;
    }
    double t = it.time > 0 ? double(elapsed - iter * it.time) / it.time : 1.0;
    bool backwards = it.reverse && (iter % 2 == 1);
    double e = it.ease(backwards ? 1.0 - t : t);
    for (size_t i = 0; i < it.params.size(); ++i) {
      if (it.mode == Mode::By) addDelta(*target, it, i, it.params[i].value * e);
      else target->setProperty(it.params[i].name, it.start[i] + (it.end[i] - it.start[i]) * e);
    }
  }
  items_.erase(std::remove_if(items_.begin(), items_.end(), [](auto& p) { return p->dead; }), items_.end());
}

template <class Pred>
void Transitions::each(Pred pred, void (*fn)(Item&, int64_t)) {
  int64_t now = clock().millis();
  for (auto& it : items_)
    if (!it->dead && pred(*it)) fn(*it, now);
}

namespace {
template <class Item>
void killItem(Item& it, int64_t) { it.dead = true; }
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

void Transitions::cancel(TransitionHandle h) { each([&](Item& i) { return i.id == h.id; }, killItem<Item>); }
void Transitions::cancel(const DisplayObject* t) { each([&](Item& i) { return i.raw == t; }, killItem<Item>); }
void Transitions::cancelTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, killItem<Item>); }
void Transitions::cancelAll() { each([](Item&) { return true; }, killItem<Item>); }
void Transitions::pause(TransitionHandle h) { each([&](Item& i) { return i.id == h.id; }, pauseItem<Item>); }
void Transitions::pause(const DisplayObject* t) { each([&](Item& i) { return i.raw == t; }, pauseItem<Item>); }
void Transitions::pauseTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, pauseItem<Item>); }
void Transitions::pauseAll() { each([](Item&) { return true; }, pauseItem<Item>); }
void Transitions::resume(TransitionHandle h) { each([&](Item& i) { return i.id == h.id; }, resumeItem<Item>); }
void Transitions::resume(const DisplayObject* t) { each([&](Item& i) { return i.raw == t; }, resumeItem<Item>); }
void Transitions::resumeTag(std::string_view tag) { each([&](Item& i) { return i.tag == tag; }, resumeItem<Item>); }
void Transitions::resumeAll() { each([](Item&) { return true; }, resumeItem<Item>); }

bool Transitions::isRunning(TransitionHandle h) const {
  for (auto& it : items_)
    if (it->id == h.id && !it->dead) {
      auto t = it->target.lock();
      return t && !t->isGone();
    }
  return false;
}

size_t Transitions::count() const {
  size_t n = 0;
  for (auto& it : items_)
    if (!it->dead) ++n;
  return n;
}

}  // namespace engine
