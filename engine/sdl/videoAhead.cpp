#include "engine/sdl/videoAhead.h"

#include <condition_variable>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "engine/sdl/videoDecoder.h"

namespace engine {
namespace {

constexpr size_t kAhead = 3;  // pictures decoded ahead of the one shown

// Shared with the decoding thread, which outlives the source: the pictures go with
// the state, on that thread, not in the frame that removes the video.
struct State {
  std::mutex m;
  std::condition_variable cv;
  bool opened = false, ended = false, stop = false;
  int w = 0, h = 0;
  std::deque<std::pair<int64_t, PixelImage>> ready;
  std::vector<PixelImage> spare;  // buffers shown before, to decode into again
};

void decodeAhead(const std::shared_ptr<State>& s, const std::string& path) {
  std::unique_ptr<VideoSource> src = openFfmpegVideo(path);
  {
    std::lock_guard<std::mutex> l(s->m);
    s->opened = true;
    if (src) {
      s->w = src->width();
      s->h = src->height();
    } else {
      s->ended = true;
    }
  }
  s->cv.notify_all();
  while (src) {
    PixelImage img;
    {
      std::unique_lock<std::mutex> l(s->m);
      s->cv.wait(l, [&] { return s->stop || s->ready.size() < kAhead; });
      if (s->stop) return;
      if (!s->spare.empty()) {
        img = std::move(s->spare.back());
        s->spare.pop_back();
      }
    }
    const int64_t at = src->nextFrame(img);
    {
      std::lock_guard<std::mutex> l(s->m);
      if (at < 0) s->ended = true;
      else s->ready.emplace_back(at, std::move(img));
    }
    s->cv.notify_all();
    if (at < 0) break;
  }
  // At the end, or without a video, the thread waits for the source to go, so the
  // buffers handed back meanwhile are freed here too.
  src.reset();
  std::unique_lock<std::mutex> l(s->m);
  s->cv.wait(l, [&] { return s->stop; });
}

class VideoAhead : public VideoSource {
 public:
  explicit VideoAhead(const std::string& path) : s_(std::make_shared<State>()) {
    // The thread holds the state, not this: a source removed mid-picture does not wait.
    std::thread([s = s_, path] { decodeAhead(s, path); }).detach();
  }
  ~VideoAhead() override {
    {
      std::lock_guard<std::mutex> l(s_->m);
      s_->stop = true;
    }
    s_->cv.notify_all();
  }
  int width() const override { return opened().first; }
  int height() const override { return opened().second; }

  void giveBack(PixelImage&& buffer) override {
    std::lock_guard<std::mutex> l(s_->m);
    s_->spare.push_back(std::move(buffer));
  }

  int64_t nextFrame(PixelImage& out) override {
    std::unique_lock<std::mutex> l(s_->m);
    s_->cv.wait(l, [&] { return !s_->ready.empty() || s_->ended; });
    if (s_->ready.empty()) return -1;
    auto [at, img] = std::move(s_->ready.front());
    s_->ready.pop_front();
    std::swap(out.rgba, img.rgba);
    out.width = img.width;
    out.height = img.height;
    if (s_->spare.size() < kAhead) s_->spare.push_back(std::move(img));
    l.unlock();
    s_->cv.notify_all();
    return at;
  }

 private:
  std::pair<int, int> opened() const {
    std::unique_lock<std::mutex> l(s_->m);
    s_->cv.wait(l, [&] { return s_->opened; });
    return {s_->w, s_->h};
  }
  std::shared_ptr<State> s_;
};

}  // namespace

std::unique_ptr<VideoSource> openVideoAhead(const std::string& path) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return nullptr;
  std::fclose(f);
  return std::make_unique<VideoAhead>(path);
}

}  // namespace engine
