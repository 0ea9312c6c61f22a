#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/geometry.h"
#include "engine/core/group.h"
#include "engine/core/videoObject.h"

// The intro's call to tap, "tap_to_begin", drawn by the game over the video so that it
// reads in the player's language: white with a shadow under the settled title, where
// the video leaves room for it, fading in once the title has settled and pulsing
// until the intro is gone.
namespace introPrompt {

inline constexpr int64_t kShowAtMs = 12800;  // the title settles at 12.0 to 12.8 s

// Its alpha at that many ms into the intro: 0 before kShowAtMs, then a fade in of
// 0.4 s and a pulse between 0.65 and 1, so it never fades below a readable contrast.
float alphaAt(int64_t ms);

// Adds the text to parent over the video's box (video: that box, centred; its time
// paces the pulse, the time since this call when it shows no picture), no wider than
// 90 % of the visible width.
std::shared_ptr<engine::BitmapText> create(engine::Group* parent, const engine::Rect& videoBox, float visibleWidth,
                                           const engine::Handle<engine::VideoObject>& video);

}  // namespace introPrompt
