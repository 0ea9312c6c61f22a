/*
 * Registers listeners and hands them frame, key and system events in the order they were added.
 * Each dispatch walks a copy of its list, so listeners may add or remove others meanwhile: a
 * removed entry is skipped through its flag, and one added during the dispatch waits for the next.
 */
#include "engine/core/events.h"

#include <algorithm>

namespace engine {

Platform& platform() {
  static Platform p;
  return p;
}

Events& events() {
  static Events e;
  return e;
}

namespace {
template <class V, class F>
uint64_t addTo(V& v, F fn, uint64_t id) {
  auto e = std::make_shared<typename V::value_type::element_type>();
  e->id = id;
  e->fn = std::move(fn);
  v.push_back(e);
  return id;
}
template <class V>
void removeFrom(V& v, uint64_t id) {
  // The flag reaches the copy held by a running dispatch, which erasing from this vector would
  // not.
  for (auto& e : v)
    if (e->id == id) e->active = false;
  v.erase(std::remove_if(v.begin(), v.end(), [id](auto& e) { return e->id == id; }), v.end());
}
}  // namespace

// The three lists draw ids from one counter, so remove() can try an id on each of them.
Events::Id Events::addFrameListener(std::function<void(const FrameEvent&)> fn) { return addTo(frame_, std::move(fn), ++next_); }
Events::Id Events::addKeyListener(std::function<bool(const KeyEvent&)> fn) { return addTo(key_, std::move(fn), ++next_); }
Events::Id Events::addSystemListener(std::function<void(const SystemEvent&)> fn) {
  return addTo(system_, std::move(fn), ++next_);
}

void Events::remove(Id id) {
  removeFrom(frame_, id);
  removeFrom(key_, id);
  removeFrom(system_, id);
}

void Events::dispatchFrame(const FrameEvent& ev) {
  auto list = frame_;
  for (auto& e : list)
    if (e->active) {
      auto fn = e->fn;
      fn(ev);
    }
}

bool Events::dispatchKey(const KeyEvent& ev) {
  auto list = key_;
  for (auto& e : list) {
    if (!e->active) continue;
    auto fn = e->fn;
    if (fn(ev)) return true;
  }
  return false;
}

void Events::dispatchSystem(const SystemEvent& ev) {
  auto list = system_;
  for (auto& e : list)
    if (e->active) {
      auto fn = e->fn;
      fn(ev);
    }
}

void Events::clear() {
  frame_.clear();
  key_.clear();
  system_.clear();
}

}  // namespace engine
