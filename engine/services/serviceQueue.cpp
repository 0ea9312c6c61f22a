/*
 * Keeps delayed calls and per-frame tickers until run() is given the current time. run() first
 * makes the calls that are due, by due time and then by order of posting, and after them the
 * tickers.
 */
#include "engine/services/serviceQueue.h"

#include <algorithm>

#include "engine/services/clock.h"

namespace engine {

ServiceQueue& serviceQueue() {
  static ServiceQueue q;
  return q;
}

void ServiceQueue::post(std::function<void()> fn, int64_t delayMs) {
  if (!fn) return;
  int64_t due = clock().millis() + std::max<int64_t>(0, delayMs);
  // Posted from inside run(): never in the same pass, or a call that posts itself
  // would spin forever.
  if (running_ && delayMs <= 0) due = clock().millis() + 1;
  posted_.push_back({due, order_++, std::move(fn)});
}

ServiceQueue::Id ServiceQueue::addTicker(std::function<void(int64_t)> fn) {
  auto t = std::make_shared<Ticker>();
  t->id = ++nextId_;
  t->fn = std::move(fn);
  tickers_.push_back(t);
  return t->id;
}

// Only marks the ticker, since run() may be going through its copy of the list; run() drops marked
// ones at the end.
void ServiceQueue::removeTicker(Id id) {
  for (auto& t : tickers_)
    if (t->id == id) t->active = false;
}

void ServiceQueue::run(int64_t nowMs) {
  running_ = true;
  std::vector<Posted> due;
  // Due calls are moved out of posted_ before any runs, because a call may post() and so make the
  // vector reallocate.
  auto split = std::stable_partition(posted_.begin(), posted_.end(), [&](const Posted& p) { return p.due > nowMs; });
  due.assign(std::make_move_iterator(split), std::make_move_iterator(posted_.end()));
  posted_.erase(split, posted_.end());
  std::sort(due.begin(), due.end(),
            [](const Posted& a, const Posted& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (auto& p : due) p.fn();

  auto ticking = tickers_;  // a ticker may add or remove tickers
  for (auto& t : ticking)
    if (t->active) t->fn(nowMs);
  std::erase_if(tickers_, [](const std::shared_ptr<Ticker>& t) { return !t->active; });
  running_ = false;
}

void ServiceQueue::clear() {
  posted_.clear();
  // A run() in progress holds its own copy of the list and skips tickers by this flag.
  for (auto& t : tickers_) t->active = false;
  tickers_.clear();
}

}  // namespace engine
