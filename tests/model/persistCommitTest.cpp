#include <gtest/gtest.h>

#include "engine/services/device.h"
#include "engine/services/files.h"
#include "persistFixture.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/model/saveDefaults.h"

namespace {

using nlohmann::json;

class PersistCommitTest : public LoadedSaveTest {
 protected:
  // A key as the file on disk holds it now.
  json onDisk(const std::string& file, const std::string& key) {
    auto text = engine::Files::readText(path(file));
    if (!text) return json();
    json j = json::parse(*text, nullptr, false);
    return j.is_object() && j.contains(key) ? j[key] : json();
  }
};

TEST_F(PersistCommitTest, ChangeIsOnDiskWhenCommitReturns) {
  persist::commit([] {
    resources.add("gems", 60);
    playerStats.upgradeWeaponLevel("sword_14");
  });
  EXPECT_FALSE(engine::store().hasPendingWrites());
  EXPECT_EQ(onDisk("pldat_a.json", "gems"), 60);
  EXPECT_EQ(onDisk("pldat_a_gems.json", "gems"), 60) << "the copy goes in the same batch";
  killAndLoad();
  EXPECT_EQ(resources.get("gems"), 60);
  EXPECT_EQ(playerStats.getWeaponLevel("sword_14"), 1);
}

// A grant made of smaller grants (a reward that itself opens a chest) is one batch:
// the inner commit writes nothing until the outer change is complete.
TEST_F(PersistCommitTest, NestedCommitJoinsTheOuterBatch) {
  persist::commit([&] {
    resources.add("gems", 50);
    persist::commit([] { playerStats.upgradeWeaponLevel("sword_14"); });
    EXPECT_EQ(onDisk("pldat_a.json", "gems"), 0) << "nothing written halfway";
    EXPECT_EQ(onDisk("pldat_a.json", "playerInventory").size(), 1u);
    resources.add("gold", 7);
  });
  EXPECT_EQ(onDisk("pldat_a.json", "gems"), 50);
  EXPECT_EQ(onDisk("pldat_a.json", "gold"), 7);
  EXPECT_EQ(onDisk("pldat_a.json", "playerInventory").size(), 2u);
  // The depth is back to zero: the next commit writes at once again.
  persist::commit([] { resources.add("gold", 1); });
  EXPECT_EQ(onDisk("pldat_a.json", "gold"), 8);
}

TEST_F(PersistCommitTest, DirectStoreWritesInTheChangeGoInTheSameBatch) {
  persist::commit([] {
    engine::store().set(saveFile::quests, "daily_reward_collected", 3, true);
    resources.add("gems", 100);
  });
  killAndLoad();
  EXPECT_EQ(engine::store().get(saveFile::quests, "daily_reward_collected"), json(3));
  EXPECT_EQ(resources.get("gems"), 100);
}

}  // namespace
