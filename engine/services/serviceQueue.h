#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

// Answers that platform services hand back later (clipboard contents, advert events,
// countdowns). They wait here and the frame loop runs them, so they arrive on the one
// thread, between frames, and never inside the call that asked for them.
class ServiceQueue {
 public:
  using Id = uint64_t;

  // Runs fn on the first frame at or after now + delayMs (engine clock). A call posted
  // while the queue runs waits for the next frame.
  void post(std::function<void()> fn, int64_t delayMs = 0);
  // Called every frame with the engine clock until removed (safe inside the call).
  Id addTicker(std::function<void(int64_t nowMs)> fn);
  void removeTicker(Id id);

  void run(int64_t nowMs);
  void clear();
  size_t pending() const { return posted_.size(); }

 private:
  struct Posted {
    int64_t due;
    uint64_t order;
    std::function<void()> fn;
  };
  struct Ticker {
    Id id;
    std::function<void(int64_t)> fn;
    bool active = true;
  };
  std::vector<Posted> posted_;
  std::vector<std::shared_ptr<Ticker>> tickers_;
  uint64_t order_ = 0;
  Id nextId_ = 0;
  bool running_ = false;
};

ServiceQueue& serviceQueue();

}  // namespace engine
