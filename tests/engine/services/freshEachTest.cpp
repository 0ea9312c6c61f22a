// Every test starts from the engine's services as a process just started has them.
#include "engine/freshServices.h"
#include "startEachTest.h"

namespace {
const bool started = startEachTestWith(resetEngineServices);
}  // namespace
