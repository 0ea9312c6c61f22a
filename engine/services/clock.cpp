/*
 * Reads time from the system or, in manual mode, from two stored counters.
 */
#include "engine/services/clock.h"

#include <chrono>

namespace engine {
namespace {
using SteadyClock = std::chrono::steady_clock;
// The zero point of millis(). Being steady, it is not moved by changes of the system time.
const SteadyClock::time_point kStart = SteadyClock::now();

int64_t systemWallMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

int64_t Clock::millis() const {
  if (manual_) return manualMillis_;
  return std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - kStart).count();
}

int64_t Clock::wallSeconds() const {
  return (manual_ ? manualWallMillis_ : systemWallMillis()) / 1000;
}

void Clock::setManual(bool manual) {
  // Runs while manual_ is still false, so millis() reads the running clock and time does not jump.
  if (manual && !manual_) {
    manualMillis_ = millis();
    manualWallMillis_ = systemWallMillis();
  }
  manual_ = manual;
}

// Milliseconds are kept, so two steps of 600 add one whole second.
void Clock::advance(int64_t ms) {
  manualMillis_ += ms;
  manualWallMillis_ += ms;
}

void Clock::setWallSeconds(int64_t seconds) { manualWallMillis_ = seconds * 1000; }

int64_t systemWallSeconds() { return systemWallMillis() / 1000; }

Clock& clock() {
  static Clock instance;
  return instance;
}

}  // namespace engine
