#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/wait.h>
#include <unistd.h>

#include "engine/services/device.h"
#include "engine/services/files.h"
#include "persistFixture.h"
#include "persistGameState.h"
#include "src/model/mngLevel.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"

namespace {

using nlohmann::json;

class PersistTest : public SaveFolderTest {
 protected:
  // The base runs first because it creates the folder and points the store at it; the simulator
  // flag then makes the next load choose plain JSON.
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);  // plain JSON files unless a test says otherwise
  }
  void TearDown() override {
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }

  // Reads the disk, not the store, so a write still pending is not seen. A missing file gives a
  // null value and broken JSON a discarded one instead of an exception, so a test can check
  // is_object(). In secure mode the text is turned back into JSON first.
  json file(const std::string& name) {
    auto text = engine::Files::readText(path(name));
    if (!text) return json();
    if (engine::store().secureMode()) *text = engine::KeyValueStore::unsubstitute(*text);
    return json::parse(*text, nullptr, false);
  }
  // Goes round the store, so call it before persist::load(), while nothing is cached. The
  // temporary stream closes at the end of the statement, which puts the text in the file before
  // the next line runs.
  void writeFile(const std::string& name, const json& j) {
    std::ofstream(path(name)) << j.dump();
  }
  // Ends the run: every pending write done, the records in memory forgotten.
  void endRun() {
    // The flush has to come before the cache is dropped, since the files must hold the last save.
    // Secure mode is switched off so that the next load has to choose the form itself.
    engine::store().flush();
    engine::store().clearCache();
    engine::store().setSecureMode(false);
  }
  // Plays the passing of the store's 16 ms delay. Moving the clock alone writes nothing; update()
  // has to run after it.
  void waitForWrites() {
    engine::clock().advance(16);
    engine::store().update();
  }
};

TEST_F(PersistTest, FirstStartWritesEveryFileWithItsDefaultsAndLoadsANewGame) {
  persist::load();
  // Loading creates the defaults in memory, and the files appear once the delay has passed.
  for (const auto& f : saveFile::all()) EXPECT_FALSE(std::filesystem::exists(path(f))) << f;
  waitForWrites();
  EXPECT_FALSE(engine::store().hasPendingWrites());
  for (const auto& f : saveFile::all()) {
    json j = file(f);
    ASSERT_TRUE(j.is_object()) << f;
    EXPECT_TRUE(j["defaults"].is_object() && !j["defaults"].empty()) << f;
  }
  EXPECT_EQ(file("pldat_s.json")["lastLogin"], kStartWall);  // read at init, so a key now
  // A quest's reset time is its start plus 11520 seconds, which is 3 hours 12 minutes.
  EXPECT_EQ(file("pldat_q.json")["quest_one_time"], kStartWall + 11520);

  EXPECT_TRUE(GAME_OPTIONS.music);
  EXPECT_TRUE(GAME_OPTIONS.sound);
  EXPECT_FALSE(GAME_OPTIONS.auto_boss_fight);
  EXPECT_TRUE(GAME_OPTIONS.hd_graphic);
  EXPECT_EQ(playerStats.currentWeapon, "noviceSword");
  EXPECT_EQ(playerStats.playerInventory, (std::vector<InventoryEntry>{{"noviceSword", 1}}));
  EXPECT_EQ(resources.get("skill_points"), 3);
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(mngQuests.quests[0].id, 1);
  EXPECT_EQ(mngQuests.quests[2].timeReset, kStartWall + 11520);
}

TEST_F(PersistTest, OptionsComeFromTheSettingsFile) {
  // Three of the four options are the opposite of a new game's values, so they can come from
  // nowhere but this file. Sound has the same value in both.
  writeFile("settings.json", {{"music", false}, {"sound", true}, {"auto_boss_fight", true},
                              {"hd_graphic", false}, {"defaults", json::object()}});
  persist::load();
  EXPECT_FALSE(GAME_OPTIONS.music);
  EXPECT_TRUE(GAME_OPTIONS.sound);
  EXPECT_TRUE(GAME_OPTIONS.auto_boss_fight);
  EXPECT_FALSE(GAME_OPTIONS.hd_graphic);
}

