#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/services/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// The mixer on SDL_mixer: effects decoded whole into chunks, one streamed music
// track. Without an audio device (none, or SDL's dummy driver) it says so once and
// stays silent; every call still answers sensibly.
class AudioMixer : public Audio {
 public:
  AudioMixer();
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  bool available() const override { return open_; }
  SoundId loadSound(const std::string& path) override;
  SoundId loadStream(const std::string& path) override;
  int play(SoundId sound, const PlayOptions& options) override;
  int findFreeChannel() override;
  bool isChannelPlaying(int channel) override;
  void setVolume(int channel, float volume) override;
  float volume(int channel) const override;
  void stop(int channel) override;
  void dispose(SoundId sound) override;

 private:
  struct Sound {
    std::string path;
    Mix_Chunk* chunk = nullptr;
    Mix_Music* music = nullptr;
  };
  bool validChannel(int c) const { return c >= 1 && c <= kChannels; }
  bool open_ = false;
  std::map<SoundId, Sound> sounds_;
  SoundId next_ = 0;
  std::array<float, kChannels + 1> volumes_{};
  int musicChannel_ = 0;  // the channel the stream plays on, 0 when none
  SoundId musicSound_ = 0;
};

}  // namespace engine
