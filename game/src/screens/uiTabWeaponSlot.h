#pragma once
#include <memory>
#include <optional>
#include <string>

#include "src/battle/battleHost.h"
#include "src/screens/upgradeRowBase.h"
#include "src/ui/uiProgressBar.h"

class uiScreenUpgrade;

// A weapon-slot row of the upgrade panel: the weapon in one automatic slot with its
// attack bar, the slot's damage upgrade for gold, and a tap on the frame to choose the
// slot's weapon.
class uiTabWeaponSlot : public uiUpgradeTab, public WeaponSlotRow {
 public:
  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    std::string id = "weapSlot_1";
    int wepSlot = 1;
    int lvlToUnlock = 0;
    double price = 0;
    float scale = 1;
    // The panel whose slot choice a tap on the frame opens. Held weakly, not found
    // through the display tree: the tutorial lifts the row into its own layer.
    engine::Handle<uiScreenUpgrade> screen{};
  };
  static std::shared_ptr<uiTabWeaponSlot> create(const Options& o);

  int slotId = 1;
  std::optional<std::string> wepId;
  engine::Handle<engine::DisplayObject> bgIcon;
  engine::Handle<engine::Group> maskGroup;
  engine::Handle<engine::BitmapText> tapToSelect, passiveBonus;
  engine::Handle<uiProgressBar> attackBar;

  void chekLevel() override;
  void unlock();
  void lock();
  void update(const UpgradeRowUpdate& u) override;
  void updateSelection() override;
  void setAttackBar(double progress, double max) override;
  void showUpgAnim() override;

  // The slot's damage multiplier in percent at an upgrade level, cut to two decimals.
  static double figureAt(int slot, int level);

 private:
  void fitTapText();
  engine::Handle<uiScreenUpgrade> screen_;
  void showWeaponInfo();
};
