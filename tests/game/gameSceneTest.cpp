#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transitions.h"
#include "engine/services/ads.h"
#include "engine/services/adNetwork.h"
#include "engine/services/scriptedAds.h"
#include "gameFixture.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/modelEvents.h"
#include "src/model/storeRead.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiVideoAdsButton.h"

using GameSceneTest = GameTest;

namespace {

// A run worth resetting: gold, slots, auto-tap time, upgrades, a later zone.
void playSomeRun() {
  // Runs after startToGame(), since it overwrites the live globals of a started game; the save at
  // the end makes the store agree with them.
  resources.set("gold", 5000);
  resources.set("gems", 77);
  playerStats.upgradeWeaponLevel("mace_01");
  playerStats.upgradeWeaponLevel("sword_14");
  playerStats.weaponSlots = {{1, "mace_01"}, {3, "sword_14"}};
  playerStats.autoTap = 40;
  for (const char* id : {"dmgBase", "critChance", "critDmg", "goldMonsterChance", "weapSlot_1", "weapSlot_5"})
    playerStats.upgrades[id] = 9;
  playerStats.upgradeWeaponLevel("axe_07");
  mngLevel.changeLevel(12, 4);
  playerStats.statistic.rebirths = 2;
  playerStats.statistic.qRewCollected = 3;
  mngQuests.addQuestProgress(mngQuests.quests[0].id, 1);
  saveGame();
}

double storedNumber(const std::string& file, const std::string& key) {
  // Dropping the cache keeps the read from being answered out of memory, so a value that was not
  // written out is not mistaken for a saved one. The default of -1 keeps a missing key apart from
  // a stored 0.
  engine::store().clearCache();
  return storeRead::number(engine::store().get(file, key), -1);
}

}  // namespace

TEST_F(GameSceneTest, ClockSetBackAnHourResetsTheRunAndKeepsTheRest) {
  startToGame();
  playSomeRun();
  const auto inventory = playerStats.playerInventory.size();
  const auto hand = playerStats.currentWeapon;
  const int logins = playerStats.statistic.totalLogins;
  const int64_t now = engine::clock().wallSeconds();
  // The clock goes back before reenter(), so that start-up already runs with the earlier time.
  h.setWallSeconds(now - 3600);
  reenter();

  // Gold, slots, auto-tap, upgrades, zone, rebirths and quests start over, while gems, weapons and
  // the one in hand survive.
  EXPECT_EQ(resources.get("gold"), 0);
  EXPECT_EQ(resources.get("gems"), 77);
  EXPECT_TRUE(playerStats.weaponSlots.empty());
  EXPECT_EQ(playerStats.autoTap, 0);
  for (const char* id : {"dmgBase", "critChance", "critDmg", "goldMonsterChance", "weapSlot_1", "weapSlot_5"})
    EXPECT_EQ(playerStats.getUpgradeLevel(id), 1) << id;
  EXPECT_EQ(mngLevel.currentLevel, 1);
  EXPECT_EQ(mngLevel.progress, 0);
  EXPECT_EQ(playerStats.statistic.rebirths, 0);
  EXPECT_EQ(playerStats.statistic.qRewCollected, 0);
  EXPECT_EQ(mngQuests.quests[0].id, 1);
  EXPECT_EQ(mngQuests.quests[1].id, 3);
  EXPECT_EQ(mngQuests.quests[2].id, 6);
  EXPECT_EQ(mngQuests.quests[0].progress, 0);
  EXPECT_EQ(playerStats.playerInventory.size(), inventory);
  EXPECT_EQ(playerStats.currentWeapon, hand);
  EXPECT_EQ(playerStats.statistic.totalLogins, logins + 1);
  // Saved at once, not at the next autosave.
  EXPECT_EQ(storedNumber("pldat_a_gold.json", "gold"), 0);
  EXPECT_EQ(storedNumber("pldat_s.json", "rebirths"), 0);
  EXPECT_EQ(storedNumber("pldat_s.json", "cur_zone"), 1);
}

TEST_F(GameSceneTest, SmallClockCorrectionIsNoRollback) {
  startToGame();
  playSomeRun();
  const int64_t now = engine::clock().wallSeconds();
  // Going back 290 s still passes as a correction, where the 3600 s of the test above count as a
  // rollback.
  h.setWallSeconds(now - 290);
  reenter();
  EXPECT_EQ(resources.get("gold"), 5000);
  EXPECT_EQ(mngLevel.currentLevel, 12);
  EXPECT_EQ(playerStats.weaponSlots.size(), 2u);
  EXPECT_EQ(playerStats.statistic.rebirths, 2);
}

