#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/services/device.h"
#include "persistFixture.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"
#include "src/model/saveSnapshot.h"
#include "src/model/snapshotFields.h"

namespace {

using nlohmann::json;
using snapshotFields::SavedValue;

// The table is walked by the save code, the defaults and the loads: a name twice
// would let one row's value overwrite another's.
TEST(SnapshotFieldsTable, EveryRowHasItsOwnNameKeyAndMember) {
  std::set<std::string_view> codes;
  std::set<std::pair<std::string, std::string_view>> keys;
  std::set<const void*> members;
  for (const auto& v : snapshotFields::all()) {
    EXPECT_TRUE(codes.insert(v.code).second) << v.code;
    EXPECT_TRUE(keys.insert({*v.file, v.key}).second) << *v.file << " " << v.key;
    if (v.copy) {
      EXPECT_TRUE(keys.insert({*v.copy, v.key}).second) << *v.copy << " " << v.key;
    }
    EXPECT_EQ((v.number != nullptr) + (v.flag != nullptr) + (v.shape != nullptr), 1) << v.code;
    const auto which = static_cast<snapshotFields::Shaped>(v.index);
    if (v.shape && which != snapshotFields::Shaped::achievement) {
      EXPECT_EQ(&snapshotFields::row(which), &v) << v.code;
    } else if (!v.shape) {
      EXPECT_TRUE(v.live && v.put) << v.code;
    }
  }
}

class SnapshotFieldsStart : public SaveFolderTest {
 protected:
  void SetUp() override {
    SaveFolderTest::SetUp();
    engine::device().setSimulator(true);
  }
  void TearDown() override {
    engine::device().setSimulator(false);
    SaveFolderTest::TearDown();
  }
};

// A first start on an empty folder saves each row's start value, copies included,
// and builds the snapshot a default-made one is (its wall times aside, which a new
// game sets from its clock).
TEST_F(SnapshotFieldsStart, AFreshGameSavesAndBuildsEveryRowsStartValue) {
  persist::load();
  saveGame();
  const SaveSnapshot built = mngPlayerData.buildSnapshot();
  const SaveSnapshot fresh;
  for (const auto& v : snapshotFields::all()) {
    const json start = snapshotFields::startValue(v, kStartWall);
    EXPECT_EQ(engine::store().get(*v.file, std::string(v.key)), start) << *v.file << " " << v.key;
    if (v.copy) {
      EXPECT_EQ(engine::store().get(*v.copy, std::string(v.key)), start) << *v.copy << " " << v.key;
    }
    if (v.shape) continue;
    EXPECT_EQ(snapshotFields::valueIn(built, v), start.is_boolean() ? start.get<bool>() : start.get<double>()) << v.code;
    EXPECT_EQ(snapshotFields::valueIn(fresh, v), snapshotFields::snapshotStart(v)) << v.code;
  }
  // Wall times put back to a snapshot's 0, the rest is the default-made snapshot; a
  // built one names every achievement, at its start.
  SaveSnapshot clockless = built;
  for (const auto& v : snapshotFields::all())
    if (v.startsNow) snapshotFields::setIn(clockless, v, 0);
  for (const auto& [id, a] : clockless.achievements) EXPECT_EQ(a, SnapshotAchievement{}) << id;
  clockless.achievements.clear();
  EXPECT_EQ(clockless, fresh);
}

}  // namespace
