/*
 * Pulls pictures one at a time out of a video file with FFmpeg. open() sets up the demuxer and the
 * decoder; nextFrame() then feeds packets until a picture comes out, and convert() writes it as
 * RGBA and returns its time in milliseconds. A negative time means there are no more pictures,
 * whether through the end or an error. The object keeps its place in the file, so pictures come
 * only in sequence.
 */
#include "engine/sdl/videoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"

namespace engine {
namespace {

class FfmpegVideo : public VideoSource {
 public:
  // open() may have stopped at any step; these calls accept pointers that are still null, so a
  // half-opened video is released here too.
  ~FfmpegVideo() override {
    if (sws_) sws_freeContext(sws_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    avformat_close_input(&format_);
  }

  bool open(const std::string& path) {
    av_log_set_level(AV_LOG_ERROR);
    if (avformat_open_input(&format_, path.c_str(), nullptr, nullptr) != 0) return false;
    if (avformat_find_stream_info(format_, nullptr) < 0) return false;
    const AVCodec* dec = nullptr;
    stream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &dec, 0);
    if (stream_ < 0 || !dec) return false;
    codec_ = avcodec_alloc_context3(dec);
    if (!codec_) return false;
    if (avcodec_parameters_to_context(codec_, format_->streams[stream_]->codecpar) < 0) return false;
    codec_->thread_count = 1;  // everything on the one thread
    if (avcodec_open2(codec_, dec, nullptr) < 0) return false;
    if (codec_->width <= 0 || codec_->height <= 0) return false;
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    return frame_ && packet_;
  }

  // Valid only after open() has succeeded, since codec_ is null before that.
  int width() const override { return codec_->width; }
  int height() const override { return codec_->height; }

  // Asks the decoder first and reads the file only when it wants more input (EAGAIN), because one
  // packet may yield no picture or several.
  int64_t nextFrame(PixelImage& out) override {
    while (true) {
      int rc = avcodec_receive_frame(codec_, frame_);
      if (rc == 0) return convert(out);
      if (rc == AVERROR_EOF) return -1;
      if (rc != AVERROR(EAGAIN)) return -1;
      if (draining_) return -1;
      // Feed the decoder the next packet of our stream; at the end, drain it.
      bool fed = false;
      while (!fed) {
        int r = av_read_frame(format_, packet_);
        if (r < 0) {
          // A null packet starts draining: the decoder hands out the pictures it still holds back,
          // then reports AVERROR_EOF.
          avcodec_send_packet(codec_, nullptr);
          draining_ = true;
          fed = true;
          break;
        }
        if (packet_->stream_index == stream_) {
          if (avcodec_send_packet(codec_, packet_) < 0) {
            av_packet_unref(packet_);
            return -1;
          }
          fed = true;
        }
        // Each packet read holds a reference that must be dropped before the next read; packets of
        // other streams, such as sound, end here unused.
        av_packet_unref(packet_);
      }
    }
  }

 private:
  int64_t convert(PixelImage& out) {
    const int w = frame_->width, h = frame_->height;
    // The scaler is reused while size and pixel format stay the same and replaced when they change
    // mid-stream.
    sws_ = sws_getCachedContext(sws_, w, h, AVPixelFormat(frame_->format), w, h, AV_PIX_FMT_RGBA, SWS_BILINEAR,
                                nullptr, nullptr, nullptr);
    if (!sws_) return -1;
    // A buffer handed in with the right size is written over without a new allocation.
    if (out.width != w || out.height != h || out.rgba.size() != size_t(w) * h * 4) out.resize(w, h);
    uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
    int dstStride[4] = {w * 4, 0, 0, 0};
    sws_scale(sws_, frame_->data, frame_->linesize, 0, h, dst, dstStride);
    int64_t pts = frame_->best_effort_timestamp;
    if (pts == AV_NOPTS_VALUE) pts = frame_->pts;
    AVRational tb = format_->streams[stream_]->time_base;
    int64_t start = format_->streams[stream_]->start_time;
    int64_t ms;
    if (pts == AV_NOPTS_VALUE) {
      ms = lastMs_ + frameMs();  // no time stamps: the nominal rate
    } else {
      // Times count from the stream's start: with a time base of 1/90000, pts 99000 and start
      // 90000 give 100 ms.
      if (start != AV_NOPTS_VALUE) pts -= start;
      ms = av_rescale_q(pts, tb, AVRational{1, 1000});
    }
    // A negative time would read as the end of the video, so it becomes 0.
    if (ms < 0) ms = 0;
    lastMs_ = ms;
    av_frame_unref(frame_);
    return ms;
  }

  int64_t frameMs() const {
    AVRational r = format_->streams[stream_]->avg_frame_rate;
    // 30000/1001 frames a second gives 33 ms; an unknown rate counts as 40 ms, and the result is
    // at least 1 so time moves on.
    return r.num > 0 && r.den > 0 ? std::max<int64_t>(1, int64_t(1000) * r.den / r.num) : 40;
  }

  AVFormatContext* format_ = nullptr;
  AVCodecContext* codec_ = nullptr;
  AVFrame* frame_ = nullptr;
  AVPacket* packet_ = nullptr;
  SwsContext* sws_ = nullptr;
  int stream_ = -1;
  bool draining_ = false;
  int64_t lastMs_ = 0;
};

}  // namespace

std::unique_ptr<VideoSource> openFfmpegVideo(const std::string& path) {
  auto v = std::make_unique<FfmpegVideo>();
  if (!v->open(path)) return nullptr;
  return v;
}

}  // namespace engine