TEST_F(GameSceneTest, FirstLoginWritesABackupAndHidesTheDailyButtons) {
  startToGame();
  EXPECT_EQ(playerStats.statistic.totalLogins, 1);
  EXPECT_FALSE(engine::Files::listDir((dataDir() / "backups").string()).empty());
  EXPECT_FALSE(sceneParts(scene()).dailyRewardsButton->isVisible);
  EXPECT_FALSE(sceneParts(scene()).achievementButton->isVisible);
  EXPECT_TRUE(std::find(opened.windows.begin(), opened.windows.end(), "offline") == opened.windows.end());
  EXPECT_FALSE(sceneParts(scene()).questButton->isVisible) << "no quests before the first rebirth";

  const auto backups = engine::Files::listDir((dataDir() / "backups").string()).size();
  h.setWallSeconds(engine::clock().wallSeconds() + 120);
  reenter();
  EXPECT_TRUE(sceneParts(scene()).dailyRewardsButton->isVisible);
  EXPECT_TRUE(sceneParts(scene()).achievementButton->isVisible);
  EXPECT_EQ(std::count(opened.windows.begin(), opened.windows.end(), "offline"), 1);
  EXPECT_EQ(engine::Files::listDir((dataDir() / "backups").string()).size(), backups) << "one backup, at the first login";
}

TEST_F(GameSceneTest, OfflineWindowOnlyAfterMoreThanAMinute) {
  startToGame();
  const int64_t now = engine::clock().wallSeconds();
  // The limit itself does not count: 60 s away opens nothing and 61 s does.
  playerStats.statistic.lastLogin = now - 60;
  scene()->showOfflineRewards();
  EXPECT_TRUE(opened.windows.empty());
  playerStats.statistic.lastLogin = now - 61;
  scene()->showOfflineRewards();
  EXPECT_EQ(opened.windows, std::vector<std::string>{"offline"});
  // Resuming the application asks the same.
  playerStats.statistic.lastLogin = engine::clock().wallSeconds() - 120;
  h.resume();
  EXPECT_EQ(opened.windows.size(), 2u);
}

TEST_F(GameSceneTest, ThreeSecondFrameGivesOneTickAndOneStrike) {
  startToGame();
  auto* s = scene();
  playerStats.autoTap = 100;
  s->startBossFight();
  waitForMonster();
  const double boss = sceneParts(s).timers.boss;
  const double playTime = mngAchievements.getAchievementInfo("play_time")->currentProgress;
  const double autoTapLeft = playerStats.autoTap;
  sceneParts(s).timers.second = 500;
  sceneParts(s).timers.autoTap = 10;
  // One frame that comes 3 s after the one before.
  engine::clock().advance(3000);
  engine::runFrame();
  EXPECT_EQ(mngAchievements.getAchievementInfo("play_time")->currentProgress, playTime + 1) << "one tick";
  EXPECT_EQ(sceneParts(s).timers.second, 1000);
  EXPECT_EQ(playerStats.autoTap, autoTapLeft - 1);
  // Samples older than a second went with the append, so what is left is this frame's.
  EXPECT_EQ(sceneParts(s).sd.DPSdmgCount.size(), 1u) << "at most one strike";
  EXPECT_EQ(sceneParts(s).timers.autoTap, sceneTimers::kAutoTapPeriod);
  EXPECT_NEAR(sceneParts(s).timers.boss, boss - 3000, 1);
}

TEST_F(GameSceneTest, AdvertOnScreenFreezesPlay) {
  startToGame();
  auto* s = scene();
  s->startBossFight();
  waitForMonster();
  sceneParts(s).timers.boss = 10000;
  const auto before = sceneParts(s).timers;
  mngAds::showingAd = true;
  h.advance(30000);
  EXPECT_EQ(sceneParts(s).timers.boss, before.boss);
  EXPECT_EQ(sceneParts(s).timers.second, before.second);
  EXPECT_EQ(sceneParts(s).timers.autoSave, before.autoSave);
  EXPECT_EQ(sceneParts(s).timers.videoAds, before.videoAds);
  EXPECT_TRUE(isBossFight);
  mngAds::showingAd = false;
  h.advance(17);
  EXPECT_GT(sceneParts(s).timers.boss, 10000 - 40) << "the advert's time is discarded";
  EXPECT_TRUE(isBossFight);
}

