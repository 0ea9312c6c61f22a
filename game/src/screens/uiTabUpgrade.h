#pragma once
#include <memory>
#include <string>

#include "src/screens/upgradeRowBase.h"

// A stat row of the upgrade panel: sells the next level of a gold upgrade (tap damage,
// mimic chance, critical chance or damage). The tap-damage row also shows the
// auto-tap time left and the hand weapon's bonus.
class uiTabUpgrade : public uiUpgradeTab {
 public:
  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    std::string id = "dmgBase";
    int lvlToUnlock = 0;
    double price = 0;
    float scale = 1;
  };
  static std::shared_ptr<uiTabUpgrade> create(const Options& o);

  engine::Handle<engine::BitmapText> autoTapText, passiveBonus;  // dmgBase row only

  void chekLevel() override;
  void unlock();
  void lock();
  void update(const UpgradeRowUpdate& u) override;
  void updateAutoTap();
  void showUpgAnim() override;

  // The figure the row shows at an upgrade level, in percent (points).
  static double figureAt(const std::string& id, int level);
  // The level above which the buy button is hidden; 0 for no cap.
  static int levelCap(const std::string& id);

 private:
  void showInfoLine();
};
