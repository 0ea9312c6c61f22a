#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/core/images.h"
#include "engine/headless/audioRecorder.h"
#include "engine/headless/headless.h"
#include "engine/headless/headlessServices.h"
#include "engine/sdl/audioMixer.h"
#include "engine/services/audio.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

class AudioTest : public EngineTest {};

TEST_F(AudioTest, HeadlessRecordsEffectsOnFreeChannelsForTheirLength) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  AudioRecorder* rec = audioRecorder();
  ASSERT_NE(rec, nullptr);
  // Makes sure that the calls through audio() below end up in the recorder whose plays are
  // examined.
  ASSERT_EQ(&audio(), rec);
  SoundId coin = audio().loadSound("sound/s_coin_00.ogg");
  SoundId hit = audio().loadSound("sound/s_hit_01.ogg");
  ASSERT_NE(coin, 0);
  ASSERT_NE(hit, 0);
  int64_t coinMs = oggLengthMs(std::string(TAPSMITH_RES_DIR) + "/sound/s_coin_00.ogg");
  // A sanity range for the length, which later drives the clock; it also catches the -1 that
  // oggLengthMs returns on failure.
  ASSERT_GT(coinMs, 20);
  ASSERT_LT(coinMs, 10000);

  int ch = audio().findFreeChannel();
  EXPECT_EQ(ch, 1);
  // Set before play, because the recorded entry is expected to carry the channel's volume.
  audio().setVolume(ch, 0.65f);
  EXPECT_EQ(audio().play(coin, {.channel = ch}), ch);
  EXPECT_TRUE(audio().isChannelPlaying(ch));
  // Effects overlap: the next free channel is another one while the first still sounds.
  int ch2 = audio().findFreeChannel();
  EXPECT_EQ(ch2, 2);
  EXPECT_EQ(audio().play(hit, {.channel = ch2}), ch2);

  // Goes 20 ms past the end of the coin sound. Channel 1 is then the lowest free one, whether or
  // not the hit on channel 2 still sounds.
  h.advance(int(coinMs) + 20);
  EXPECT_FALSE(audio().isChannelPlaying(ch)) << "an effect frees its channel when it has played";
  EXPECT_EQ(audio().findFreeChannel(), 1);

  // Entries stay in the list after their sound has ended.
  ASSERT_GE(rec->plays().size(), 2u);
  const auto& p = rec->plays()[0];
  EXPECT_EQ(p.path, "sound/s_coin_00.ogg");
  EXPECT_EQ(p.channel, 1);
  EXPECT_FLOAT_EQ(p.volume, 0.65f);
  EXPECT_EQ(p.loops, 0);
  EXPECT_FALSE(p.stream);
}