TEST_F(GameSceneTest, AdvertOfferComesAfter255SecondsAndRetries) {
  // No advert ever loads here.
  engine::setAds(std::make_unique<engine::ScriptedAds>(engine::ScriptedAds::Script{
      .failLoads = {engine::kRewardedAndroid, engine::kRewardedIOS, engine::kInterstitialAndroid,
                    engine::kInterstitialIOS}}));
  startToGame();
  auto* s = scene();
  auto* gift = sceneParts(s).sd.uiVideoAdsBtn.get();
  EXPECT_GT(sceneParts(s).timers.videoAds, GB_ADS_BONUS_TIME - 2500) << "counts from the first frame of play";
  h.advance(252000);
  EXPECT_GT(sceneParts(s).timers.videoAds, 0);
  h.advance(3000);
  EXPECT_GT(sceneParts(s).timers.videoAds, sceneTimers::kAdRetry - 3000) << "no advert ready: try again in 19.125 s";
  EXPECT_LE(sceneParts(s).timers.videoAds, sceneTimers::kAdRetry);
  EXPECT_FALSE(gift->isVisible);
  // Only an interstitial is ready: the rewarded show does nothing.
  mngAds::adIsReady = true;
  h.advance(20000);
  ASSERT_TRUE(gift->isVisible);
  EXPECT_LE(sceneParts(s).timers.videoAds, 0);
  h.tap("gift_button");
  EXPECT_FALSE(gift->isVisible);
  EXPECT_FALSE(mngAds::showingAd);
  EXPECT_EQ(sceneParts(s).timers.videoAds, GB_ADS_BONUS_TIME) << "the offer starts over";
  h.advance(1000);
  EXPECT_GT(sceneParts(s).timers.videoAds, 0);
  EXPECT_LT(sceneParts(s).timers.videoAds, GB_ADS_BONUS_TIME);
}

TEST_F(GameSceneTest, WatchedAdvertsGrantTheirRewards) {
  startToGame();
  auto* s = scene();
  sceneParts(s).timers.videoAds = -5;
  mngAds::rewardType = "bonus";
  mngAds::allowRewards = true;
  h.advance(17);
  EXPECT_EQ(opened.windows, std::vector<std::string>{"adReward"});
  EXPECT_NEAR(sceneParts(s).timers.videoAds, GB_ADS_BONUS_TIME, 20);
  EXPECT_FALSE(mngAds::allowRewards);

  mngAds::rewardType = "chest";
  mngAds::allowRewards = true;
  h.advance(17);
  EXPECT_EQ(opened.windows.back(), "chest chest_00");
  EXPECT_EQ(playerStats.statistic.freeChsetTime, engine::clock().wallSeconds() + 10800);
}

TEST_F(GameSceneTest, WizardPowerDecaysByItsBands) {
  startToGame();
  mngPlayerSpec.currentSpec = SPEC_WIZARD;
  mngPlayerSpec.maxPower = 25;
  mngPlayerSpec.curPower = 24;
  std::vector<double> seen;
  for (int i = 0; i < 6; ++i) {
    scene()->oneSecondTick();
    seen.push_back(mngPlayerSpec.curPower);
  }
  // The loss shrinks with the power: 7, 5, 4, 3 and 3, then the last 2, ending at 0 and not below.
  EXPECT_EQ(seen, (std::vector<double>{17, 12, 8, 5, 2, 0}));
  mngPlayerSpec.currentSpec = SPEC_NONE;
}

TEST_F(GameSceneTest, CrusherRageEndsAtTheTenthTick) {
  startToGame();
  mngPlayerSpec.currentSpec = SPEC_CRUSHER;
  mngPlayerSpec.maxPower = 10;
  mngPlayerSpec.curPower = 10;
  playerStats.setRageMode(true);
  // Ten units of power last ten ticks, so rage must hold through the ninth and end with the next.
  for (int i = 1; i <= 9; ++i) scene()->oneSecondTick();
  EXPECT_TRUE(playerStats.rageMode);
  scene()->oneSecondTick();
  EXPECT_FALSE(playerStats.rageMode);
  mngPlayerSpec.currentSpec = SPEC_NONE;
}

TEST_F(GameSceneTest, QuestFiveCountsSecondsWithoutATap) {
  startToGame();
  playerStats.statistic.rebirths = 1;
  mngQuests.quests[0] = MngQuests::makeQuest(5, engine::clock().wallSeconds());
  const double before = mngQuests.quests[0].progress;
  scene()->oneSecondTick();  // no tap
  // With the flag set the tick counts nothing, so two ticks give one second of progress.
  tappedOnMonster = true;
  scene()->oneSecondTick();
  EXPECT_EQ(mngQuests.quests[0].progress, before + 1);
}

