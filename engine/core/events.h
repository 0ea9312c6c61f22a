#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct FrameEvent {
  int64_t time;   // engine clock, ms
  int64_t frame;  // frame number since start
};

struct KeyEvent {
  std::string keyName;  // "back" for the hardware back key (Escape on the desktop)
  std::string phase;    // "down" or "up"
};

// "applicationStart", "applicationSuspend", "applicationResume", "applicationExit"
struct SystemEvent {
  std::string type;
};

struct Platform {
  bool iOS = false;
  bool android = false;
  bool desktop = true;
  bool simulator = false;
};
Platform& platform();

// The frame event (60 per second), key events and system events.
class Events {
 public:
  using Id = uint64_t;
  static constexpr int kFrameRate = 60;

  Id addFrameListener(std::function<void(const FrameEvent&)> fn);
  // A key listener returns true to consume the key.
  Id addKeyListener(std::function<bool(const KeyEvent&)> fn);
  Id addSystemListener(std::function<void(const SystemEvent&)> fn);
  void remove(Id id);  // any kind; safe inside a listener

  void dispatchFrame(const FrameEvent& ev);
  bool dispatchKey(const KeyEvent& ev);  // true when consumed
  void dispatchSystem(const SystemEvent& ev);
  void clear();

 private:
  template <class F>
  struct Entry {
    Id id;
    F fn;
    bool active = true;
  };
  std::vector<std::shared_ptr<Entry<std::function<void(const FrameEvent&)>>>> frame_;
  std::vector<std::shared_ptr<Entry<std::function<bool(const KeyEvent&)>>>> key_;
  std::vector<std::shared_ptr<Entry<std::function<void(const SystemEvent&)>>>> system_;
  Id next_ = 0;
};

Events& events();

}  // namespace engine
