/*
 * Holds the one mixer behind audio(), which hands out a silent object while none is installed, so
 * callers need no null check.
 */
#include "engine/services/audio.h"

namespace engine {
namespace {

// Used before a backend starts (model tests, tools): takes everything, plays nothing.
class SilentAudio : public Audio {
 public:
  bool available() const override { return false; }
  SoundId loadSound(const std::string&) override { return 0; }
  SoundId loadStream(const std::string&) override { return 0; }
  int play(SoundId, const PlayOptions&) override { return 0; }
  // Channel 1 rather than 0, since 0 would tell the caller that every channel is busy.
  int findFreeChannel() override { return 1; }
  bool isChannelPlaying(int) override { return false; }
  void setVolume(int, float) override {}
  float volume(int) const override { return 1; }
  void stop(int) override {}
  void dispose(SoundId) override {}
};

std::unique_ptr<Audio>& slot() {
  static std::unique_ptr<Audio> a;
  return a;
}

}  // namespace

Audio& audio() {
  static SilentAudio silent;
  return slot() ? *slot() : silent;
}

// Destroys the former mixer, so a reference from audio() must not be kept across this call.
void setAudio(std::unique_ptr<Audio> mixer) { slot() = std::move(mixer); }

}  // namespace engine
