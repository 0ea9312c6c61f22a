#pragma once
#include <functional>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"

// The loading overlay: a full-screen picture with a bar, a random tip and the loading
// music. It lives on the stage, so it outlasts the change into the game scene, and
// it swallows every touch while it exists.
namespace uiLoadingScreen {

class Overlay : public engine::Group {
 public:
  engine::Handle<engine::DisplayObject> progressBar;  // the fill; its xScale is the progress
  engine::Handle<engine::BitmapText> title;
  float titleY = 0;  // where the text's first line goes: 32 points below the bar
};

inline constexpr const char* kTag = "LoadingScreen";

// The overlay while it exists.
engine::Handle<Overlay>& screen();

// Builds the overlay on the stage; the loading music starts on the next frame and the
// pictures of play are asked for on the one after.
void init();
// Shows a new tip and runs the bar to `target` linearly over timeMs (after 5 ms).
// A call while the bar moves stops it where it is; the old completion never runs.
void updateProgress(double target, int timeMs, std::function<void()> onComplete = {});
// Stops the music, cancels the bar and removes the overlay.
void destroy();

}  // namespace uiLoadingScreen
