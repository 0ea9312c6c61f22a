#pragma once
#include <cstdint>

namespace engine {

// The two clocks of the game: milliseconds since start (the frame clock reads it)
// and the wall clock in whole seconds. Both run on the system clock until a test
// or the headless runner switches them to manual stepping.
class Clock {
 public:
  int64_t millis() const;       // since the application started
  int64_t wallSeconds() const;  // seconds since the Unix epoch

  // Manual mode: time moves only through advance()/setWallSeconds().
  void setManual(bool manual);
  bool isManual() const { return manual_; }
  void advance(int64_t ms);            // moves both clocks (wall clock in whole seconds)
  void setWallSeconds(int64_t seconds);  // jumps the wall clock only (clock set back, offline time)

 private:
  bool manual_ = false;
  int64_t manualMillis_ = 0;
  int64_t manualWallMillis_ = 0;
};

Clock& clock();

// The system's wall clock in whole seconds, whatever mode clock() is in: what a
// run with a manual clock compares its own time with.
int64_t systemWallSeconds();

}  // namespace engine
