/*
 * Maps effect names to sound files and plays them, together with one streamed music track, through
 * the engine's mixer. A single lazily made bank holds the ids, and a counter beside it tells how
 * far the effect table has been loaded. Effects go through bank(), which completes the loading,
 * while music uses held() and so waits for no effect. For music, loadMusic has to succeed before
 * playMusic has a track to start.
 */
#include "src/ui/sfx.h"

#include <array>
#include <memory>

#include "engine/services/device.h"
#include "src/model/gameGlobals.h"

namespace sfx {
namespace {

// The member pointer lets one loop or lookup reach the right Bank field without a switch over
// names.
struct Entry {
  std::string_view name;
  std::string_view file;
  SoundId Bank::*field;
};

// Row order is both the loading order and the order of handleNames. A new effect needs a Bank
// field, a row here and a higher kEffectCount; with too few rows the last entries would hold null
// member pointers, which loadEffects would write through.
constexpr Entry kEffects[kEffectCount] = {
    {"sAdAlert", "s_ads_alert", &Bank::sAdAlert},
    {"sBossButton", "s_boss_button", &Bank::sBossButton},
    {"sBaseButton", "s_base_button", &Bank::sBaseButton},
    {"sBossDied_1", "s_boss_died_01", &Bank::sBossDied_1},
    {"sBossDied_2", "s_boss_died_02", &Bank::sBossDied_2},
    {"sBossDied_3", "s_boss_died_03", &Bank::sBossDied_3},
    {"sBossDied_4", "s_boss_died_04", &Bank::sBossDied_4},
    {"sCardSlide", "s_card", &Bank::sCardSlide},
    {"sCardOpen", "s_card_opened", &Bank::sCardOpen},
    {"sCardSelect", "s_card_select", &Bank::sCardSelect},
    {"sChestOpened", "s_chest_open", &Bank::sChestOpened},
    {"sClick", "s_click_01", &Bank::sClick},
    {"sClickMaBtn", "s_click_main_buttons", &Bank::sClickMaBtn},
    {"sCoin_1", "s_coin_00", &Bank::sCoin_1},
    {"sCoin_2", "s_coin_01", &Bank::sCoin_2},
    {"sCoin_3", "s_coin_02", &Bank::sCoin_3},
    {"sHitCrit", "s_critical_hit", &Bank::sHitCrit},
    {"sHit_1", "s_hit_01", &Bank::sHit_1},
    {"sHit_2", "s_hit_02", &Bank::sHit_2},
    {"sHit_3", "s_hit_03", &Bank::sHit_3},
    {"sHit_4", "s_hit_04", &Bank::sHit_4},
    {"sHit_5", "s_hit_05", &Bank::sHit_5},
    {"sHitChest", "s_chest_hit", &Bank::sHitChest},
    {"sLose", "s_lose", &Bank::sLose},
    {"sMonsterDead_1", "s_monster_dead_01", &Bank::sMonsterDead_1},
    {"sMonsterDead_2", "s_monster_dead_02", &Bank::sMonsterDead_2},
    {"sMonsterDead_3", "s_monster_dead_03", &Bank::sMonsterDead_3},
    {"sMonsterDead_4", "s_monster_dead_04", &Bank::sMonsterDead_4},
    {"sMonsterDead_5", "s_monster_dead_05", &Bank::sMonsterDead_5},
    {"sTaskFinished", "s_task_finished", &Bank::sTaskFinished},
    {"sTaskNew", "s_task_new", &Bank::sTaskNew},
    {"sUpgrade_1", "s_upgrade_01", &Bank::sUpgrade_1},
    {"sUpgrade_2", "s_upgrade_02", &Bank::sUpgrade_2},
    {"sUpgrade_3", "s_upgrade_03", &Bank::sUpgrade_3},
    {"sUpgrade_4", "s_upgrade_04", &Bank::sUpgrade_4},
    {"sUpgrade_5", "s_upgrade_05", &Bank::sUpgrade_5},
    {"sQuestChop_1", "s_quest_chop_0", &Bank::sQuestChop_1},
    {"sQuestChop_2", "s_quest_chop_0", &Bank::sQuestChop_2},
    {"sQuestChop_3", "s_quest_chop_0", &Bank::sQuestChop_3},
    {"sQuestSpark", "s_quest_spark", &Bank::sQuestSpark},
};

// Copies the names into an array of their own at compile time, so that handleNames can give out a
// plain pointer to consecutive names.
constexpr auto makeNames() {
  std::array<std::string_view, kEffectCount> names{};
  for (int i = 0; i < kEffectCount; ++i) names[i] = kEffects[i].name;
  return names;
}
constexpr std::array<std::string_view, kEffectCount> kNames = makeNames();

std::unique_ptr<Bank>& slot() {
  static std::unique_ptr<Bank> b;
  return b;
}

// Index of the next row to load, so rows below it have been asked for already.
int& effectsLoaded() {
  static int n = 0;
  return n;
}

// The bank with its file type, its effects loaded or not: music needs no effect.
Bank& held() {
  auto& b = slot();
  if (!b) {
    b = std::make_unique<Bank>();
    b->fileType = engine::device().isIOS() ? "aac" : fileTypeFor(engine::device().platformName());
    // A new bank has every id at 0, so loading must start again from the first row. resetBank
    // relies on this and drops only the bank.
    effectsLoaded() = 0;
  }
  return *b;
}

const Entry* find(std::string_view name) {
  for (const auto& e : kEffects)
    if (e.name == name) return &e;
  return nullptr;
}

// Stops the held track if it plays and releases it.
void releaseMusic(Bank& b) {
  auto& mixer = engine::audio();
  // The channel is stopped before its stream is disposed of. Both ids end at 0, so a second call
  // does nothing.
  if (b.currentMusic != 0) mixer.stop(b.currentMusic);
  b.currentMusic = 0;
  if (b.Music != 0) mixer.dispose(b.Music);
  b.Music = 0;
}

}  // namespace

std::string fileTypeFor(std::string_view platformName) {
  // The match is exact, including case: "IOS" would give "ogg".
  if (platformName == "iOS" || platformName == "ios" || platformName == "macOS" || platformName == "macos" ||
      platformName == "tvOS" || platformName == "tvos")
    return "aac";
  return "ogg";
}

bool loadEffects(int count) {
  Bank& b = held();
  int& loaded = effectsLoaded();
  // Goes on where the last call stopped. With 36 loaded and a count of 10, it loads four, stops at
  // 40 and returns true. A count of zero or less loads nothing and only reports. A row counts as
  // loaded even if the mixer gave 0, so it is not tried again.
  for (; loaded < kEffectCount && count > 0; ++loaded, --count) {
    const Entry& e = kEffects[loaded];
    b.*(e.field) = engine::audio().loadSound(soundPath(e.file));
  }
  return loaded == kEffectCount;
}

Bank& bank() {
  loadEffects(kEffectCount);
  return *slot();
}

std::string soundPath(std::string_view fileName) {
  // This must use held(), not bank(): loadEffects calls it for each file, and bank() would start
  // loading again from inside that loop.
  return "sound/" + std::string(fileName) + "." + held().fileType;
}

SoundId handle(std::string_view handleName) {
  const Entry* e = find(handleName);
  // An unknown name returns 0 without making the bank load.
  return e ? bank().*(e->field) : 0;
}

std::string_view fileOf(std::string_view handleName) {
  const Entry* e = find(handleName);
  return e ? e->file : std::string_view();
}

const std::string_view* handleNames() { return kNames.data(); }

int getFreeChannel() { return engine::audio().findFreeChannel(); }

bool playSound(SoundId effect) {
  if (!GAME_OPTIONS.sound) return false;
  bank();
  int channel = getFreeChannel();
  if (channel == 0) return false;  // every channel busy: this effect is dropped
  auto& mixer = engine::audio();
  mixer.setVolume(channel, kVolume);
  return mixer.play(effect, {.channel = channel}) != 0;
}

bool playSound(std::string_view handleName) {
  // Checked before the lookup too, so that with sound off no effect is loaded just to find its id.
  if (!GAME_OPTIONS.sound) return false;
  const Entry* e = find(handleName);
  if (!e) return false;
  return playSound(bank().*(e->field));
}

bool loadMusic(const std::string& name) {
  if (!GAME_OPTIONS.music) return false;
  Bank& b = held();
  // The old track goes before the new one is asked for, so a failed load leaves no track held.
  // With music off the function returned earlier and the held track stays.
  releaseMusic(b);
  b.Music = engine::audio().loadStream(soundPath(name));
  return b.Music != 0;
}

bool playMusic() {
  if (!GAME_OPTIONS.music) return false;
  Bank& b = held();
  if (b.Music == 0) return false;
  int channel = getFreeChannel();
  if (channel == 0) return false;
  auto& mixer = engine::audio();
  int playing = mixer.play(b.Music, {.channel = channel, .loops = -1, .fadeInMs = kMusicFadeInMs});
  if (playing == 0) return false;
  // Recorded only once play has succeeded, since stopMusic takes a nonzero channel to mean that
  // the track was started.
  b.currentMusic = playing;
  mixer.setVolume(playing, kVolume);
  return true;
}

void stopMusic() {
  // Looks at the slot directly, so that stopping music never creates a bank.
  auto& b = slot();
  if (!b || b->Music == 0 || b->currentMusic == 0) return;
  if (!engine::audio().isChannelPlaying(b->currentMusic)) return;
  releaseMusic(*b);
}

void resetBank() { slot().reset(); }

}  // namespace sfx
