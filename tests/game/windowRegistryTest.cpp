// The one way windows open (openWindow over the window registry) and the one way
// panels and windows find the scene (sceneHostOf).
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/services/fileJobs.h"
#include "engine/services/files.h"
#include "engine/store/kvStore.h"
#include "fakeBattleHost.h"
#include "src/model/playerStats.h"
#include "src/ui/sceneHost.h"
#include "src/ui/uiBaseWindowModal.h"
#include "src/windows/uiWIndowOfflineRewards.h"
#include "src/windows/uiWindowAdReward.h"
#include "src/windows/uiWindowExportImport.h"
#include "src/windows/uiWindowLoadGame.h"
#include "src/windows/uiWindowOpenChest.h"
#include "src/windows/uiWindowPlayerStats.h"
#include "src/windows/uiWindowRebirth.h"
#include "src/windows/uiWindowReward.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"
#include "src/windows/windowRegistry.h"
#include "testOutput.h"
#include "uiFixture.h"

namespace {

// The windows save as they open and close: into a data folder of the test's own.
class WindowRegistryTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    dir_ = testOutput::scratch("windowRegistry");
    std::filesystem::create_directories(dir_);
    engine::files().setDocumentsDir(dir_.string());
    engine::store().setDirectory(dir_.string());
    engine::store().clearCache();
    layer = engine::newGroup(stage());
  }
  void TearDown() override {
    engine::fileJobs().settle();
    engine::store().flush();
    engine::store().clearCache();
    UiTest::TearDown();
    std::filesystem::remove_all(dir_);
  }
  std::shared_ptr<engine::Group> layer;

 private:
  std::filesystem::path dir_;
};

TEST_F(WindowRegistryTest, EveryNamedWindowOpensInTheLayerItIsGiven) {
  playerStats.statistic.lastLogin = 0;  // an absence for the offline window to pay
  const struct {
    const char* name;
    WindowRequest request;
    std::function<bool(engine::DisplayObject*)> isIt;
  } cases[] = {
      {"reward",
       {.reward = {.rewardType = "gems", .reward = "10", .amount = 10, .title = "reward", .info = "boss_def_info_c"}},
       [](auto* w) { return dynamic_cast<uiWindowReward*>(w) != nullptr; }},
      {"offlineRewards", {}, [](auto* w) { return dynamic_cast<uiWIndowOfflineRewards*>(w) != nullptr; }},
      {"adReward", {}, [](auto* w) { return dynamic_cast<uiWindowAdReward*>(w) != nullptr; }},
      {"rebirth", {}, [](auto* w) { return dynamic_cast<uiWindowRebirth*>(w) != nullptr; }},
      {"openChest",
       {.chest = {.id = "chest_01", .chestImg = "ui_icon_chest_1", .price = 60}},
       [](auto* w) { return dynamic_cast<uiWindowOpenChest*>(w) != nullptr; }},
      {"weaponSlot", {.slot = 1}, [](auto* w) { return dynamic_cast<uiWindowWeaponSlotSelection*>(w) != nullptr; }},
      {"playerStats", {}, [](auto* w) { return dynamic_cast<uiWindowPlayerStats*>(w) != nullptr; }},
      {"loadGame", {}, [](auto* w) { return dynamic_cast<uiWindowLoadGame*>(w) != nullptr; }},
      {"exportImport", {}, [](auto* w) { return dynamic_cast<uiWindowExportImport*>(w) != nullptr; }},
      {"resetTalents",
       {.price = 100},
       [](auto* w) {
         auto* d = dynamic_cast<uiBaseWindowModal*>(w);
         return d && d->name == "resetTalents";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WindowRequest r = c.request;
    r.parent = layer.get();
    auto w = openWindow(c.name, r);
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(c.isIt(w.get()));
    EXPECT_EQ(w->parent(), layer.get());
    w->removeSelf();
    h.advance(1000);
  }
}

TEST_F(WindowRegistryTest, NothingOpensWithoutAParentOrUnderAnUnknownName) {
  int asked = 0;
  windowRegistry()["playerStats"] = [&](const WindowRequest&) -> std::shared_ptr<engine::DisplayObject> {
    ++asked;
    return nullptr;
  };
  EXPECT_EQ(openWindow("playerStats", {}), nullptr);
  EXPECT_EQ(asked, 0) << "no parent, no window";
  EXPECT_EQ(openWindow("noSuchWindow", {.parent = layer.get()}), nullptr);
  EXPECT_EQ(layer->numChildren(), 0);
  openWindow("playerStats", {.parent = layer.get()});
  EXPECT_EQ(asked, 1);
}

TEST_F(WindowRegistryTest, ResetBringsTheGameWindowsBack) {
  windowRegistry().erase("playerStats");
  EXPECT_EQ(openWindow("playerStats", {.parent = layer.get()}), nullptr);
  resetWindowRegistry();
  EXPECT_NE(openWindow("playerStats", {.parent = layer.get()}), nullptr);
}

TEST_F(WindowRegistryTest, TheNearestHostAboveAnswersAndNoneOutsideAScene) {
  auto outer = std::make_shared<FakeBattleHost>();
  stage()->insert(outer);
  auto inner = std::make_shared<FakeBattleHost>();
  auto hud = engine::newGroup(outer.get());
  hud->insert(inner);
  auto deep = engine::newGroup(engine::newGroup(inner.get()).get());
  EXPECT_EQ(sceneHostOf(deep.get()), static_cast<SceneHost*>(inner.get()));
  EXPECT_EQ(sceneHostOf(hud.get()), static_cast<SceneHost*>(outer.get()));
  EXPECT_EQ(sceneHostOf(layer.get()), nullptr) << "a bare group has no scene above it";
  EXPECT_EQ(sceneHostOf(nullptr), nullptr);
  deep->removeSelf();
  EXPECT_EQ(sceneHostOf(deep.get()), nullptr) << "a removed object reaches no scene";
}

}  // namespace
