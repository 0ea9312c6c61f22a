#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/group.h"
#include "src/windows/screenProtocol.h"
#include "src/windows/windowRegistry.h"

// The scene's screen registry: how the game scene makes its panels, overlays, the big
// card, the class choice and the tutorial. Windows open through the window registry
// (windowRegistry.h). Tests put recorders in place of entries.
struct ScreenRegistry {
  // "upgrade", "collection", "shop", "talents": made hidden in `ui` at (x, y).
  std::function<std::shared_ptr<uiScreenPanel>(const std::string& name, engine::Group* ui, float x, float y)> panel;
  // "menu", "quest", "dailyRewards", "achievements": made in the scene, centred.
  std::function<std::shared_ptr<uiOverlay>(const std::string& name, engine::Group* scene)> overlay;
  // The enlarged collection card, hidden; then its show with a weapon id.
  std::function<std::shared_ptr<engine::DisplayObject>(engine::Group* scene)> bigCard;
  std::function<void(engine::DisplayObject* card, const std::string& weaponId)> showBigCard;
  std::function<void(engine::Group* scene)> classChoice;
  // The tutorial overlay.
  std::function<void(engine::Group* scene)> tutorialInit;
  std::function<void(int step)> tutorialStep;
};

// The entries in use.
ScreenRegistry& screenRegistry();
// Back to the game's own screens.
void resetScreenRegistry();
