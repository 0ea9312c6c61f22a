#include "engine/headless/audioRecorder.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/images.h"
#include "engine/core/log.h"
#include "engine/services/clock.h"

namespace engine {
namespace {
// Ogg stores numbers lowest byte first, so the bytes are taken from the highest down: 10 27
// followed by six zeros (hex) gives 10000.
uint64_t le64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
}  // namespace

int64_t oggLengthMs(const std::string& fullPath) {
  // Only the first page (the rate) and the last one (the length) are read: a whole
  // music file read at every load would hold up the frame that starts it.
  std::ifstream in(fullPath, std::ios::binary | std::ios::ate);
  if (!in) return -1;
  const std::streamoff size = in.tellg();
  constexpr std::streamoff kHead = 4096, kTail = 65536 + 4096;  // an Ogg page is at most 64 KiB
  std::string head(size_t(std::min(size, kHead)), '\0');
  in.seekg(0);
  if (!in.read(head.data(), std::streamsize(head.size()))) return -1;
  if (head.size() < 64 || head.compare(0, 4, "OggS") != 0) return -1;
  const auto* u = reinterpret_cast<const unsigned char*>(head.data());
  // The first page holds the identification header: Vorbis gives its rate, Opus runs at 48 kHz.
  size_t segs = u[26];
  // A page header is 27 bytes plus one length byte per segment; with one segment the body starts
  // at 28. The check below covers the rate bytes, which end at body + 15.
  size_t body = 27 + segs;
  if (body + 16 > head.size()) return -1;
  uint32_t rate = 0;
  if (head.compare(body, 7, "\x01vorbis") == 0) rate = u[body + 12] | u[body + 13] << 8 | u[body + 14] << 16 | uint32_t(u[body + 15]) << 24;
  else if (head.compare(body, 8, "OpusHead") == 0) rate = 48000;
  if (rate == 0) return -1;
  const std::streamoff tailAt = std::max<std::streamoff>(0, size - kTail);
  std::string tail(size_t(size - tailAt), '\0');
  in.seekg(tailAt);
  if (!in.read(tail.data(), std::streamsize(tail.size()))) return -1;
  size_t last = tail.rfind("OggS");
  // The granule position takes bytes 6 to 13 of the page, hence the 14.
  if (last == std::string::npos || last + 14 > tail.size()) return -1;
  uint64_t granule = le64(reinterpret_cast<const unsigned char*>(tail.data()) + last + 6);
  // All bits set means that no packet ends on this page, so it gives no length.
  if (granule == ~uint64_t(0)) return -1;
  // The granule counts samples: 144000 at 48000 Hz is 3000 ms.
  return int64_t(granule * 1000 / rate);
}

SoundId AudioRecorder::load(const std::string& path, bool stream) {
  int64_t len = oggLengthMs(resourcePath(path));
  if (len < 0) {
    logLine("audio: cannot load " + path);
    return 0;
  }
  sounds_[++next_] = {path, stream, len};
  note(std::string(stream ? "stream " : "load ") + path);
  return next_;
}

SoundId AudioRecorder::loadSound(const std::string& path) { return load(path, false); }
SoundId AudioRecorder::loadStream(const std::string& path) { return load(path, true); }

bool AudioRecorder::isChannelPlaying(int c) {
  if (!valid(c)) return false;
  Channel& ch = channels_[c];
  // A sound that runs out is cleared without a "stop" line in the log; a negative until never runs
  // out.
  if (ch.sound && ch.until >= 0 && clock().millis() >= ch.until) ch = {};
  return ch.sound != 0;
}

int AudioRecorder::findFreeChannel() {
  for (int c = 1; c <= kChannels; ++c)
    if (!isChannelPlaying(c)) return c;
  return 0;
}

int AudioRecorder::play(SoundId id, const PlayOptions& o) {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) return 0;
  int c = o.channel ? o.channel : findFreeChannel();
  if (!valid(c)) return 0;
  if (it->second.stream)  // one stream at a time, as with the real mixer
    for (int k = 1; k <= kChannels; ++k)
      if (channels_[k].sound && sounds_.count(channels_[k].sound) && sounds_[channels_[k].sound].stream) stop(k);
  int64_t now = clock().millis();
  channels_[c] = {id, o.loops < 0 ? -1 : now + it->second.lengthMs * (o.loops + 1)};
  plays_.push_back({it->second.path, c, o.loops, o.fadeInMs, volumes_[c], it->second.stream, now});
  if (plays_.size() > kKept) plays_.pop_front();
  note("play " + it->second.path + " " + std::to_string(c));
  return c;
}

void AudioRecorder::setVolume(int c, float v) {
  v = std::clamp(v, 0.f, 1.f);
  if (c == 0) {
    volumes_.fill(v);
    return;
  }
  if (valid(c)) volumes_[c] = v;
}

float AudioRecorder::volume(int c) const { return valid(c) ? volumes_[c] : 1.f; }

void AudioRecorder::stop(int c) {
  if (c == 0) {
    for (int k = 1; k <= kChannels; ++k) stop(k);
    return;
  }
  if (!valid(c) || !channels_[c].sound) return;
  channels_[c] = {};
  note("stop " + std::to_string(c));
}

void AudioRecorder::dispose(SoundId id) {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) return;
  for (int k = 1; k <= kChannels; ++k)
    if (channels_[k].sound == id) stop(k);
  note("dispose " + it->second.path);
  sounds_.erase(it);
}

void AudioRecorder::note(std::string line) {
  log_.push_back(std::move(line));
  if (log_.size() > kKept) log_.pop_front();
}

void AudioRecorder::clearRecords() {
  plays_.clear();
  log_.clear();
}

}  // namespace engine
