#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// How the model tells whoever listens that something happened, without knowing who
// listens: each emit calls the connected listeners at once, in the order they
// connected. A listener connected during an emit hears the next one; one
// disconnected during an emit is not called after that.

namespace signalDetail {
struct SlotBase {
  bool active = true;
};
}  // namespace signalDetail

// One listener's hold on a signal. It disconnects when it goes, so an owner that keeps
// it as a member is never called after its end. A signal gone first leaves it inert.
class SignalConnection {
 public:
  SignalConnection() = default;
  SignalConnection(const SignalConnection&) = delete;
  SignalConnection& operator=(const SignalConnection&) = delete;
  SignalConnection(SignalConnection&& o) noexcept : slot_(std::move(o.slot_)) {}
  SignalConnection& operator=(SignalConnection&& o) noexcept {
    if (this != &o) {
      disconnect();
      slot_ = std::move(o.slot_);
    }
    return *this;
  }
  ~SignalConnection() { disconnect(); }

  void disconnect() {
    if (auto s = slot_.lock()) s->active = false;
    slot_.reset();
  }
  bool connected() const {
    auto s = slot_.lock();
    return s && s->active;
  }

 private:
  template <class...>
  friend class Signal;
  explicit SignalConnection(std::weak_ptr<signalDetail::SlotBase> slot) : slot_(std::move(slot)) {}
  std::weak_ptr<signalDetail::SlotBase> slot_;
};

template <class... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() = default;
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  [[nodiscard]] SignalConnection connect(Listener fn) {
    prune();
    auto slot = std::make_shared<Slot>();
    slot->fn = std::move(fn);
    slots_.push_back(slot);
    return SignalConnection(slot);
  }

  void emit(Args... args) const {
    const auto now = slots_;  // listeners may connect or disconnect meanwhile
    for (const auto& s : now)
      if (s->active && s->fn) s->fn(args...);
  }

  // Every listener goes (their connections turn inert).
  void disconnectAll() {
    for (const auto& s : slots_) s->active = false;
    slots_.clear();
  }

  size_t listenerCount() const {
    size_t n = 0;
    for (const auto& s : slots_) n += s->active ? 1 : 0;
    return n;
  }

 private:
  struct Slot : signalDetail::SlotBase {
    Listener fn;
  };
  void prune() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->active; });
  }
  std::vector<std::shared_ptr<Slot>> slots_;
};
