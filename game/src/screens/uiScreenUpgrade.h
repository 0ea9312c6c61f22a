#pragma once
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/bitmapText.h"
#include "engine/core/scrollView.h"
#include "src/windows/screenProtocol.h"
#include "src/screens/upgradeRowBase.h"

class uiTabWeaponSlot;

// The "upgrade" panel: the rows that sell gold upgrades and weapon-slot levels and
// announce the milestones, the damage per second, and the statistics button.
class uiScreenUpgrade : public uiUpgradePanel {
 public:
  // What the panel asks of the game scene. Left empty, each is found through the
  // panel's parent layer (the scene's interface group inside the scene).
  struct SceneCalls {
    std::function<void()> updateRes;
    std::function<void()> showRebirthWindow;
    std::function<void()> showQuests;  // the quest overlay, collapsed and at once
  };
  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    float scale = 1;
    SceneCalls scene{};
  };
  static std::shared_ptr<uiScreenUpgrade> create(const Options& o);
  ~uiScreenUpgrade() override;

  std::vector<engine::Handle<uiUpgradeTab>> tabs;  // the rows, top to bottom
  std::map<int, engine::Handle<uiTabWeaponSlot>> wepTabs;
  engine::Handle<engine::ScrollView> holderView;
  engine::Handle<engine::DisplayObject> wSlotSelect;
  engine::Handle<engine::BitmapText> tapDmg;
  engine::Handle<engine::DisplayObject> dpsBg, buttonStats;

  // --- the panel protocol
  void update() override;
  void updateSize(float top) override;
  void closeScreen() override;
  engine::ScrollView* holder() override { return holderView.get(); }

  // --- what the scene reaches into
  void checkForUnlcoks() override;
  void updateDps() override;
  void updateAutoTap() override;
  void updateClassRow() override;
  WeaponSlotRow* weaponSlotRow(int slot) override;

  void showSlotSelection(int slot);
  void showPlayerStats();

  // The gold price of a row's next level at the player's current level.
  static double priceOf(const std::string& upgradeId);

  static constexpr float kDpsTextSize = 13;

 private:
  void buildHeader();
  void buildRows();
  void onBuy(uiUpgradeTab* row);
  SceneCalls scene_;
};
