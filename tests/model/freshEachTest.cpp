// Every test starts from the model as a process just started has it.
#include "freshModel.h"
#include "startEachTest.h"

namespace {
const bool started = startEachTestWith(resetModelState);
}  // namespace
