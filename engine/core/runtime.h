#pragma once
#include <cstdint>

namespace engine {

// One frame of the engine at the current engine clock: timers and delayed calls,
// transitions, the scene-change effect, then the frame listeners. Backends call
// it 60 times a second (the headless one as its manual clock is stepped).
void runFrame();
int64_t frameNumber();

// Back to a blank engine: no scenes, transitions, timers, listeners or touches.
// For tests and for the headless runner's start.
void resetEngine();

}  // namespace engine
