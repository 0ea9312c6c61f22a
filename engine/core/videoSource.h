#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/pixelImage.h"

namespace engine {

// A video file decoded frame by frame, made by the backend (the core holds no codec).
class VideoSource {
 public:
  virtual ~VideoSource() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Decodes the next picture into out (RGBA, the video's size). Gives its time in ms
  // from the start of the video, or -1 at the end or on a broken stream.
  virtual int64_t nextFrame(PixelImage& out) = 0;
  // Pictures the caller is done with. A source that decodes on a thread of its own lets
  // go of them there: freeing a few megabytes of pixels costs the frame milliseconds.
  virtual void giveBack(PixelImage&& buffer) {}
};

// Opens a file (full path); nothing when it is missing or unreadable.
using VideoOpener = std::function<std::unique_ptr<VideoSource>(const std::string& path)>;
void setVideoOpener(VideoOpener opener);
std::unique_ptr<VideoSource> openVideo(const std::string& path);
// Opens a video (resource-relative path) before its object needs it, so a decoder that
// works ahead has its first pictures ready; the next openVideo of that file takes it.
void prefetchVideo(const std::string& path);

}  // namespace engine
