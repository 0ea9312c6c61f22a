#pragma once
#include <string>
#include <string_view>

#include "engine/services/audio.h"

// The game's one sound bank: every effect loaded once, at first use or a few at a
// time over the first frames of the start, and the single music track that may be
// playing. Every call reads the sound and music options anew, so a change on the
// settings page counts from the next sound on.
namespace sfx {

using engine::SoundId;

struct Bank {
  std::string fileType;  // "aac" on Apple systems, "ogg" elsewhere

  SoundId sAdAlert = 0, sBossButton = 0, sBaseButton = 0;
  SoundId sBossDied_1 = 0, sBossDied_2 = 0, sBossDied_3 = 0, sBossDied_4 = 0;
  SoundId sCardSlide = 0, sCardOpen = 0, sCardSelect = 0;
  SoundId sChestOpened = 0, sClick = 0, sClickMaBtn = 0;
  SoundId sCoin_1 = 0, sCoin_2 = 0, sCoin_3 = 0;
  SoundId sHitCrit = 0;
  SoundId sHit_1 = 0, sHit_2 = 0, sHit_3 = 0, sHit_4 = 0, sHit_5 = 0;
  SoundId sHitChest = 0, sLose = 0;
  SoundId sMonsterDead_1 = 0, sMonsterDead_2 = 0, sMonsterDead_3 = 0, sMonsterDead_4 = 0, sMonsterDead_5 = 0;
  SoundId sTaskFinished = 0, sTaskNew = 0;
  SoundId sUpgrade_1 = 0, sUpgrade_2 = 0, sUpgrade_3 = 0, sUpgrade_4 = 0, sUpgrade_5 = 0;
  SoundId sQuestChop_1 = 0, sQuestChop_2 = 0, sQuestChop_3 = 0;
  SoundId sQuestSpark = 0;

  SoundId Music = 0;     // the streamed track held, 0 for none
  int currentMusic = 0;  // the channel it plays on, 0 for none
};

inline constexpr float kVolume = 0.65f;
inline constexpr int kMusicFadeInMs = 5000;
inline constexpr int kEffectCount = 40;

// The bank; the first call loads every effect not loaded yet.
Bank& bank();
// Loads up to `count` more effects, in the bank's order; true once every one is loaded.
// Playing music loads none.
bool loadEffects(int count);

// "aac" for iOS, macOS and tvOS, "ogg" for every other platform name.
std::string fileTypeFor(std::string_view platformName);
// "sound/" + name + "." + fileType.
std::string soundPath(std::string_view fileName);

// The effect of a handle name ("sHit_3"); 0 for a name the bank does not have.
SoundId handle(std::string_view handleName);
// The file name (without folder and extension) a handle loads; empty when unknown.
std::string_view fileOf(std::string_view handleName);
// Every handle name, in the bank's order.
const std::string_view* handleNames();

// Plays an effect once on a free channel at volume 0.65; false when sounds are off
// (or no channel was free).
bool playSound(SoundId effect);
bool playSound(std::string_view handleName);
// A channel on which nothing plays; 0 when every one is busy.
int getFreeChannel();
// Replaces the held track with "sound/<name>.<fileType>", streamed; nothing when
// music is off.
bool loadMusic(const std::string& name);
// Loops the held track without end, fading in over 5 s; nothing when music is off.
bool playMusic();
// Stops and releases the held track, only when it is loaded and playing.
void stopMusic();

// Forgets the bank so that the next use loads it again (tests switch mixers).
void resetBank();

}  // namespace sfx
