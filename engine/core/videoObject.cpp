/*
 * Plays a video's pictures against the engine clock. Loading decodes one picture ahead into next_.
 * The frame listener set up by play() swaps each due picture into shown_, the image registered
 * under pixelPath_, and decodes the one after it. Time counts only while playing, and play() does
 * nothing until a load has succeeded.
 */
#include "engine/core/videoObject.h"

#include <utility>

#include "engine/core/images.h"
#include "engine/core/log.h"
#include "engine/services/clock.h"

namespace engine {
namespace {
// A late frame catches up by dropping pictures, but never decodes more than this in one go.
constexpr int kMaxDecodesPerFrame = 8;
}  // namespace

std::shared_ptr<VideoObject> VideoObject::create(Group* parent, float x, float y, float w, float h) {
  auto v = std::make_shared<VideoObject>();
  v->x = x;
  v->y = y;
  v->setImage("", w, h);
  v->pixelPath_ = registerPixelImage(v->shown_);
  if (parent) parent->insert(v);
  return v;
}

bool VideoObject::load(const std::string& path) {
  playing_ = ended_ = false;
  framesShown_ = 0;
  nextAt_ = shownAt_ = -1;
  playedMs_ = 0;
  setImage("", width(), height());
  source_ = openVideo(resourcePath(path));
  if (!source_) {
    logLine("video: cannot play " + path);
    return false;
  }
  nextAt_ = source_->nextFrame(next_);
  if (nextAt_ < 0) {
    logLine("video: no pictures in " + path);
    source_.reset();
    return false;
  }
  return true;
}

void VideoObject::play() {
  if (!source_ || playing_ || ended_ || isGone()) return;
  playing_ = true;
  runStart_ = clock().millis();
  // Pausing or loading again leaves the listener in place, and onFrame() returns early while
  // playing_ is false, so one is enough.
  if (!listener_) {
    // Held weakly, so the listener does not keep a removed object alive.
    std::weak_ptr<DisplayObject> self = weak_from_this();
    listener_ = events().addFrameListener([self](const FrameEvent& e) {
      if (auto s = self.lock()) static_cast<VideoObject*>(s.get())->onFrame(e.time);
    });
  }
  onFrame(runStart_);  // the first picture shows at once
}

void VideoObject::pause() {
  if (!playing_) return;
  playedMs_ += clock().millis() - runStart_;
  playing_ = false;
}

void VideoObject::onFrame(int64_t nowMs) {
  if (!playing_ || !source_ || isGone()) return;
  // With 400 ms played before a pause and a run started at 1000, a frame at 1100 shows the picture
  // for 500.
  int64_t t = playedMs_ + (nowMs - runStart_);
  int decodes = 0;
  bool fresh = false;
  while (nextAt_ >= 0 && nextAt_ <= t && decodes < kMaxDecodesPerFrame) {
    // Swapping moves no pixels, and the old picture's buffer becomes the one the next decode
    // writes into.
    std::swap(shown_->rgba, next_.rgba);
    shown_->width = next_.width;
    shown_->height = next_.height;
    shownAt_ = nextAt_;
    fresh = true;
    ++framesShown_;
    nextAt_ = source_->nextFrame(next_);
    ++decodes;
  }
  if (fresh) {
    shown_->touch();
    setImage(pixelPath_, width(), height());
  }
  // The decode after the last picture gives -1, as does a broken stream, so both end here.
  if (nextAt_ < 0) {
    playing_ = false;
    ended_ = true;
    source_->giveBack(std::move(next_));
    source_.reset();
    stopListening();
    if (onEnded) {
      auto cb = onEnded;  // the callback may remove this object
      cb();
    }
  }
}

void VideoObject::stopListening() {
  if (listener_) events().remove(listener_);
  listener_ = 0;
}

void VideoObject::markGone() {
  // The base class goes first; after it no frame may touch the buffers, which are handed back
  // while the source still lives.
  DisplayObject::markGone();
  playing_ = false;
  if (source_) {
    source_->giveBack(std::move(next_));
    source_->giveBack(std::move(*shown_));
  }
  source_.reset();
  stopListening();
}

}  // namespace engine
