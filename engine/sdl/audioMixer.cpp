/*
 * Plays effects and one music stream through SDL_mixer. A load call returns an id, play() puts
 * that sound on a channel and returns the channel, and dispose() stops and frees it. Channels
 * count from 1 here and from 0 in SDL_mixer, hence the c - 1 throughout; 0 means all channels to
 * stop() and setVolume(), and failure from play(). Music has no channel of its own in SDL_mixer,
 * so musicChannel_ records the number it occupies.
 */
#include "engine/sdl/audioMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/images.h"
#include "engine/core/log.h"

namespace engine {
namespace {
// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64; values outside the range are clamped first.
int mixVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

AudioMixer::AudioMixer() {
  volumes_.fill(1.f);
  const char* why = nullptr;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
  } else if (const char* d = SDL_GetCurrentAudioDriver(); !d || std::strcmp(d, "dummy") == 0) {
    why = "dummy driver";
  } else if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    why = Mix_GetError();
  }
  if (why) {
    // The message is built before the subsystem is shut down, as why may point into SDL's own
    // error text.
    logLine(std::string("audio: no audio device (") + why + "), the game is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  open_ = true;
}

AudioMixer::~AudioMixer() {
  if (!open_) return;
  // Playback halts before the sounds are freed, and they are freed before the device closes.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [id, s] : sounds_) {
    if (s.chunk) Mix_FreeChunk(s.chunk);
    if (s.music) Mix_FreeMusic(s.music);
  }
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundId AudioMixer::loadSound(const std::string& path) {
  if (!open_) return 0;
  Mix_Chunk* c = Mix_LoadWAV(resourcePath(path).c_str());
  if (!c) {
    logLine("audio: cannot load " + path + " (" + Mix_GetError() + ")");
    return 0;
  }
  // Ids start at 1 and are not reused after dispose(), which leaves 0 free to mean a failed load.
  sounds_[++next_] = {path, c, nullptr};
  return next_;
}

SoundId AudioMixer::loadStream(const std::string& path) {
  if (!open_) return 0;
  Mix_Music* m = Mix_LoadMUS(resourcePath(path).c_str());
  if (!m) {
    logLine("audio: cannot load " + path + " (" + Mix_GetError() + ")");
    return 0;
  }
  sounds_[++next_] = {path, nullptr, m};
  return next_;
}

int AudioMixer::findFreeChannel() {
  for (int c = 1; c <= kChannels; ++c)
    if (!isChannelPlaying(c)) return c;
  return 0;
}

bool AudioMixer::isChannelPlaying(int c) {
  if (!open_ || !validChannel(c)) return false;
  if (c == musicChannel_) {
    if (Mix_PlayingMusic()) return true;
    // A track that ended by itself is noticed here, and its channel becomes free again.
    musicChannel_ = 0;
    musicSound_ = 0;
  }
  return Mix_Playing(c - 1) != 0;
}

int AudioMixer::play(SoundId id, const PlayOptions& o) {
  auto it = sounds_.find(id);
  if (!open_ || it == sounds_.end()) return 0;
  // A channel asked for by number is used even when busy. With none free, findFreeChannel() gives
  // 0, which the next test refuses.
  int ch = o.channel ? o.channel : findFreeChannel();
  if (!validChannel(ch)) return 0;
  if (it->second.music) {
    // One stream at a time: the old one stops and its channel is free again.
    Mix_HaltMusic();
    // An effect still sounding on this channel would otherwise share its number with the stream.
    Mix_HaltChannel(ch - 1);
    musicChannel_ = ch;
    musicSound_ = id;
    Mix_VolumeMusic(mixVolume(volumes_[ch]));
    int rc = o.fadeInMs > 0 ? Mix_FadeInMusic(it->second.music, o.loops, o.fadeInMs)
                            : Mix_PlayMusic(it->second.music, o.loops);
    if (rc != 0) {
      musicChannel_ = musicSound_ = 0;
      return 0;
    }
    return ch;
  }
  // The reverse case: an effect sent to the stream's channel ends the music first.
  if (ch == musicChannel_) stop(ch);
  Mix_Volume(ch - 1, mixVolume(volumes_[ch]));
  int rc = o.fadeInMs > 0 ? Mix_FadeInChannel(ch - 1, it->second.chunk, o.loops, o.fadeInMs)
                          : Mix_PlayChannel(ch - 1, it->second.chunk, o.loops);
  return rc < 0 ? 0 : ch;
}

void AudioMixer::setVolume(int c, float v) {
  v = std::clamp(v, 0.f, 1.f);
  if (c == 0) {
    for (int i = 1; i <= kChannels; ++i) setVolume(i, v);
    return;
  }
  if (!validChannel(c)) return;
  // Kept even without a device or a playing sound, so volume() reports it and play() applies it
  // later.
  volumes_[c] = v;
  if (!open_) return;
  if (c == musicChannel_) Mix_VolumeMusic(mixVolume(v));
  else Mix_Volume(c - 1, mixVolume(v));
}

float AudioMixer::volume(int c) const { return validChannel(c) ? volumes_[c] : 1.f; }

void AudioMixer::stop(int c) {
  if (!open_) return;
  if (c == 0) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    musicChannel_ = musicSound_ = 0;
    return;
  }
  if (!validChannel(c)) return;
  if (c == musicChannel_) {
    Mix_HaltMusic();
    musicChannel_ = musicSound_ = 0;
  }
  Mix_HaltChannel(c - 1);
}

void AudioMixer::dispose(SoundId id) {
  auto it = sounds_.find(id);
  if (it == sounds_.end()) return;
  if (it->second.music) {
    if (musicSound_ == id) stop(musicChannel_);
    Mix_FreeMusic(it->second.music);
  }
  if (it->second.chunk) {
    // One chunk can sound on several channels at once, so each is checked before the memory goes.
    for (int c = 1; c <= kChannels; ++c)
      if (Mix_GetChunk(c - 1) == it->second.chunk) Mix_HaltChannel(c - 1);
    Mix_FreeChunk(it->second.chunk);
  }
  sounds_.erase(it);
}

}  // namespace engine