// The length comes from the last page; long music files keep it far from the start.
TEST_F(AudioTest, OggLengthReadsTheLastPageOfShortAndLongFiles) {
  // Exact lengths of the shipped files in milliseconds; replacing one of these sounds means
  // updating its number here.
  const struct {
    const char* file;
    int64_t ms;
  } cases[] = {{"s_coin_00.ogg", 349}, {"m_intro.ogg", 40000}, {"m_loading.ogg", 50000}};
  for (const auto& c : cases)
    EXPECT_EQ(oggLengthMs(std::string(TAPSMITH_RES_DIR) + "/sound/" + c.file), c.ms) << c.file;

  const auto dir = testOutput::scratch("ogg_length");
  std::filesystem::create_directories(dir);
  std::ifstream in(std::string(TAPSMITH_RES_DIR) + "/sound/m_loading.ogg", std::ios::binary);
  const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The temporary stream is destroyed at the end of its statement, so the file is flushed and
  // closed before its path is handed to oggLengthMs.
  auto write = [&](const std::string& name, const std::string& bytes) {
    std::ofstream(dir / name, std::ios::binary) << bytes;
    return (dir / name).string();
  };
  EXPECT_EQ(oggLengthMs(write("head.ogg", whole.substr(0, 40))), -1) << "shorter than its first page";
  EXPECT_EQ(oggLengthMs(write("text.ogg", std::string(100000, 'x'))), -1) << "not an Ogg file";
  EXPECT_EQ(oggLengthMs((dir / "missing.ogg").string()), -1);
  // Cut before its last page: the length is that of the last page still there.
  const int64_t cut = oggLengthMs(write("cut.ogg", whole.substr(0, whole.size() / 2)));
  EXPECT_GT(cut, 0);
  EXPECT_LT(cut, 50000);
  std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, MusicStreamLoopsForeverWithItsFadeAndOnlyOnePlays) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  AudioRecorder* rec = audioRecorder();
  SoundId boss = audio().loadStream("sound/boss_fight_1.ogg");
  SoundId loading = audio().loadStream("sound/m_loading.ogg");
  ASSERT_NE(boss, 0);
  ASSERT_NE(loading, 0);
  int ch = audio().findFreeChannel();
  int played = audio().play(boss, {.channel = ch, .loops = -1, .fadeInMs = 5000});
  EXPECT_EQ(played, ch);
  audio().setVolume(ch, 0.65f);
  h.advance(10 * 60 * 1000);
  EXPECT_TRUE(audio().isChannelPlaying(ch)) << "a looping track never ends by itself";
  EXPECT_NE(audio().findFreeChannel(), ch);

  // The looping boss track still holds ch, so ch2 is a different channel. The old track therefore
  // stops because of the single-stream rule, not because its channel was reused.
  int ch2 = audio().findFreeChannel();
  audio().play(loading, {.channel = ch2, .loops = -1, .fadeInMs = 5000});
  EXPECT_FALSE(audio().isChannelPlaying(ch)) << "a new stream stops the old one";
  EXPECT_TRUE(audio().isChannelPlaying(ch2));
  audio().stop(ch2);
  EXPECT_FALSE(audio().isChannelPlaying(ch2));
  audio().dispose(loading);
  EXPECT_EQ(audio().play(loading, {}), 0) << "a disposed sound plays nothing";

  // Two, not three: the refused play of the disposed sound is not recorded. It adds no log line
  // either, so the dispose entry is still the last one.
  ASSERT_EQ(rec->plays().size(), 2u);
  EXPECT_TRUE(rec->plays()[0].stream);
  EXPECT_EQ(rec->plays()[0].loops, -1);
  EXPECT_EQ(rec->plays()[0].fadeInMs, 5000);
  EXPECT_EQ(rec->log().back(), "dispose sound/m_loading.ogg");
}

// An hour of play is hundreds of thousands of plays: only the most recent are kept.
TEST_F(AudioTest, TheRecordsKeepOnlyTheMostRecentPlaysAndLines) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  AudioRecorder* rec = audioRecorder();
  ASSERT_NE(rec, nullptr);
  rec->clearRecords();
  const SoundId click = audio().loadSound("sound/s_click_01.ogg");
  ASSERT_NE(click, 0);
  constexpr int kOver = 25;
  const int total = int(AudioRecorder::kKept) + kOver;
  for (int i = 0; i < total; ++i) {
    const int channel = 1 + i % Audio::kChannels;
    ASSERT_EQ(audio().play(click, {.channel = channel}), channel);
    h.advance(1);
  }
  ASSERT_EQ(rec->plays().size(), AudioRecorder::kKept);
  // The first kept is play number kOver: the ones before it went, in order.
  EXPECT_EQ(rec->plays().front().channel, 1 + kOver % Audio::kChannels);
  EXPECT_EQ(rec->plays().back().channel, 1 + (total - 1) % Audio::kChannels);
  EXPECT_LT(rec->plays().front().atMs, rec->plays().back().atMs);
  ASSERT_EQ(rec->log().size(), AudioRecorder::kKept);
  EXPECT_EQ(rec->log().front().rfind("play ", 0), 0u) << "the load line went first: " << rec->log().front();
  EXPECT_EQ(rec->log().back(), "play sound/s_click_01.ogg " + std::to_string(1 + (total - 1) % Audio::kChannels));
}

TEST_F(AudioTest, MissingFileLoadsNothingAndPlaysNothing) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  // Cleared so that the count below covers just this load and play; playing id 0 must not add a
  // second message.
  logs.clear();
  SoundId s = audio().loadSound("sound/no_such_sound.ogg");
  EXPECT_EQ(s, 0);
  EXPECT_EQ(audio().play(s, {}), 0);
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("no_such_sound"), std::string::npos);
  EXPECT_TRUE(audioRecorder()->plays().empty());
}

