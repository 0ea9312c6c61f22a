#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/uiFixture.h"
#include "src/model/gameGlobals.h"
#include "src/ui/sfx.h"

namespace {

class SfxTest : public UiTest {};

TEST_F(SfxTest, LoadsEveryEffectOnceAtFirstUse) {
  mixer().clearRecords();
  sfx::Bank& bank = sfx::bank();
  EXPECT_EQ(bank.fileType, "ogg");
  std::set<std::string> loaded;
  int loads = 0;
  // rfind with position 0 tests for a prefix, and substr(5) drops "load " to leave the path. The
  // set drops repeats, so names that share a file count as several loads but one path.
  for (const auto& line : mixer().log())
    if (line.rfind("load ", 0) == 0) {
      ++loads;
      loaded.insert(line.substr(5));
    }
  EXPECT_EQ(loads, sfx::kEffectCount);
  EXPECT_EQ(loaded.size(), 38u);  // the three quest chops share one file
  for (int i = 0; i < sfx::kEffectCount; ++i) {
    std::string_view name = sfx::handleNames()[i];
    SCOPED_TRACE(std::string(name));
    EXPECT_NE(sfx::handle(name), 0);
    EXPECT_TRUE(loaded.count("sound/" + std::string(sfx::fileOf(name)) + ".ogg"));
  }
  EXPECT_EQ(sfx::handle("sBaseButton"), bank.sBaseButton);
  EXPECT_EQ(sfx::handle("sHit_3"), bank.sHit_3);
  // An unknown name gives 0, the same value that stands for no music in the bank.
  EXPECT_EQ(sfx::handle("sNoSuchSound"), 0);
  EXPECT_EQ(sfx::fileOf("sCoin_1"), "s_coin_00");
  EXPECT_EQ(sfx::fileOf("sCardSlide"), "s_card");
  EXPECT_EQ(sfx::fileOf("sQuestChop_3"), "s_quest_chop_0");
  EXPECT_EQ(sfx::fileOf("sQuestChop_1"), sfx::fileOf("sQuestChop_2"));
  sfx::bank();
  EXPECT_EQ(mixer().loadedCount(), sfx::kEffectCount);  // no second load
}

TEST_F(SfxTest, EffectsLoadAFewAtATimeAndMusicLoadsNone) {
  // Starts from an empty bank, whatever ran before in this process; otherwise there would be
  // nothing left to load in slices.
  sfx::resetBank();
  mixer().clearRecords();
  ASSERT_TRUE(sfx::loadMusic("m_intro"));
  ASSERT_TRUE(sfx::playMusic());
  EXPECT_EQ(mixer().loadedCount(), 1) << "only the track";
  auto loads = [&] {
    int n = 0;
    for (const auto& line : mixer().log()) n += line.rfind("load ", 0) == 0;
    return n;
  };
  EXPECT_FALSE(sfx::loadEffects(4));
  EXPECT_EQ(loads(), 4);
  // Loading follows the order of handleNames(), so after four effects the last line names the one
  // at index 3.
  EXPECT_EQ(mixer().log().back(), "load sound/" + std::string(sfx::fileOf(sfx::handleNames()[3])) + ".ogg");
  int calls = 1;  // the one above
  do ++calls;
  while (!sfx::loadEffects(4));
  // The call that loads the last slice already returns true, so no extra call is needed: 40
  // effects in fours take 10 calls.
  EXPECT_EQ(calls, sfx::kEffectCount / 4);
  EXPECT_EQ(loads(), sfx::kEffectCount);
  EXPECT_TRUE(sfx::loadEffects(4));
  sfx::bank();
  EXPECT_EQ(loads(), sfx::kEffectCount) << "nothing loaded twice";
  for (int i = 0; i < sfx::kEffectCount; ++i) EXPECT_NE(sfx::handle(sfx::handleNames()[i]), 0) << sfx::handleNames()[i];

  // The bank asked for half way through loads the rest at once.
  sfx::resetBank();
  mixer().clearRecords();
  sfx::loadEffects(10);
  // Ten effects are there already; bank() has to add the others without loading those ten again,
  // or the count below would be too high.
  EXPECT_NE(sfx::bank().sQuestSpark, 0);
  EXPECT_EQ(loads(), sfx::kEffectCount);
}

TEST_F(SfxTest, FileTypeByPlatform) {
  for (const char* apple : {"iOS", "macOS", "tvOS"}) EXPECT_EQ(sfx::fileTypeFor(apple), "aac");
  for (const char* other : {"android", "desktop", "win32", ""}) EXPECT_EQ(sfx::fileTypeFor(other), "ogg");
}

TEST_F(SfxTest, PlaySoundFollowsTheOptionAtEveryCall) {
  sfx::bank();
  mixer().clearRecords();
  EXPECT_TRUE(sfx::playSound(sfx::bank().sCoin_2));
  ASSERT_EQ(mixer().plays().size(), 1u);
  const auto& play = mixer().plays()[0];
  EXPECT_EQ(play.path, "sound/s_coin_01.ogg");
  EXPECT_NEAR(play.volume, sfx::kVolume, 1e-6);
  EXPECT_EQ(play.loops, 0);

  // The handle is the same as before: the option is read when a sound is played, so no reload is
  // needed, and a refused sound leaves no play record.
  GAME_OPTIONS.sound = false;
  EXPECT_FALSE(sfx::playSound(sfx::bank().sCoin_2));
  EXPECT_FALSE(sfx::playSound("sHit_1"));
  EXPECT_EQ(mixer().plays().size(), 1u);

  GAME_OPTIONS.sound = true;
  EXPECT_TRUE(sfx::playSound("sHit_1"));
  EXPECT_FALSE(sfx::playSound("sNoSuchSound"));
  ASSERT_EQ(mixer().plays().size(), 2u);
  EXPECT_EQ(mixer().plays()[1].path, "sound/s_hit_01.ogg");
  // Overlapping effects each get their own channel.
  EXPECT_NE(mixer().plays()[0].channel, mixer().plays()[1].channel);
}

TEST_F(SfxTest, MusicLoadsPlaysLoopingWithFadeAndStops) {
  mixer().clearRecords();
  EXPECT_TRUE(sfx::loadMusic("m_loading"));
  EXPECT_TRUE(sfx::playMusic());
  // Held by reference, so that the checks after stopMusic() read the live bank and not an old
  // copy.
  auto& bank = sfx::bank();
  ASSERT_NE(bank.currentMusic, 0);
  ASSERT_EQ(playsOf("sound/m_loading.ogg"), 1);
  const auto& play = mixer().plays().back();
  EXPECT_TRUE(play.stream);
  // -1 means endless looping, while the effects are played with 0.
  EXPECT_EQ(play.loops, -1);
  EXPECT_EQ(play.fadeInMs, sfx::kMusicFadeInMs);
  EXPECT_NEAR(mixer().volume(bank.currentMusic), sfx::kVolume, 1e-6);
  EXPECT_TRUE(mixer().isChannelPlaying(bank.currentMusic));

  // Copied first, because stopMusic() sets currentMusic to 0 and the channel could not be asked
  // about afterwards.
  int channel = bank.currentMusic;
  sfx::stopMusic();
  EXPECT_FALSE(mixer().isChannelPlaying(channel));
  EXPECT_EQ(bank.Music, 0);
  EXPECT_EQ(bank.currentMusic, 0);
  sfx::stopMusic();  // nothing held: nothing happens
}

TEST_F(SfxTest, MusicSwitchedOffLoadsAndPlaysNothing) {
  GAME_OPTIONS.music = false;
  mixer().clearRecords();
  EXPECT_FALSE(sfx::loadMusic("boss_fight_1"));
  EXPECT_FALSE(sfx::playMusic());
  sfx::stopMusic();
  for (const auto& line : mixer().log()) EXPECT_EQ(line.rfind("stream", 0), std::string::npos) << line;
  for (const auto& p : mixer().plays()) EXPECT_FALSE(p.stream);
  EXPECT_EQ(sfx::bank().Music, 0);
}

TEST_F(SfxTest, StopMusicLeavesALoadedTrackThatDoesNotPlay) {
  ASSERT_TRUE(sfx::loadMusic("m_intro"));
  sfx::SoundId held = sfx::bank().Music;
  // Only a playing track is let go. One that is loaded but not started keeps its handle, so a stop
  // between load and play costs no second load.
  sfx::stopMusic();
  EXPECT_EQ(sfx::bank().Music, held);
  // Then playing it works as usual.
  EXPECT_TRUE(sfx::playMusic());
  EXPECT_TRUE(mixer().isChannelPlaying(sfx::bank().currentMusic));
}

TEST_F(SfxTest, LoadingTrackReplacesThePlayingBossTrack) {
  sfx::loadMusic("boss_fight_1");
  sfx::playMusic();
  int bossChannel = sfx::bank().currentMusic;
  sfx::loadMusic("m_loading");
  EXPECT_FALSE(mixer().isChannelPlaying(bossChannel));
  sfx::playMusic();
  int playing = 0;
  // Channels are numbered from 1, so kChannels itself is included. All of them are counted,
  // because the new track need not sit on the boss track's channel.
  for (int c = 1; c <= engine::Audio::kChannels; ++c)
    if (mixer().isChannelPlaying(c)) ++playing;
  EXPECT_EQ(playing, 1);
  sfx::stopMusic();
  for (int c = 1; c <= engine::Audio::kChannels; ++c) EXPECT_FALSE(mixer().isChannelPlaying(c));
}

}  // namespace