TEST_F(GameSceneTest, AutosaveEveryTwentyFiveSeconds) {
  startToGame();
  resources.set("gold", 4321);
  // The test calls no save itself; 26 s of frames are enough to pass the 25 s period.
  h.advance(26000);
  EXPECT_EQ(storedNumber("pldat_a_gold.json", "gold"), 4321);
}

TEST_F(GameSceneTest, LootOnScreenIsCreditedBeforeTheExitSave) {
  startToGame();
  waitForMonster();
  resources.set("gold", 100);
  scene()->dropGold(37);
  h.advance(50);
  ASSERT_EQ(lootOnScreen("gold"), 37);
  h.exit();
  EXPECT_EQ(resources.get("gold"), 137);
  // Finding 100 + 37 in the store shows that the loot was credited before the save; the other
  // order would have stored 100.
  EXPECT_EQ(storedNumber("pldat_a_gold.json", "gold"), 137);
}

TEST_F(GameSceneTest, SuspendSavesExceptOnAndroid) {
  startToGame();
  resources.set("gold", 900);
  // The same suspend runs with and without the flag, so the platform alone makes the difference.
  // Teardown puts the platform back.
  engine::platform().android = true;
  h.suspend();
  EXPECT_NE(storedNumber("pldat_a_gold.json", "gold"), 900);
  engine::platform().android = false;
  h.suspend();
  EXPECT_EQ(storedNumber("pldat_a_gold.json", "gold"), 900);
}

TEST_F(GameSceneTest, ClassLevelUpShowsANoticeAndGrantsASkillPoint) {
  startToGame();
  auto notices = [&] {
    int n = 0;
    for (const auto& c : sceneParts(scene()).ui->children()) n += c->name == "notification" && !c->isGone();
    return n;
  };
  auto levelUp = [] {
    mngPlayerSpec.currentSpec = SPEC_WIZARD;
    mngPlayerSpec.specsProgress[0] = {.exp = 0, .level = 1};
    mngPlayerSpec.addExp(mngPlayerSpec.getMaxExp());
  };
  const double points = resources.get("skill_points");
  levelUp();
  EXPECT_EQ(notices(), 1) << "shown as the level comes";
  h.advance(17);
  EXPECT_EQ(notices(), 1) << "told once";
  EXPECT_EQ(resources.get("skill_points"), points + 1);

  // A scene entered again listens once, and the one it replaced not at all.
  reenter();
  EXPECT_EQ(modelEvents::classLevelUp.listenerCount(), 1u);
  EXPECT_EQ(modelEvents::achievementLevelReached.listenerCount(), 1u);
  h.advance(3000);  // the first notice is gone
  ASSERT_EQ(notices(), 0);
  levelUp();
  EXPECT_EQ(notices(), 1);
  EXPECT_EQ(resources.get("skill_points"), points + 2);
}

TEST_F(GameSceneTest, ZoneTenShowsTheAutomaticBossSwitchBeforeTheFirstRebirth) {
  startToGame();
  EXPECT_FALSE(sceneParts(scene()).bossAutoButton->isVisible);
  mngLevel.changeLevel(10);
  reenter();
  EXPECT_TRUE(sceneParts(scene()).bossAutoButton->isVisible);
  EXPECT_FALSE(sceneParts(scene()).questButton->isVisible);
}

TEST_F(GameSceneTest, TickShowsTheDailyMarkOnlyWithItsButton) {
  startToGame();
  auto* s = scene();
  engine::store().set("pldat_q.json", "daily_reward_time", double(engine::clock().wallSeconds() - 10), false);
  s->oneSecondTick();
  EXPECT_FALSE(sceneParts(s).dailyMark->isVisible) << "the daily button is hidden at the first login";
  sceneParts(s).dailyRewardsButton->isVisible = true;
  s->oneSecondTick();
  EXPECT_TRUE(sceneParts(s).dailyMark->isVisible);
  engine::store().set("pldat_q.json", "daily_reward_time", double(engine::clock().wallSeconds() + 1000), false);
  s->oneSecondTick();
  EXPECT_FALSE(sceneParts(s).dailyMark->isVisible);
}

TEST_F(GameSceneTest, TickRaisesTheShopAlertWhenTheFreeChestIsDue) {
  startToGame();
  playerStats.statistic.freeChsetTime = engine::clock().wallSeconds() + 100;
  sceneParts(scene()).sd.uiMainButtons->removeAlert("shop");
  scene()->oneSecondTick();
  EXPECT_EQ(h.find("alert_shop"), nullptr);
  playerStats.statistic.freeChsetTime = engine::clock().wallSeconds() - 1;
  scene()->oneSecondTick();
  EXPECT_NE(h.find("alert_shop"), nullptr);
}