TEST_F(AudioTest, BusyChannelsRunOut) {
  Headless h({.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  SoundId loop = audio().loadSound("sound/s_click_01.ogg");
  // Endless loops keep each channel busy, and with no channel requested the sounds fill them in
  // order from 1 up to kChannels.
  for (int i = 0; i < Audio::kChannels; ++i) EXPECT_EQ(audio().play(loop, {.loops = -1}), i + 1);
  EXPECT_EQ(audio().findFreeChannel(), 0);
  EXPECT_EQ(audio().play(loop, {}), 0) << "no free channel: the effect is dropped";
  audio().stop(0);
  EXPECT_EQ(audio().findFreeChannel(), 1);
}

// The tests run with SDL_AUDIODRIVER=dummy: the real mixer must go silent with one line.
TEST_F(AudioTest, MixerWithoutAnAudioDeviceIsSilentAndSaysSoOnce) {
  // The last argument overwrites an existing value. The variable must be set before the mixer is
  // constructed, since SDL consults it when it starts audio.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  logs.clear();
  {
    // The inner block destroys the mixer before the messages are counted, so anything logged on
    // destruction counts too.
    AudioMixer mixer;
    EXPECT_FALSE(mixer.available());
    EXPECT_EQ(mixer.loadSound("sound/s_coin_00.ogg"), 0);
    EXPECT_EQ(mixer.loadStream("sound/m_intro.ogg"), 0);
    EXPECT_EQ(mixer.play(0, {.loops = -1, .fadeInMs = 5000}), 0);
    // Channel bookkeeping goes on without a device: a free channel is still reported and a volume
    // reads back as set, so callers need no special case.
    EXPECT_NE(mixer.findFreeChannel(), 0);
    mixer.setVolume(1, 0.65f);
    EXPECT_FLOAT_EQ(mixer.volume(1), 0.65f);
    mixer.stop(0);
    // No sound was ever loaded, so this id is unknown to the mixer; the call must pass without a
    // message.
    mixer.dispose(3);
  }
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_NE(logs[0].find("no audio device"), std::string::npos);
}

// SDL's disk driver is a real device that writes to a file: the whole SDL_mixer path runs.
TEST_F(AudioTest, MixerOnARealDevicePlaysEffectsAndOneLoopingStream) {
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  // Throws the driver's output away instead of leaving an audio file behind.
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  std::string oldRes = resourceDir();
  setResourceDir(TAPSMITH_RES_DIR);
  logs.clear();
  {
    AudioMixer mixer;
    if (!mixer.available()) {
      // GTEST_SKIP returns from the test at once, so the settings are restored before it, not by
      // the lines at the end.
      SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
      setResourceDir(oldRes);
      GTEST_SKIP() << "no disk audio driver in this SDL";
    }
    EXPECT_TRUE(logs.empty());
    SoundId fx = mixer.loadSound("sound/s_boss_died_01.ogg");
    SoundId track = mixer.loadStream("sound/m_intro.ogg");
    SoundId other = mixer.loadStream("sound/m_loading.ogg");
    ASSERT_NE(fx, 0);
    ASSERT_NE(track, 0);
    EXPECT_EQ(mixer.loadSound("sound/none.ogg"), 0);

    int ch = mixer.findFreeChannel();
    EXPECT_EQ(ch, 1);
    mixer.setVolume(ch, 0.65f);
    EXPECT_EQ(mixer.play(fx, {.channel = ch}), ch);
    EXPECT_TRUE(mixer.isChannelPlaying(ch));
    int mch = mixer.findFreeChannel();
    EXPECT_EQ(mch, 2) << "the effect still holds channel 1";
    EXPECT_EQ(mixer.play(track, {.channel = mch, .loops = -1, .fadeInMs = 5000}), mch);
    mixer.setVolume(mch, 0.65f);
    EXPECT_TRUE(mixer.isChannelPlaying(mch));
    EXPECT_EQ(mixer.findFreeChannel(), 3) << "the stream's channel is taken";
    // Channels 1 and 2 are taken, so this is 3, and the first track has to be stopped by the
    // mixer's own rule.
    int m2 = mixer.findFreeChannel();
    EXPECT_EQ(mixer.play(other, {.channel = m2, .loops = -1}), m2);
    EXPECT_FALSE(mixer.isChannelPlaying(mch)) << "one stream at a time";
    mixer.stop(m2);
    EXPECT_FALSE(mixer.isChannelPlaying(m2));
    mixer.dispose(fx);
    EXPECT_FALSE(mixer.isChannelPlaying(ch)) << "disposing stops the sound first";
    EXPECT_EQ(mixer.play(fx, {}), 0);
  }
  // Runs after the block has destroyed the mixer. The environment outlives the test, so later
  // tests in this process would otherwise open the disk driver.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  setResourceDir(oldRes);
}
