#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>

#include "engine/services/console.h"
#include "engine/services/device.h"
#include "engine/services/files.h"
#include "persistFixture.h"
#include "persistGameState.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/rangeRules.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"

namespace {

using nlohmann::json;

// Save files written by hand before a start, read through the real save layer.
class RangeRules : public SaveFolderTest {
 protected:
  // The base set-up runs first, and the simulator flag has to be on before a test writes its JSON
  // files.
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);  // plain JSON files
    engine::setConsoleSink([this](const std::string& l) { lines.push_back(l); });
  }
  // Undoes the set-up in reverse order. The sink goes first because it writes into a member of
  // this fixture.
  void TearDown() override {
    engine::setConsoleSink({});
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }
  // Replaces the whole file, so keys from an earlier call with the same name are gone. The stream
  // closes before the function returns.
  void writeFile(const std::string& name, const json& j) { std::ofstream(path(name)) << j.dump(); }
  // A start on the files as they are: nothing of an earlier run in memory.
  void start() {
    // Without this, load() could answer from values cached by the previous round instead of the
    // files just written.
    engine::store().clearCache();
    // Messages from an earlier start would otherwise make saidBroken() true for the wrong round.
    lines.clear();
    persist::load();
  }
  // Searches for part of a line, so text after the key does not matter. The quotes around the key
  // keep a short key from matching inside a longer one.
  bool saidBroken(const std::string& file, const std::string& key) const {
    for (const auto& l : lines)
      if (l.find("Save value out of range: " + file + " \"" + key + "\"") != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines;
};

// Each stored value that breaks its rule reads as its default, a console line names
// it, and the values beside it in the same file are kept.
TEST_F(RangeRules, FileValuesOutOfRangeReadAsTheirDefaults) {
  const double now = static_cast<double>(kStartWall);
  const double century = static_cast<double>(rangeRules::kCentury);
  struct Case {
    std::string file, key;
    json value;
    std::function<double()> live;
    double expected;
  };
  auto upgrade = [](const char* id) { return [id] { return double(playerStats.getUpgradeLevel(id)); }; };
  auto stat = [](int PlayerStatistic::*m) { return [m] { return double(playerStats.statistic.*m); }; };
  const Case cases[] = {
      {"pldat_a.json", "gold", -250, [] { return resources.get("gold"); }, 0},
      {"pldat_a.json", "gold", 1e308, [] { return resources.get("gold"); }, 0},
      {"pldat_a.json", "gems", -3, [] { return resources.get("gems"); }, 0},
      {"pldat_a.json", "autoTap", 1e300, [] { return playerStats.autoTap; }, 0},
      {"pldat_u.json", "dmgBase", -2147483648.0, upgrade("dmgBase"), 1},
      {"pldat_u.json", "dmgBase", 2147483647, upgrade("dmgBase"), 1},
      {"pldat_u.json", "critDmg", 0, upgrade("critDmg"), 1},
      {"pldat_u.json", "weapSlot_3", 2.5, upgrade("weapSlot_3"), 1},
      {"pldat_s.json", "cur_zone", 2147483647, [] { return double(mngLevel.currentLevel); }, 1},
      {"pldat_s.json", "cur_zone", -4, [] { return double(mngLevel.currentLevel); }, 1},
      {"pldat_s.json", "max_zone", 1e9, stat(&PlayerStatistic::max_zone), 0},
      {"pldat_s.json", "totalLogins", 2147483648.0, stat(&PlayerStatistic::totalLogins), 0},
      {"pldat_s.json", "rebirths", -1, stat(&PlayerStatistic::rebirths), 0},
      {"pldat_s.json", "tutorial_step", 2147483647, stat(&PlayerStatistic::tutorial_step), 1},
      {"pldat_s.json", "qRewCollected", "7", stat(&PlayerStatistic::qRewCollected), 0},
      {"pldat_s.json", "freeChsetTime", now + century + 10801,
       [] { return double(playerStats.statistic.freeChsetTime); }, now},
      {"pldat_s.json", "freeChsetTime", now + century / 2,
       [] { return double(playerStats.statistic.freeChsetTime); }, now},
      {"pldat_sp.json", "skill_points", 2147483647, [] { return resources.get("skill_points"); }, 3},
      {"pldat_sp.json", "wizard_exp", -1, [] { return mngPlayerSpec.specsProgress[0].exp; }, 0},
      {"pldat_sp.json", "current_spec", 7, [] { return double(mngPlayerSpec.currentSpec); }, 0},
      {"pldat_q.json", "q_reward_progress", 1e308, [] { return mngQuests.rewards_progress; }, 0},
      {"pldat_q.json", "quest_one_progress", 1e308, [] { return mngQuests.quests[0].progress; }, 0},
      {"pldat_q.json", "quest_two_time", 1e15, [] { return double(mngQuests.quests[1].timeReset); },
       now + 11520},
      {"pldat_q.json", "daily_reward_time", 1e15,
       [] { return storeRead::number(engine::store().get("pldat_q.json", "daily_reward_time"), -1); }, 0},
      {"pldat_q.json", "daily_reward_collected", 9,
       [] { return storeRead::number(engine::store().get("pldat_q.json", "daily_reward_collected"), -1); }, 0},
      {"pldat_ach.json", "play_time", json::array({1e308, 2, false}),
       [] { return mngAchievements.getAchievementInfo("play_time")->currentProgress; }, 0},
  };
  for (const auto& c : cases) {
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    json content = {{c.key, c.value}};
    // A neighbour in the same file that is in range stays.
    const std::string neighbour = c.file == "pldat_a.json" ? "gems" : c.file == "pldat_s.json" ? "rebirths" : "";
    if (!neighbour.empty() && neighbour != c.key) content[neighbour] = 4;
    writeFile(c.file, content);
    start();
    EXPECT_EQ(c.live(), c.expected) << c.file << " " << c.key << " = " << c.value.dump();
    EXPECT_TRUE(saidBroken(c.file, c.key)) << c.file << " " << c.key;
    if (neighbour == "gems" && c.key != "gems") { EXPECT_EQ(resources.get("gems"), 4) << c.key; }
    if (neighbour == "rebirths" && c.key != "rebirths") { EXPECT_EQ(playerStats.statistic.rebirths, 4) << c.key; }
  }
}

// Weapons: a repeated entry is left out, a worn or slotted weapon not owned is not
// worn, one weapon in two places keeps the first.
TEST_F(RangeRules, StoredWeaponsAreOwnedAndInOnePlace) {
  // The second sword_08 entry is dropped, so its level stays 2 and not 9. axe_01 has a level one
  // past the largest int and is kept at level 1. sword_09 and sword_15 are not in the inventory,
  // so the first gives way to noviceSword and slot 2 is emptied. Slot 3 repeats the sword of slot
  // 1 and is emptied too.
  writeFile("pldat_a.json",
            {{"playerInventory", json::array({{{"id", "noviceSword"}, {"lvl", 3}},
                                              {{"id", "sword_08"}, {"lvl", 2}},
                                              {{"id", "sword_08"}, {"lvl", 9}},
                                              {{"id", "axe_01"}, {"lvl", 2147483648.0}}})},
             {"currentWeapon", "sword_09"},
             {"weaponSlots", {{"1", "sword_08"}, {"2", "sword_15"}, {"3", "sword_08"}, {"4", "axe_01"}}}});
  start();
  EXPECT_EQ(playerStats.playerInventory,
            (std::vector<InventoryEntry>{{"noviceSword", 3}, {"sword_08", 2}, {"axe_01", 1}}));
  EXPECT_EQ(playerStats.currentWeapon, "noviceSword");
  EXPECT_EQ(playerStats.weaponSlots, (std::map<int, std::string>{{1, "sword_08"}, {4, "axe_01"}}));
  // The message names the top-level key of the file, even where only one entry inside it was
  // broken.
  EXPECT_TRUE(saidBroken("pldat_a.json", "currentWeapon"));
  EXPECT_TRUE(saidBroken("pldat_a.json", "weaponSlots"));
  EXPECT_TRUE(saidBroken("pldat_a.json", "playerInventory"));
  // What was read is a state the game's own code accepts.
  EXPECT_TRUE(mngPlayerData.getData(mngPlayerData.getString()));
}

// A login no clock can have reached is broken and reads as now; one a little ahead
// is a clock set back and stays for the scene's rule.
TEST_F(RangeRules, ALastLoginNoClockReachedReadsAsNow) {
  const double now = static_cast<double>(kStartWall);
  const double century = static_cast<double>(rangeRules::kCentury);
  // Covers a huge number, a date three centuries ahead, a negative time and a string. The zone and
  // rebirths in the same file must still load.
  for (const json& broken : {json(1e300), json(now + 3 * century), json(-5), json("soon")}) {
    writeFile("pldat_s.json", {{"lastLogin", broken}, {"cur_zone", 12}, {"rebirths", 3}});
    start();
    EXPECT_EQ(playerStats.statistic.lastLogin, kStartWall) << broken.dump();
    EXPECT_TRUE(saidBroken("pldat_s.json", "lastLogin")) << broken.dump();
    EXPECT_EQ(mngLevel.currentLevel, 12);
    EXPECT_EQ(playerStats.statistic.rebirths, 3);
  }
  // One hour ahead is within the rule, so the value is kept exactly as stored and nothing is
  // reported.
  writeFile("pldat_s.json", {{"lastLogin", now + 3600}});
  start();
  EXPECT_EQ(playerStats.statistic.lastLogin, kStartWall + 3600);
  EXPECT_FALSE(saidBroken("pldat_s.json", "lastLogin"));
}

// Counters stop at their bound instead of wrapping, and the state they stop in is
// one the game's own export and import accept.
TEST_F(RangeRules, CountersSaturate) {
  // The folder holds no hand-written files here, so the counters below start from what load() sets
  // up.
  persist::load();
  auto& ps = playerStats;
  // One below the largest int plus 5 would overflow, so the level has to stop at the limit. The
  // second call checks that a counter already at the limit stays there.
  ps.playerInventory = {{"noviceSword", std::numeric_limits<int>::max() - 1}};
  ps.upgradeWeaponLevel("noviceSword", 5);
  EXPECT_EQ(ps.getWeaponLevel("noviceSword"), std::numeric_limits<int>::max());
  ps.upgradeWeaponLevel("noviceSword");
  EXPECT_EQ(ps.getWeaponLevel("noviceSword"), std::numeric_limits<int>::max());

  // dmgBase has a bound of its own: top - 1 plus 3 ends at top.
  const int top = rangeRules::maxUpgradeLevel("dmgBase");
  ps.upgrades["dmgBase"] = top - 1;
  ps.upgradeStat("dmgBase", 3);
  EXPECT_EQ(ps.getUpgradeLevel("dmgBase"), top);
  // This upgrade may reach the largest int. The second call adds that number to itself, which a
  // plain int sum could not hold.
  ps.upgradeStat("weapSlot_4", std::numeric_limits<int>::max());
  ps.upgradeStat("weapSlot_4", std::numeric_limits<int>::max());
  EXPECT_EQ(ps.getUpgradeLevel("weapSlot_4"), std::numeric_limits<int>::max());

  mngLevel.changeLevel(rangeRules::maxZone() + 1);
  EXPECT_EQ(mngLevel.currentLevel, rangeRules::maxZone());
  mngLevel.progress = std::numeric_limits<int>::max();
  mngLevel.addProgress();
  EXPECT_EQ(mngLevel.progress, std::numeric_limits<int>::max());

  // The export below still expects the weapon level and zone set above, so rebirthReset() must
  // leave both alone while its counter stays at the limit.
  ps.statistic.rebirths = std::numeric_limits<int>::max();
  ps.rebirthReset();
  EXPECT_EQ(ps.statistic.rebirths, std::numeric_limits<int>::max());
  EXPECT_EQ(rangeRules::plusOne(std::numeric_limits<int>::max()), std::numeric_limits<int>::max());

  resources.set("gold", rangeRules::kMaxAmount);
  resources.add("gold", 1e299);
  EXPECT_EQ(resources.get("gold"), rangeRules::kMaxAmount);
  resources.set("gems", 60);
  resources.add("gems", -100);  // spending below zero is the callers' test, not a bound
  EXPECT_EQ(resources.get("gems"), -40);
  // A stored negative gem count is out of range, as the file table shows, so the balance goes back
  // to 0 before the export.
  resources.set("gems", 0);

  ps.addAutoTap(rangeRules::kMaxAutoTap);
  ps.addAutoTap(213);
  EXPECT_EQ(ps.autoTap, rangeRules::kMaxAutoTap);
  mngQuests.rewards_progress = rangeRules::kMaxAmount;
  mngQuests.addRewardProgress(1e299);
  EXPECT_EQ(mngQuests.rewards_progress, rangeRules::kMaxAmount);

  // Sends the saturated state through the export text and back. Values at their limits must be
  // accepted and return unchanged, not be refused or reset.
  auto code = mngPlayerData.getString();
  auto back = mngPlayerData.getData(code);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->ps_playerInventory[0].lvl, std::numeric_limits<int>::max());
  EXPECT_EQ(back->gl_currentLevel, rangeRules::maxZone());
}

// A crafted code that breaks a rule changes nothing, in memory or on disk.
TEST_F(RangeRules, ARefusedCodeChangesNothing) {
  persist::load();
  fillLateGame(1);
  saveGame();
  // Pending writes must reach the disk before the files are read for comparison.
  engine::store().flush();
  const std::string before = mngPlayerData.getString();
  // Maps each save file name to its text. A file that cannot be read counts as empty text, so one
  // that appears later with content shows up as a difference.
  auto files = [&] {
    std::map<std::string, std::string> out;
    for (const auto& f : saveFile::all()) out[f] = engine::Files::readText(path(f)).value_or("");
    return out;
  };
  const auto onDisk = files();
  // The snapshot comes from the valid running state and only the zone is changed, so a refusal can
  // be traced to that one field.
  SaveSnapshot crafted = mngPlayerData.buildSnapshot();
  crafted.gl_currentLevel = 2147483647;
  EXPECT_FALSE(mngPlayerData.loadTableToGame(crafted));
  // Flushed again so that a write queued by the refused load would show up in the comparison
  // below.
  engine::store().flush();
  EXPECT_EQ(mngPlayerData.getString(), before);
  EXPECT_EQ(files(), onDisk);
}

}  // namespace
