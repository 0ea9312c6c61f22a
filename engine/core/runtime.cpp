#include "engine/core/runtime.h"

#include "engine/core/events.h"
#include "engine/core/images.h"
#include "engine/core/scenes.h"
#include "engine/core/timers.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "engine/services/clock.h"
#include "engine/services/serviceQueue.h"

namespace engine {
namespace {
int64_t g_frame = 0;
}

void runFrame() {
  int64_t now = clock().millis();
  ++g_frame;
  pollImages();              // pixels decoded in the background join on this thread
  serviceQueue().run(now);  // answers of platform services (clipboard, adverts)
  timers().update(now);
  transitions().update(now);
  composer().update(now);
  events().dispatchFrame({now, g_frame});
  touches().checkCovers();  // a window closed by a timer or a frame handler
}

int64_t frameNumber() { return g_frame; }

void resetEngine() {
  transitions().clear();
  timers().clear();
  events().clear();
  touches().clear();
  composer().reset();
  serviceQueue().clear();
  g_frame = 0;
}

}  // namespace engine
