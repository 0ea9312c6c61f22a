#include "src/windows/windowRegistry.h"

#include "engine/core/contentArea.h"
#include "src/windows/uiWIndowOfflineRewards.h"
#include "src/windows/uiWindowAdReward.h"
#include "src/windows/uiWindowExportImport.h"
#include "src/windows/uiWindowLoadGame.h"
#include "src/windows/uiWindowOpenChest.h"
#include "src/windows/uiWindowPlayerStats.h"
#include "src/windows/uiWindowRebirth.h"
#include "src/windows/uiWindowResetTalents.h"
#include "src/windows/uiWindowReward.h"
#include "src/windows/uiWindowWeaponSlotSelection.h"

namespace {

WindowRegistry gameWindows() {
  using Made = std::shared_ptr<engine::DisplayObject>;
  return {
      {"reward", [](const WindowRequest& r) -> Made { return uiWindowReward::create(r.parent, r.reward); }},
      {"offlineRewards", [](const WindowRequest& r) -> Made { return uiWIndowOfflineRewards::create({.parent = r.parent}); }},
      {"adReward", [](const WindowRequest& r) -> Made { return uiWindowAdReward::create({.parent = r.parent}); }},
      {"rebirth", [](const WindowRequest& r) -> Made { return uiWindowRebirth::create({.parent = r.parent}); }},
      {"openChest", [](const WindowRequest& r) -> Made { return uiWindowOpenChest::create(r.parent, r.chest); }},
      {"weaponSlot",
       [](const WindowRequest& r) -> Made {
         return uiWindowWeaponSlotSelection::create({.parent = r.parent, .slotId = r.slot});
       }},
      {"playerStats", [](const WindowRequest& r) -> Made { return uiWindowPlayerStats::create({.parent = r.parent}); }},
      {"loadGame", [](const WindowRequest& r) -> Made { return uiWindowLoadGame::create({.parent = r.parent}); }},
      {"exportImport", [](const WindowRequest& r) -> Made { return uiWindowExportImport::create({.parent = r.parent}); }},
      {"resetTalents",
       [](const WindowRequest& r) -> Made {
         const auto& area = engine::contentArea();
         return uiWindowResetTalents::create(
             {.parent = r.parent, .x = area.width / 2, .y = area.height / 2, .price = r.price, .onAccept = r.onAccept});
       }},
  };
}

}  // namespace

WindowRegistry& windowRegistry() {
  static WindowRegistry m = gameWindows();
  return m;
}

void resetWindowRegistry() { windowRegistry() = gameWindows(); }

std::shared_ptr<engine::DisplayObject> openWindow(const std::string& name, const WindowRequest& r) {
  if (!r.parent) return nullptr;
  auto it = windowRegistry().find(name);
  if (it == windowRegistry().end() || !it->second) return nullptr;
  return it->second(r);
}
