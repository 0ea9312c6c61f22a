#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/group.h"
#include "src/ui/rewardRecords.h"

// What a window is opened with: the layer it opens in, and the payload of the windows
// that take one.
struct WindowRequest {
  engine::Group* parent = nullptr;
  int slot = 0;                 // "weaponSlot": the slot to fill
  RewardScreenOptions reward{};  // "reward"
  ChestOpenRequest chest{};      // "openChest"
  double price = 0;                  // "resetTalents": the gems the reset costs
  std::function<void()> onAccept{};  // "resetTalents": what its yes does
};

// Makes and shows one window; gives it back (a recorder may give nothing).
using WindowMaker = std::function<std::shared_ptr<engine::DisplayObject>(const WindowRequest&)>;

// The windows by name: "reward", "offlineRewards", "adReward", "rebirth", "openChest",
// "weaponSlot", "playerStats", "loadGame", "exportImport", "resetTalents". Tests put
// recorders in place of entries.
using WindowRegistry = std::map<std::string, WindowMaker>;
WindowRegistry& windowRegistry();
// Back to the game's own windows.
void resetWindowRegistry();

// The one way to open a window: the named entry of the registry, in r.parent. Nothing
// opens without a parent or for a name the registry lacks.
std::shared_ptr<engine::DisplayObject> openWindow(const std::string& name, const WindowRequest& r);
