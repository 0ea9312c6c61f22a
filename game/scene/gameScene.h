#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/events.h"
#include "engine/core/scenes.h"
#include "libs/signal.h"
#include "scene/ownWindows.h"
#include "scene/screenRegistry.h"
#include "src/ui/rewardRecords.h"
#include "scene/sceneData.h"
#include "scene/sceneTimers.h"
#include "src/battle/battleHost.h"
#include "src/ui/sceneHost.h"

class uiBossButton;
class uiBossAutoButton;
class uiButtonQuest;
namespace battleRules {
struct FirstRunReward;
}

// The root group of the screen of play: it holds the battle and the heads-up
// display, runs the frame loop and answers what the battle objects, panels and
// windows ask of the scene.
class GScene : public engine::Group, public BattleHost, public SceneHost {
 public:
  static std::shared_ptr<GScene> create(engine::Group* view);

  // --- phases
  void build();  // the create phase, after the rollback rule
  void start();  // the show phase ("did")
  void leaveScene();

  // --- frame loop and system events
  void onFrame();
  void oneSecondTick();
  void onSystemEvent(const engine::SystemEvent& e);

  // --- battle
  bool onTap(engine::TouchEvent& e);
  void tapStrike();
  void applyHit(double d);
  double dpsSum();
  void dropGold(double amount);
  void dropGems(double amount);
  void startBossFight();
  void loseBossFight();
  void dispatchAdReward();

  // --- BattleHost
  void onMonsterSpawn() override;
  void onMonsterDead() override;
  void updateRes() override;
  void slotWeaponAttack(int slot) override;

  // --- operations of the scene
  void changeBg();
  void showScreen(const std::string& name, std::optional<bool> expand = std::nullopt,
                  bool instant = false) override;
  void addSpecRes() override;
  void showRewardScreen(const RewardScreenOptions& o);
  void rewardGems(const GemRewardRequest& r) override;
  void rewardWeapon(const WeaponRewardRequest& r) override;
  void showOfflineRewards();
  void showAdReward();
  void showRebirthWindow() override;
  void showBigCollectionCard(const std::string& weaponId) override;
  void showAlert(const std::string& buttonId) override;
  void updateWeaponSlot(int slot, const std::string& weaponId) override;
  void removeWeaponSlot(int slot) override;
  void swapWeapon(const std::string& weaponId) override;
  void updateBuffsIndicator() override;
  void showNotification(const NotificationRecord& n);
  void makeRebirth() override;
  void onGameDataReset() override;
  // Asks for tutorial step n; only the step whose turn it is gets shown.
  void showTutorialStep(int n);
  engine::DisplayObject* getSDGroup(const std::string& name);

  // The upgrade panel, shop panel and an overlay by name, when they exist.
  uiUpgradePanel* upgradePanel() const;
  uiShopPanel* shopPanel() const;
  uiScreenPanel* panel(const std::string& name) const;
  uiOverlay* overlay(const std::string& name) const;
  // Shown and still in the tree.
  static bool shown(const engine::DisplayObject* o);

  float topBarBottom() const { return topBarBottom_; }

  // --- what the scene's own helpers (the tutorial, its steps, the loot drops) reach
  engine::Group* hudLayer() const { return ui.get(); }
  objMonster* monster() const;
  engine::Group* lootHolder() const;
  uiBossButton* bossButtonView() const;

 private:
  // Tests and benchmarks read these through GSceneTestAccess (sceneTestAccess.h).
  friend struct GSceneTestAccess;

  engine::Handle<engine::Group> ui;  // the heads-up layer; panels and windows open in it
  std::map<std::string, engine::Handle<engine::DisplayObject>> screens;
  engine::Handle<uiBossButton> bossButton;
  engine::Handle<uiBossAutoButton> bossAutoButton;
  engine::Handle<uiButtonQuest> questButton;
  engine::Handle<engine::DisplayObject> dailyRewardsButton, dailyMark, achievementButton;
  engine::Handle<engine::DisplayObject> bg;
  int currentBack = 3;
  bool isActive = false;

  sceneTimers timers;
  sceneData sd;

  void buildHud();
  void buildHiddenScreens();
  void attachHandlers();
  void finishLoading();
  void showLoadingStep(double target);
  void detachListeners();
  void showClassLevelUp();
  void showFirstRunReward(const battleRules::FirstRunReward& r);
  void offerBoss();
  void creditLootPiles();
  // The boss fight is over: the windows that waited for it open.
  void fightOver();
  // An offline absence that waited for a fight: the login goes back to where it stood,
  // less the fight, so the window pays the absence alone.
  void restoreHeldAbsence();

  engine::Events::Id frameId_ = 0, systemId_ = 0;
  SignalConnection levelUpListener_;  // the model's class level-ups, while the scene plays
  SignalConnection achievementListener_;  // its achievement levels, from the build to the leave
  bool frameAttached_ = false, systemAttached_ = false;
  bool suspended_ = false;  // between the application's suspend and resume
  ownWindows ownWindows_;
  int64_t heldAbsence_ = 0, heldSince_ = 0;  // s; an absence waiting for the fight's end, and its start
  float topBarBottom_ = 0;
};

// The scene of play, "scene.game".
class GameScene : public engine::Scene {
 public:
  void create(engine::SceneEvent&) override;
  void show(engine::SceneEvent& e) override;
  GScene* root() const { return root_.get(); }

 private:
  engine::Handle<GScene> root_;
};

// The scene being played, or nullptr outside of it.
GScene* currentGameScene();

// The device clock stepped back before the last login by more than the tolerance:
// the run is reset and saved. Returns whether it ran.
bool applyClockRollback();
inline constexpr int64_t kClockRollbackTolerance = 300;  // s; time synchronisation steps
