#pragma once
// The engine's process-wide services as a process just started has them, where tests
// change them: the clocks on the system's time, no file operation made to fail, the
// console on stderr, the default application name. A forked child (the store's kill test)
// inherits them too.
#include "engine/services/appName.h"
#include "engine/services/clock.h"
#include "engine/services/console.h"
#include "engine/services/files.h"

inline void resetEngineServices() {
  engine::setAppName("");
  engine::clock().setManual(false);
  engine::Files::setFault({});
  engine::setConsoleSink({});
}
