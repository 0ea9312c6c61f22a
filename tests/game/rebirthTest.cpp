#include "gameFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/storeRead.h"
#include "src/ui/uiLoadingScreen.h"

using RebirthTest = GameTest;

namespace {

// Moves the values that the first test expects to be reset away from their fresh state, so a reset
// that does nothing cannot pass. It needs a started game, since it writes straight into the live
// model.
void lateRun() {
  mngLevel.changeLevel(50, 3);
  resources.set("gold", 1e6);
  playerStats.weaponSlots = {{1, "mace_01"}, {2, "sword_14"}};
  playerStats.upgrades["dmgBase"] = 40;
  playerStats.upgrades["weapSlot_2"] = 12;
  playerStats.buffs.dmg = 100;
  playerStats.upgradeWeaponLevel("axe_07");
}

}  // namespace

TEST_F(RebirthTest, FirstRebirthResetsTheRunAndTheQuests) {
  startToGame();
  lateRun();
  mngQuests.quests[0] = MngQuests::makeQuest(4, engine::clock().wallSeconds());
  mngQuests.quests[0].progress = 5;
  const double gems = resources.get("gems");
  const double rebirthGems = playerStats.getRebirtRewards().gems;
  const auto inventory = playerStats.playerInventory.size();
  const double worldRunner = mngAchievements.getAchievementInfo("world_runner")->currentProgress;

  scene()->makeRebirth();
  EXPECT_EQ(resources.get("gems"), gems + rebirthGems) << "granted before the cut-scene";
  h.advance(100);
  EXPECT_EQ(engine::composer().currentName(), "scene.rebirth");
  EXPECT_NE(h.find("rebirthText"), nullptr);
  EXPECT_EQ(playerStats.statistic.rebirths, 1);
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(mngLevel.progress, 0);
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_TRUE(playerStats.weaponSlots.empty());
  EXPECT_EQ(playerStats.getUpgradeLevel("dmgBase"), 1);
  EXPECT_EQ(playerStats.getUpgradeLevel("weapSlot_2"), 1);
  EXPECT_EQ(playerStats.buffs.dmg, 0);
  EXPECT_EQ(mngPlayerSpec.currentSpec, SPEC_NONE);
  EXPECT_EQ(mngQuests.quests[0].id, 1);
  EXPECT_EQ(mngQuests.quests[1].id, 3);
  EXPECT_EQ(mngQuests.quests[2].id, 6);
  EXPECT_EQ(mngQuests.quests[0].progress, 0);
  EXPECT_EQ(playerStats.playerInventory.size(), inventory);
  EXPECT_EQ(resources.get("gems"), gems + rebirthGems) << "the cut-scene adds nothing";
  EXPECT_EQ(mngAchievements.getAchievementInfo("world_runner")->currentProgress, worldRunner + 1);
  engine::store().clearCache();
  EXPECT_EQ(storeRead::number(engine::store().get("pldat_s.json", "rebirths"), -1), 1) << "saved at once";

  // 1200 ms of picture, 400 ms of bar, then the scene of play again.
  h.advance(1000);
  h.screenshot((std::filesystem::path(TAPSMITH_RES_DIR).parent_path() / "rebirth_scene.png").string());
  EXPECT_FALSE(uiLoadingScreen::screen().get());
  h.advance(300);
  EXPECT_TRUE(uiLoadingScreen::screen().get());
  EXPECT_EQ(engine::composer().currentName(), "scene.rebirth");
  h.advance(400);
  EXPECT_EQ(engine::composer().currentName(), "scene.game");
  h.advance(1000);
  ASSERT_NE(scene(), nullptr);
  EXPECT_TRUE(sceneParts(scene()).isActive);
  EXPECT_TRUE(sceneParts(scene()).questButton->isVisible);
  EXPECT_NEAR(sceneParts(scene()).timers.videoAds, GB_ADS_BONUS_TIME, 1000) << "fresh countdowns";
  EXPECT_NEAR(sceneParts(scene()).timers.autoSave, GB_AUTO_SAVE_TIME, 1000);
  EXPECT_TRUE(sceneParts(scene()).sd.weaponSlots.empty());
}

