#pragma once
#include <memory>
#include <string>

#include "src/screens/upgradeRowBase.h"
#include "src/ui/uiProgressBar.h"

// A milestone row of the upgrade panel: the new world (opens the rebirth window), the
// quests (opens the quest overlay) and the class (its level and experience). Each
// opens from a zone and a number of rebirths.
class uiTabUpgradeBonus : public uiUpgradeTab {
 public:
  struct Options {
    engine::Group* parent = nullptr;
    float x = 0, y = 0;
    std::string id = "rebirth";
    int lvlToUnlock = 0;
    int newWorld = 0;
    double price = 0;
    float scale = 1;
  };
  static std::shared_ptr<uiTabUpgradeBonus> create(const Options& o);

  int wrdToUnlock = 0;
  std::string iconId;  // the image the icon shows; the class row swaps it for the class's
  engine::Handle<uiProgressBar> expBar;         // "skills" row only
  engine::Handle<engine::BitmapText> expInfoText;  // "skills" row only

  void chekLevel() override;
  void unlock();
  void lockByZone();
  void lockByRebirths();
  void update(const UpgradeRowUpdate& u = {}) override;

 private:
  void lockWith(const std::string& info);
  void setIcon(const std::string& name);
  void showExp(bool shown);
};
