#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/events.h"
#include "engine/core/pixelImage.h"
#include "engine/core/videoSource.h"

namespace engine {

// A display object that plays a video file into its w x h box, one picture per
// frame as the frame clock says, placed by its anchor like an image. A missing or
// unreadable file, or no decoder, plays nothing (one console line). It may be
// removed at any moment; the decoder goes with it.
class VideoObject : public DisplayObject {
 public:
  VideoObject() : DisplayObject(Kind::Image) {}
  static std::shared_ptr<VideoObject> create(Group* parent, float x, float y, float w, float h);

  // Path relative to the resource folder ("video/intro.mp4"); false when it cannot play.
  bool load(const std::string& path);
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  bool hasVideo() const { return static_cast<bool>(source_); }
  bool ended() const { return ended_; }
  int framesShown() const { return framesShown_; }
  int64_t currentTime() const { return shownAt_; }  // ms into the video of the picture shown
  // Called once when the last picture has been shown.
  std::function<void()> onEnded;

 protected:
  void markGone() override;

 private:
  void onFrame(int64_t nowMs);
  void stopListening();
  std::unique_ptr<VideoSource> source_;
  std::shared_ptr<PixelImage> shown_ = std::make_shared<PixelImage>();
  PixelImage next_;
  int64_t nextAt_ = -1;      // time of the decoded picture waiting its turn
  int64_t shownAt_ = -1;
  int64_t playedMs_ = 0;     // play time before the current run
  int64_t runStart_ = -1;    // engine clock when playing started or resumed
  bool playing_ = false, ended_ = false;
  int framesShown_ = 0;
  Events::Id listener_ = 0;
  std::string pixelPath_;
};

}  // namespace engine