TEST_F(RebirthTest, LaterRebirthKeepsTheQuests) {
  startToGame();
  // With one rebirth already counted, this one is the second. Quest 4 keeps its progress of 5,
  // where a first rebirth would have put quest 1 in its place.
  playerStats.statistic.rebirths = 1;
  lateRun();
  mngQuests.quests[0] = MngQuests::makeQuest(4, engine::clock().wallSeconds());
  mngQuests.quests[0].progress = 5;
  scene()->makeRebirth();
  h.advance(100);
  EXPECT_EQ(playerStats.statistic.rebirths, 2);
  EXPECT_EQ(mngQuests.quests[0].id, 4);
  EXPECT_EQ(mngQuests.quests[0].progress, 5);
}

TEST_F(RebirthTest, ThirdRebirthOpensTheClassChoice) {
  startToGame();
  playerStats.statistic.rebirths = 2;
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  scene()->makeRebirth();
  // 3000 ms outlasts the 1600 ms of cut-scene and bar, so the class choice is counted once play is
  // back, and it must have opened exactly once.
  h.advance(3000);
  EXPECT_EQ(playerStats.statistic.rebirths, 3);
  EXPECT_EQ(engine::composer().currentName(), "scene.game");
  EXPECT_EQ(std::count(opened.windows.begin(), opened.windows.end(), "classChoice"), 1);
}

TEST_F(RebirthTest, DelayedCallsOfTheLeftSceneDoNothing) {
  startToGame();
  GAME_OPTIONS.auto_boss_fight = true;
  mngLevel.changeLevel(5, 10);
  waitForMonster();
  // One point more than the monster's health makes the hit deadly whatever its stats are.
  scene()->applyHit(monster()->stats.hp + 1);
  h.advance(202);  // the death is handled; the boss start is 5 ms away
  scene()->makeRebirth();
  // 50 ms runs well past the boss start that was 5 ms away, so a call left over from the old scene
  // would have fired by now.
  h.advance(50);
  EXPECT_FALSE(isBossFight);
  EXPECT_EQ(engine::composer().currentName(), "scene.rebirth");
}

// The cut-scene's big pictures are made while its window is open, shown, and let go of
// once play is back; the next rebirth makes and shows them again.
TEST_F(RebirthTest, TheCutScenePicturesAreHeldOnlyAroundIt) {
  startToGame();
  const std::string bg = "img/ui_ribirth_sscreen_bg.png0";  // its texture, not greyed
  auto held = [&] {
    std::vector<std::pair<size_t, std::string>> textures;
    h.textureBytes(&textures);
    return std::any_of(textures.begin(), textures.end(), [&](const auto& t) { return t.second == bg; });
  };
  h.drawFrame();
  EXPECT_FALSE(held()) << "not held through play";
  // The second round shows that pictures let go of after the first can be made again.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    scene()->showRebirthWindow();
    // The limit is real time, not game time, so the loop ends even if the texture never appears;
    // the check after it then reports the failure.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!held() && std::chrono::steady_clock::now() < deadline) {
      h.advance(17);
      h.drawFrame();  // each frame makes a few textures ahead of need
    }
    EXPECT_TRUE(held()) << "made before the cut-scene";
    scene()->makeRebirth();  // as the window's button does
    h.advance(100);
    ASSERT_EQ(engine::composer().currentName(), "scene.rebirth");
    const engine::Color c = h.render().at(207, 150);
    // A black pixel sums to 0, so anything above 0.1 means something was painted there.
    EXPECT_GT(c.r + c.g + c.b, 0.1) << "the background is drawn";
    h.advance(3000);
    ASSERT_EQ(engine::composer().currentName(), "scene.game");
    h.drawFrame();
    EXPECT_FALSE(held()) << "let go of once play is back";
  }
}
