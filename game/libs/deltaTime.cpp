/*
 * Returns the difference between successive clock readings, keeping the last one in last_.
 */
#include "libs/deltaTime.h"

#include "engine/services/clock.h"

double DeltaTime::getTime() {
  const int64_t now = engine::clock().millis();
  const double passed = last_ ? static_cast<double>(now - *last_) : 0.0;
  last_ = now;
  return passed;
}
