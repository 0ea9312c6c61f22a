#pragma once
#include "engine/core/group.h"

namespace engine {

// The layer the engine draws above everything the game shows: alerts and the advert
// card. It is the stage's last child and is put back on top every frame, so banners
// or loading screens inserted later never cover it. Made on first use, and again
// after an engine reset dropped the stage.
Group* nativeLayer();
void raiseNativeLayer();

}  // namespace engine
