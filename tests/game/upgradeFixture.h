#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/headless/headless.h"
#include "engine/headless/headlessServices.h"
#include "engine/services/console.h"
#include "engine/services/files.h"
#include "fakeBattleHost.h"
#include "freshGame.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/screens/uiScreenUpgrade.h"
#include "src/screens/uiTabUpgrade.h"
#include "src/screens/uiTabUpgradeBonus.h"
#include "src/screens/uiTabWeaponSlot.h"
#include "src/ui/sfx.h"

// The upgrade panel in a stand-in scene (a recording battle host holding the interface
// layer), over a fresh game: zone 1, no gold, every upgrade at level 1. The scene calls
// are written down; updateRes also refreshes the panel, as the scene's does.
class UpgradeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h = std::make_unique<engine::Headless>(engine::Headless::Options{.resourceDir = TAPSMITH_RES_DIR});
    engine::files().setResourceDir(TAPSMITH_RES_DIR);
    lang.loadFrom(std::string(TAPSMITH_RES_DIR) + "/data/lang");
    lang.setLanguage("en");
    seedRandom(3);
    playerStats.updateStats();
    mngLevel.changeLevel(1);
    resources.set("gold", 0);
    for (int c = 0; c < SPEC_COUNT; ++c) {
      static const char* names[] = {"wizard", "duelist", "crusher"};
      static const char* icons[] = {"ui_icon_class_wizard", "ui_icon_class_duelist", "ui_icon_class_barb"};
      mngPlayerSpec.data[c] = {lang.getString(std::string("spec_name_") + names[c]),
                               lang.getString(std::string("spec_info_") + names[c]), "", icons[c]};
    }
    engine::setConsoleSink([this](const std::string& l) { console.push_back(l); });
    host = std::make_shared<FakeBattleHost>();
    engine::composer().stage()->insert(host);
    ui = engine::newGroup(host.get());
  }
  void TearDown() override {
    panel.reset();
    h.reset();
    resetGameState();  // the upgrade panel's windows a test replaced
  }

  // The panel shown collapsed, as the scene shows it.
  uiScreenUpgrade* makePanel(float top = 493) {
    panel = uiScreenUpgrade::create({.parent = ui.get(),
                                     .x = 207,
                                     .y = 0.55f * 896,
                                     .scene = {.updateRes =
                                                   [this] {
                                                     calls.push_back("updateRes");
                                                     // The member is still empty while create runs, so an
                                                     // early call is written down but refreshes nothing.
                                                     if (panel) panel->update();
                                                   },
                                               .showRebirthWindow = [this] { calls.push_back("rebirth"); },
                                               .showQuests = [this] { calls.push_back("quests"); }}});
    panel->isVisible = true;
    // Position and size are set from the same top before the refresh; a test that wants a taller
    // panel passes a smaller top.
    panel->y = top;
    panel->updateSize(top);
    panel->update();
    return panel.get();
  }
  // Rows count from 1 like the button names, so row(3) goes with upg_buy_3. A number out of range
  // throws.
  uiUpgradeTab* row(int n) { return panel->tabs.at(n - 1).get(); }
  // Gives null when the row is of another kind.
  uiTabUpgrade* statRow(int n) { return dynamic_cast<uiTabUpgrade*>(row(n)); }
  // Goes by slot number, not by row: slot 2 is row 4.
  uiTabWeaponSlot* slotRow(int slot) { return panel->wepTabs.at(slot).get(); }
  uiTabUpgradeBonus* bonusRow(int n) { return dynamic_cast<uiTabUpgradeBonus*>(row(n)); }
  static std::string text(const engine::Handle<engine::BitmapText>& t) { return t.get() ? t.get()->text() : "<none>"; }
  // An object counts as shown when it and all its parents are visible; null gives false.
  static bool shown(const engine::DisplayObject* o) {
    for (auto* p = o; p; p = p->parent())
      if (!p->isVisible) return false;
    return o != nullptr;
  }
  // Brings a row into the list's view, so a tap by name reaches it.
  void scrollTo(int n) {
    auto* list = panel->holder();
    auto* r = row(n);
    // Content moves up for a positive row position, hence the minus sign. A row at 500 in a view
    // 300 high gives -(500 - 150) = -350, which puts it in the middle.
    list->scrollToPosition(0, -(r->y - list->viewHeight() / 2), 0);
    h->advance(20);
  }
  double questProgress(int id) const {
    for (const auto& q : mngQuests.quests)
      if (q.id == id) return q.progress;
    // Tells a quest that is not in the list from one with no progress.
    return -1;
  }

  std::unique_ptr<engine::Headless> h;
  std::shared_ptr<FakeBattleHost> host;
  std::shared_ptr<engine::Group> ui;
  std::shared_ptr<uiScreenUpgrade> panel;
  std::vector<std::string> calls;
  std::vector<std::string> console;
};
