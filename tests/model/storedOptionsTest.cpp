#include <gtest/gtest.h>

#include "persistFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"

namespace {

using StoredOptionsTest = SaveFolderTest;

// The menu reads the switches back from the settings file: a stored flag wins, a key
// missing or holding no flag keeps the value given, and the options in play are untouched.
TEST_F(StoredOptionsTest, StoredFlagsWinAndTheRestKeepsTheGivenValue) {
  engine::store().set(saveFile::settings, "music", false);
  engine::store().set(saveFile::settings, "auto_boss_fight", "yes");
  const GameOptions given{.music = true, .sound = false, .auto_boss_fight = true, .hd_graphic = true};
  const GameOptions stored = persist::storedOptions(given);
  EXPECT_FALSE(stored.music);
  EXPECT_FALSE(stored.sound);
  EXPECT_TRUE(stored.auto_boss_fight);
  EXPECT_TRUE(stored.hd_graphic);

  GAME_OPTIONS.sound = true;
  persist::storeOptions();
  EXPECT_EQ(engine::store().get(saveFile::settings, "sound"), engine::Json(true));
  EXPECT_EQ(engine::store().get(saveFile::settings, "music"), engine::Json(GAME_OPTIONS.music));
  EXPECT_TRUE(persist::storedOptions(given).sound);
}

}  // namespace