TEST_F(PersistTest, OnADeviceTheFilesAreInTheDeviceForm) {
  engine::device().setSimulator(false);
  persist::load();
  EXPECT_TRUE(engine::store().secureMode());
  fillLateGame();
  saveGame();
  engine::store().flush();
  auto raw = engine::Files::readText(path("pldat_a.json"));
  ASSERT_TRUE(raw);
  // A key name that can't be found in the raw text shows that the file isn't plain JSON; the next
  // line shows that it still decodes.
  EXPECT_EQ(raw->find("currentWeapon"), std::string::npos);
  EXPECT_EQ(file("pldat_a.json")["gems"], 4321);

  const auto before = mngPlayerSpec.specsProgress[1].level;
  // endRun() leaves secure mode off, so the values return only if this load turns it on again
  // before reading.
  endRun();
  persist::load();
  EXPECT_EQ(mngPlayerSpec.specsProgress[1].level, before);
  EXPECT_EQ(resources.get("gems"), 4321);
}

TEST_F(PersistTest, SaveGameWritesTheLiveStateIntoEveryFile) {
  persist::load();
  fillLateGame();
  saveGame();
  EXPECT_FALSE(persist::saving());
  waitForWrites();

  json a = file("pldat_a.json");
  EXPECT_EQ(a["currentWeapon"], playerStats.currentWeapon);
  EXPECT_EQ(a["playerInventory"].size(), weaponTable().size());
  // Slot numbers become string keys, and the empty slot 2 has no key at all.
  EXPECT_EQ(a["weaponSlots"], (json{{"1", weaponTable()[5].id}, {"3", weaponTable()[8].id},
                                    {"4", weaponTable()[9].id}}));
  EXPECT_EQ(a["gold"], 1.5e12);
  EXPECT_EQ(a["buffs"], (json{{"dmg", 1}, {"gold", 0}, {"exp", 1}}));
  EXPECT_EQ(a["autoTap"], 120);
  // The weapon, inventory, slots, gold and gems are also kept in files of their own; these copies
  // must agree with the main player file.
  EXPECT_EQ(file("pldat_a_curr_weapon.json")["currentWeapon"], playerStats.currentWeapon);
  EXPECT_EQ(file("pldat_a_inv.json")["playerInventory"], a["playerInventory"]);
  EXPECT_EQ(file("pldat_a_w_slots.json")["weaponSlots"], a["weaponSlots"]);
  EXPECT_EQ(file("pldat_a_gold.json")["gold"], 1.5e12);
  EXPECT_EQ(file("pldat_a_gems.json")["gems"], 4321);

  json u = file("pldat_u.json");
  // The sums repeat fillLateGame's rule of 3 plus the length of the name: 7 letters and 17
  // letters.
  EXPECT_EQ(u["dmgBase"], 3 + 7);
  EXPECT_EQ(u["goldMonsterChance"], 3 + 17);

  json s = file("pldat_s.json");
  // The level manager's currentLevel and progress are stored among the statistics, under zone
  // names.
  EXPECT_EQ(s["cur_zone"], 188);
  EXPECT_EQ(s["cur_zone_progress"], 4);
  EXPECT_EQ(s["rebirths"], 6);
  EXPECT_EQ(s["lastLogin"], 1764579000);
  EXPECT_EQ(s["freeChsetTime"], 1764500000);

  json o = file("settings.json");
  EXPECT_EQ(o["music"], false);
  EXPECT_EQ(o["auto_boss_fight"], true);

  json q = file("pldat_q.json");
  EXPECT_EQ(q["q_reward_id"], 4);
  EXPECT_EQ(q["quest_two_id"], 10);
  EXPECT_EQ(q["quest_two_claimed"], true);
  // Quest three is index 2, so its progress is 2 with seed 0.
  EXPECT_EQ(q["quest_three_progress"], 2);
  EXPECT_EQ(q["quest_one_time"], 1764579600 + 11520);

  json sp = file("pldat_sp.json");
  EXPECT_EQ(sp["tree_version"], 1);
  // The crusher is the third class, 20 + 10 x 2 = 40; the duelist is the second, with 100.25 x 2 =
  // 200.5 experience.
  EXPECT_EQ(sp["crusher_level"], 40);
  EXPECT_EQ(sp["duelist_exp"], 200.5);
  EXPECT_EQ(sp["skill_points"], 17);
  EXPECT_EQ(sp["unlocked_talents"].size(), 60u);

  json ach = file("pldat_ach.json");
  // An achievement is stored as a bare array, so the order progress, level, completed is part of
  // the file format.
  for (const auto& [id, rec] : mngAchievements.achievements)
    EXPECT_EQ(ach[id], json::array({rec.currentProgress, rec.currentLevel, rec.isCompleted})) << id;
}

