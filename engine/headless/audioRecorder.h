#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/services/audio.h"

namespace engine {

// The headless backend's mixer: plays nothing and writes down what would be heard,
// the most recent kKept plays and log lines (a headless run may go on for hours).
// Channels keep their sounds for the file's real length (read from the Ogg stream)
// on the engine clock, so free-channel choices match a real run; looping sounds hold
// their channel until stopped.
class AudioRecorder : public Audio {
 public:
  struct Play {
    std::string path;
    int channel = 0;
    int loops = 0;
    int fadeInMs = 0;
    float volume = 1;  // the channel's volume when it started
    bool stream = false;
    int64_t atMs = 0;  // engine clock
  };

  bool available() const override { return true; }
  SoundId loadSound(const std::string& path) override;
  SoundId loadStream(const std::string& path) override;
  int play(SoundId sound, const PlayOptions& options) override;
  int findFreeChannel() override;
  bool isChannelPlaying(int channel) override;
  void setVolume(int channel, float volume) override;
  float volume(int channel) const override;
  void stop(int channel) override;
  void dispose(SoundId sound) override;

  static constexpr size_t kKept = 2000;
  // Oldest first; past kKept the oldest go.
  const std::deque<Play>& plays() const { return plays_; }
  // "load sound/x.ogg", "stream sound/m.ogg", "play sound/x.ogg 3", "stop 3", "dispose sound/x.ogg".
  const std::deque<std::string>& log() const { return log_; }
  int loadedCount() const { return int(sounds_.size()); }
  void clearRecords();

 private:
  struct Sound {
    std::string path;
    bool stream = false;
    int64_t lengthMs = 0;
  };
  struct Channel {
    SoundId sound = 0;
    int64_t until = 0;  // engine clock; -1 forever
  };
  bool valid(int c) const { return c >= 1 && c <= kChannels; }
  SoundId load(const std::string& path, bool stream);
  void note(std::string line);
  std::map<SoundId, Sound> sounds_;
  SoundId next_ = 0;
  std::array<Channel, kChannels + 1> channels_{};
  std::array<float, kChannels + 1> volumes_ = filled();
  std::deque<Play> plays_;
  std::deque<std::string> log_;
  static std::array<float, kChannels + 1> filled() {
    std::array<float, kChannels + 1> a{};
    a.fill(1.f);
    return a;
  }
};

// Length of an Ogg Vorbis or Opus file in ms from its last page's granule position;
// -1 when the file is missing or not Ogg.
int64_t oggLengthMs(const std::string& fullPath);

}  // namespace engine
