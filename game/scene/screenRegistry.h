#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/group.h"
#include "scene/rewardRecords.h"
#include "scene/screenProtocol.h"

// The scene's screen and window registry: how the game scene makes its panels, windows
// and the tutorial. Tests put recorders in place of entries.
struct ScreenRegistry {
  // "upgrade", "collection", "shop", "talents": made hidden in `ui` at (x, y).
  std::function<std::shared_ptr<uiScreenPanel>(const std::string& name, engine::Group* ui, float x, float y)> panel;
  // "menu", "quest", "dailyRewards", "achievements": made in the scene, centred.
  std::function<std::shared_ptr<uiOverlay>(const std::string& name, engine::Group* scene)> overlay;
  // The enlarged collection card, hidden; then its show with a weapon id.
  std::function<std::shared_ptr<engine::DisplayObject>(engine::Group* scene)> bigCard;
  std::function<void(engine::DisplayObject* card, const std::string& weaponId)> showBigCard;
  // Windows. The reward window returns its claim button when it has one.
  std::function<engine::DisplayObject*(engine::Group* scene, const RewardScreenOptions&)> rewardWindow;
  std::function<void(engine::Group* ui)> offlineWindow;
  std::function<void(engine::Group* ui)> adRewardWindow;
  std::function<void(engine::Group* ui, engine::Group* scene)> rebirthWindow;
  std::function<void(engine::Group* ui, const ChestOpenRequest&)> chestWindow;
  std::function<void(engine::Group* scene)> classChoice;
  // The tutorial overlay.
  std::function<void(engine::Group* scene)> tutorialInit;
  std::function<void(int step)> tutorialStep;
};

// The entries in use.
ScreenRegistry& screenRegistry();
// Back to the game's own screens.
void resetScreenRegistry();