TEST_F(PersistTest, TheSavedStateComesBackAfterARestart) {
  persist::load();
  fillLateGame(1);
  saveGame();
  // Copies taken before the restart, because the live managers are about to be overwritten.
  const auto inventory = playerStats.playerInventory;
  const auto slots = playerStats.weaponSlots;
  const auto nodes = mngSkillTree.getNodesToSave();
  endRun();

  // A different live state, so only the files can bring the old one back.
  fillLateGame(2);
  persist::load();
  EXPECT_EQ(playerStats.playerInventory, inventory);
  EXPECT_EQ(playerStats.weaponSlots, slots);
  EXPECT_EQ(mngSkillTree.getNodesToSave(), nodes);
  EXPECT_EQ(resources.get("gold"), 1.5e12 + 1);
  // Seed 1 gives 188 + 1; the state put in place before the load had 190.
  EXPECT_EQ(mngLevel.currentLevel, 189);
  EXPECT_EQ(mngQuests.quests[1].id, 10);
  EXPECT_EQ(mngPlayerSpec.currentSpec, 2);
  EXPECT_EQ(GAME_OPTIONS.hd_graphic, true);
  // The record is second in the container, so its counter is 1: 3 + 1 + seed 1 = 5.
  EXPECT_EQ(mngAchievements.achievements["buy_upgrade"].currentProgress, 3 + 1 + 1);
}

TEST_F(PersistTest, TwoSavesWithinSixteenMillisecondsWriteEachFileOnceWithTheSecondValues) {
  persist::load();
  // Gets the first-start writes out of the way, so that the pending flag below speaks for the two
  // saves alone.
  waitForWrites();
  fillLateGame();
  saveGame();
  engine::clock().advance(8);
  // Only 8 ms have passed since the first save, so this update must not write yet.
  engine::store().update();
  resources.set("gold", 777);
  mngLevel.currentLevel = 9;
  saveGame();
  EXPECT_TRUE(engine::store().hasPendingWrites());
  // The delay counts from the first request and the second doesn't extend it. At 16 ms the files
  // are written with the values of the later save, 777 and zone 9.
  engine::clock().advance(8);  // 16 ms after the first call
  engine::store().update();
  EXPECT_FALSE(engine::store().hasPendingWrites());  // the second call asked for nothing more
  EXPECT_EQ(file("pldat_a.json")["gold"], 777);
  EXPECT_EQ(file("pldat_a_gold.json")["gold"], 777);
  EXPECT_EQ(file("pldat_s.json")["cur_zone"], 9);
}

