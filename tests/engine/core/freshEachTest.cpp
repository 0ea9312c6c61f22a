// Every test starts from the engine's services as a process just started has them; the
// display tree and its clocks start blank with each headless engine or EngineTest.
#include "engine/freshServices.h"
#include "startEachTest.h"

namespace {
const bool started = startEachTestWith(resetEngineServices);
}  // namespace
