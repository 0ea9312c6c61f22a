#pragma once
#include <memory>
#include <string>

namespace engine {

// A loaded sound: an effect held whole in memory or a track streamed from its file.
// 0 is no sound (a missing file); playing it does nothing.
using SoundId = int;

struct PlayOptions {
  int channel = 0;   // 1..kChannels, or 0 for the first free one
  int loops = 0;     // extra repeats; -1 loops forever
  int fadeInMs = 0;  // from silence to the channel's volume
};

// The mixer the game plays through. Channels are numbered 1..kChannels; a stream
// takes a channel like an effect does, so the game can set its volume and stop it
// the same way. Only one stream plays at a time: starting another stops the first.
// Paths are relative to the resource folder ("sound/s_coin_00.ogg").
class Audio {
 public:
  static constexpr int kChannels = 32;
  virtual ~Audio() = default;

  // False when there is no audio device: everything then plays silently.
  virtual bool available() const = 0;
  virtual SoundId loadSound(const std::string& path) = 0;   // decoded whole, now
  virtual SoundId loadStream(const std::string& path) = 0;  // read while it plays
  // The channel it plays on, or 0 when nothing was started.
  virtual int play(SoundId sound, const PlayOptions& options = {}) = 0;
  virtual int findFreeChannel() = 0;  // 0 when every channel is busy
  virtual bool isChannelPlaying(int channel) = 0;
  virtual void setVolume(int channel, float volume) = 0;  // 0..1; 0 sets every channel
  virtual float volume(int channel) const = 0;
  virtual void stop(int channel) = 0;  // 0 stops every channel
  // Releases the sound; a channel that plays it is stopped first.
  virtual void dispose(SoundId sound) = 0;
};

// The installed mixer, or a silent stand-in until a backend installs one.
Audio& audio();
void setAudio(std::unique_ptr<Audio> mixer);

}  // namespace engine