TEST_F(PersistTest, SaveGameNeverTouchesTheDailyKeys) {
  json q = {{"daily_reward_time", 1764600000}, {"daily_reward_collected", 4},
            {"daily_reward_list", json::array({{{"type", "weapon"}, {"id", "axe_01"}},
                                               {{"type", "gems"}, {"amount", 50}},
                                               {{"type", "weapon"}, {"id", "polearm_11"}},
                                               {{"type", "gems"}, {"amount", 100}},
                                               {{"type", "gems"}, {"amount", 200}},
                                               {{"type", "weapon"}, {"id", "staff_16"}},
                                               {{"type", "gems"}, {"amount", 300}}})},
            {"defaults", json::object()}};
  // Written before the load, so the daily keys enter the store as if an earlier run had left them.
  writeFile("pldat_q.json", q);
  persist::load();
  fillLateGame();
  saveGame();
  engine::store().flush();
  json after = file("pldat_q.json");
  // The save rewrites quest keys in this same file, so the three daily keys must survive beside
  // them, list order included.
  for (const char* k : {"daily_reward_time", "daily_reward_collected", "daily_reward_list"})
    EXPECT_EQ(after[k], q[k]) << k;
}

TEST_F(PersistTest, LosingTheMainPlayerFileFallsBackOnTheCopies) {
  persist::load();
  fillLateGame();
  saveGame();
  const auto inventory = playerStats.playerInventory;
  const auto slots = playerStats.weaponSlots;
  const auto weapon = playerStats.currentWeapon;
  endRun();
  // Deleted after endRun(), because a write still pending could bring the file back.
  std::filesystem::remove(path("pldat_a.json"));

  persist::load();
  EXPECT_EQ(playerStats.playerInventory, inventory);
  EXPECT_EQ(playerStats.weaponSlots, slots);
  EXPECT_EQ(playerStats.currentWeapon, weapon);
  EXPECT_EQ(resources.get("gold"), 1.5e12);
  EXPECT_EQ(resources.get("gems"), 4321);
  // Tap time and buffs have no copy, so they return to 0 although the late game had 120 and two
  // active buffs.
  EXPECT_EQ(playerStats.autoTap, 0);
  EXPECT_EQ(playerStats.buffs.dmg, 0);
  EXPECT_EQ(playerStats.buffs.exp, 0);
}

TEST_F(PersistTest, AfterARebirthTheZoneIsOneInTheFileAtOnce) {
  persist::load();
  fillLateGame();
  saveGame();
  engine::store().flush();
  // No saveGame() follows, so the reset itself has to hand the new zone to the store.
  mngLevel.rebirthReset();
  waitForWrites();
  EXPECT_EQ(file("pldat_s.json")["cur_zone"], 1);
  EXPECT_EQ(mngLevel.currentLevel, 1);
}

TEST_F(PersistTest, SaveAndFlushLeavesNothingPending) {
  persist::load();
  fillLateGame();
  // The clock stands still here, so it is the flush and not the 16 ms delay that empties the
  // queue.
  persist::saveAndFlush();
  EXPECT_FALSE(engine::store().hasPendingWrites());
  EXPECT_EQ(file("pldat_sp.json")["crusher_level"], 40);
  EXPECT_EQ(file("pldat_ach.json").size(), 12u);  // eleven keys and "defaults"
}

TEST_F(PersistTest, AProcessThatEndsRightAfterSaveAndFlushLeavesEveryFileOnDisk) {
  // The child shares the folder but not its memory. The parent never loads or saves, so what it
  // reads below can come from the child's files alone.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    persist::load();
    fillLateGame();
    persist::saveAndFlush();
    _exit(0);  // no destructors, no further writes: only what the flush did counts
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(file("pldat_a.json")["gems"], 4321);
  EXPECT_EQ(file("pldat_s.json")["cur_zone"], 188);
  EXPECT_EQ(file("pldat_sp.json")["unlocked_talents"].size(), 60u);
  // Progress, level and the completed flag.
  EXPECT_EQ(file("pldat_ach.json")["boss_hunter"].size(), 3u);
  EXPECT_EQ(file("settings.json")["music"], false);
}

