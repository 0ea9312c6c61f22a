#pragma once
#include <memory>
#include <string>

#include "engine/core/videoSource.h"

namespace engine {

// A video decoded on a thread of its own, a few pictures ahead of the one shown, so a
// frame only takes a finished picture. When the thread is behind, the frame waits for
// it: every run shows the same pictures in the same frames. Nothing for a file that
// cannot be read; a file without a playable video stream gives no pictures.
std::unique_ptr<VideoSource> openVideoAhead(const std::string& path);

}  // namespace engine
