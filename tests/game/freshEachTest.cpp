// Every test starts from the game as a process just started has it.
#include "freshGame.h"
#include "startEachTest.h"

namespace {
const bool started = startEachTestWith(resetGameState);
}  // namespace
