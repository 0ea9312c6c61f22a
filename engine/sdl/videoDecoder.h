#pragma once
#include <memory>
#include <string>

#include "engine/core/videoSource.h"

namespace engine {

// Decodes the first video stream of a file with FFmpeg and converts each picture to
// RGBA. Nothing for a missing file, a file without video or an unknown codec.
std::unique_ptr<VideoSource> openFfmpegVideo(const std::string& path);

}  // namespace engine
