#pragma once
#include <functional>
#include <optional>
#include <string>

#include "engine/core/displayObject.h"
#include "src/ui/rewardRecords.h"

// The scene operations a weapon-slot choice calls. The game scene answers them; a
// test puts a recording stand-in above the window instead.
class WeaponSlotHost {
 public:
  virtual ~WeaponSlotHost() = default;
  virtual void swapWeapon(const std::string& weaponId) = 0;
  virtual void updateWeaponSlot(int slot, const std::string& weaponId) = 0;
  virtual void removeWeaponSlot(int slot) = 0;
};

// What the panels, overlays and windows ask of the scene of play. The game scene
// implements it; they find it with sceneHostOf and know nothing else of the scene.
class SceneHost : public WeaponSlotHost {
 public:
  // Switch the lower panel to the named screen; `expand` forces the tall or short
  // form (nothing: as the panel switching decides), `instant` skips the slide.
  virtual void showScreen(const std::string& name, std::optional<bool> expand = std::nullopt,
                          bool instant = false) = 0;
  // Currencies changed: refresh the counters and the visible panels.
  virtual void updateRes() = 0;
  // Grant a reward and show the reward window for it.
  virtual void rewardGems(const GemRewardRequest& r) = 0;
  virtual void rewardWeapon(const WeaponRewardRequest& r) = 0;
  // Mark a main button ("collection", ...) as having news.
  virtual void showAlert(const std::string& buttonId) = 0;
  virtual void updateBuffsIndicator() = 0;
  virtual void showBigCollectionCard(const std::string& weaponId) = 0;
  virtual void showRebirthWindow() = 0;
  // The class was chosen: its resources and rows appear.
  virtual void addSpecRes() = 0;
  // Leave for the rebirth, the gems counted again.
  virtual void makeRebirth() = 0;
  // The game data were replaced (a load, an import, a reset): the scene starts over.
  virtual void onGameDataReset() = 0;
};

// The nearest host among obj and its display parents; nullptr when there is none (a
// test's bare group) or obj is gone.
SceneHost* sceneHostOf(engine::DisplayObject* obj);
// The nearest weapon-slot stand-in or scene above obj, else the scene being played:
// the choice reaches the scene even from a window lifted out of its tree.
WeaponSlotHost* weaponSlotHostOf(engine::DisplayObject* obj);

// The scene being played tells how to find it; an empty finder: none is.
void setPlayedSceneHost(std::function<SceneHost*()> finder);