// The game names its twelve files to the store: a journal with a valid digest that
// names any other file makes nothing, while a save file it names is still finished.
TEST_F(PersistTest, AJournalCreatesNoFileOfAnotherName) {
  engine::Journal j;
  j.sequence = 40;
  j.files[saveFile::statistic] = {json{{"cur_zone", 33}, {"defaults", json::object()}}.dump(), {engine::kNoFile}};
  for (const char* other : {"planted", "settings.json.bak", "backups"}) j.files[other] = {"x", {engine::kNoFile}};
  ASSERT_TRUE(engine::Files::writeAtomic(path("store.journal.0"), engine::encodeJournal(j)));
  persist::openFolder(dir_);
  for (const char* other : {"planted", "settings.json.bak", "backups"}) EXPECT_FALSE(engine::Files::exists(path(other))) << other;
  persist::load();
  EXPECT_EQ(mngLevel.currentLevel, 33);
}

TEST_F(PersistTest, ResetGameDataPutsTheStartValuesBack) {
  persist::load();
  fillLateGame();
  saveGame();
  // Two values that differ from the defaults, set in files which the reset also rewrites, to show
  // that it leaves these keys as they are.
  engine::store().set("pldat_q.json", "daily_reward_collected", 5, true);
  engine::store().set("pldat_sp.json", "tree_version", 7, true);
  engine::store().flush();
  // A copy from before the reset, used further down to prove that the music option really had to
  // change.
  const GameOptions options = GAME_OPTIONS;

  engine::clock().advance(60000);
  // Read after the step, so it is the time at which the reset runs; waitForWrites() later adds
  // just 16 ms.
  const int64_t now = engine::clock().wallSeconds();
  resetGameData();
  waitForWrites();

  // After a reset "defaults" is an empty object in these four files, while a first start fills it.
  for (const char* f : {"settings.json", "pldat_s.json", "pldat_u.json", "pldat_a.json"}) {
    json j = file(f);
    EXPECT_TRUE(j["defaults"].is_object() && j["defaults"].empty()) << f;
  }
  json a = file("pldat_a.json");
  EXPECT_EQ(a["currentWeapon"], "noviceSword");
  EXPECT_EQ(a["gold"], 0);
  EXPECT_EQ(a["buffs"], (json{{"dmg", 0}, {"gold", 0}, {"exp", 0}}));
  EXPECT_EQ(file("pldat_a_inv.json")["playerInventory"].size(), 1u);
  EXPECT_EQ(file("pldat_u.json")["weapSlot_5"], 1);
  json s = file("pldat_s.json");
  EXPECT_EQ(s["lastLogin"], now);
  EXPECT_EQ(s["cur_zone"], 1);
  json q = file("pldat_q.json");
  EXPECT_EQ(q["quest_two_id"], 3);
  EXPECT_EQ(q["quest_three_time"], now + 11520);
  EXPECT_EQ(q["daily_reward_collected"], 5);  // left alone
  json sp = file("pldat_sp.json");
  EXPECT_EQ(sp["tree_version"], 7);  // left alone
  // An empty array, not a missing key or null.
  EXPECT_EQ(sp["unlocked_talents"], json::array());
  EXPECT_EQ(sp["skill_points"], 3);
  EXPECT_EQ(file("pldat_ach.json")["max_zone"], json::array({0, 1, false}));

  // The managers were loaded again from those values.
  EXPECT_EQ(playerStats.currentWeapon, "noviceSword");
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_TRUE(mngSkillTree.getNodesToSave().empty());
  EXPECT_EQ(mngPlayerSpec.currentSpec, 0);
  EXPECT_EQ(mngQuests.rewards_id, 1);
  for (const auto& [id, rec] : mngAchievements.achievements) EXPECT_EQ(rec.currentLevel, 1) << id;
  // The options in play are read again, so the next save keeps the start values.
  ASSERT_FALSE(options.music) << "the late game had its music off";
  EXPECT_TRUE(GAME_OPTIONS.music);
  EXPECT_TRUE(GAME_OPTIONS.sound);
  EXPECT_FALSE(GAME_OPTIONS.auto_boss_fight);
  // saveGame() writes from GAME_OPTIONS. Had the reset changed the file and not the live options,
  // this save would put the late game's music setting back.
  saveGame();
  engine::store().flush();
  EXPECT_EQ(file("settings.json")["music"], true);
  EXPECT_EQ(file("settings.json")["auto_boss_fight"], false);
}

}  // namespace
