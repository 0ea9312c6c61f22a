#pragma once
#include <memory>
#include <string>

#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "src/battle/battleHost.h"
#include "src/ui/uiWindowBase.h"

// What the game scene asks of a switchable panel ("upgrade", "collection", "shop",
// "talents"). A panel is made hidden; the scene places, shows and sizes it.
class uiScreenPanel : public engine::Group {
 public:
  virtual void update() {}
  // Fit the list between this top edge and the main buttons.
  virtual void updateSize(float top) { (void)top; }
  virtual void closeScreen() { removeSelf(); }
  // The panel's scroll list, when it has one.
  virtual engine::ScrollView* holder() { return nullptr; }
};

// The upgrade panel's parts the scene reaches into.
class uiUpgradePanel : public uiScreenPanel, public WeaponSlotPanel {
 public:
  virtual void checkForUnlcoks() {}
  virtual void updateDps() {}
  virtual void updateAutoTap() {}  // its first row
  virtual void updateClassRow() {}  // its tenth row
  bool isPanelVisible() const override { return isVisible && !isGone(); }
  WeaponSlotRow* weaponSlotRow(int) override { return nullptr; }
};

// The shop panel's free-chest card, refreshed every second while shown.
class uiShopPanel : public uiScreenPanel {
 public:
  virtual void updateFreeChest() {}
};

// A modal overlay or window kept in the scene's screen table ("menu", "quest",
// "dailyRewards", "achievements"). Once closed it reads as not visible.
class uiOverlay : public uiWindowBase {
 public:
  virtual void update() {}
  virtual void updateTimers() {}
};
