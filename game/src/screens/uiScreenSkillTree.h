#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/scrollView.h"
#include "src/windows/screenProtocol.h"
#include "skillNodes/base.h"
#include "src/ui/uiProgressBar.h"

class uiWindowSkillUnlock;

// The "talents" panel: the talent grid as tiles in a list that scrolls both ways,
// the skill points, the reset, and when expanded the chosen class with its level and
// bonuses. Built once with the game scene and only shown and hidden; locked until
// the third rebirth.
class uiScreenSkillTree : public uiScreenPanel {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the scene's interface layer
    float x = 0, y = 0;
  };
  static std::shared_ptr<uiScreenSkillTree> create(const Options& o);

  static constexpr int kResetPrice = 100;  // gems
  static constexpr int kUnlockRebirths = 3;

  std::map<std::string, engine::Handle<SkillNode>, std::less<>> skillNodes;  // every cell, by id
  engine::Handle<SkillNode> start_node;
  engine::Handle<uiWindowSkillUnlock> skill_window;
  engine::Handle<engine::ScrollView> holderView;
  engine::Handle<engine::Group> classInfo;
  engine::Handle<engine::DisplayObject> classIcon;
  engine::Handle<engine::BitmapText> classLevel, className, classDesc, classBonus, levelBonus;
  engine::Handle<uiProgressBar> expBar;
  engine::Handle<engine::Group> spBox, buttonReset;
  engine::Handle<engine::BitmapText> spAmount;
  engine::Handle<engine::DisplayObject> blocker;
  engine::Handle<engine::BitmapText> lockTitle, lockInfo;
  bool locked = false;

  // --- the panel protocol
  void update() override;
  void updateSize(float top) override;
  void closeScreen() override {}  // lives as long as the scene
  engine::ScrollView* holder() override { return holderView.get(); }

  void updateNodes();
  void resetNodes();
  void updateSpAmount();
  // Gives back every skill point earned for the price in gems, saved at once; false
  // (and nothing changed) when the gems do not reach it.
  bool resetTalentTree();

  // A released touch on a tile, and the reset button.
  void onNodeTap(SkillNode* node);
  void openReset();

  float cell() const;
  // The grid's content rectangle, two cells taller than the rows.
  float contentWidth() const { return float(columns_) * cell(); }
  float contentHeight() const { return float(rows_ + 2) * cell(); }
  // Where the list rests when the panel opens: the start tile centred across.
  float openingScrollX() const;
  bool expanded() const { return expanded_; }

 private:
  void buildHeader();
  void buildGrid();
  void buildClassInfo();
  void buildLock();
  void showClass(int spec);
  int columns_ = 0, rows_ = 0;
  int shownSpec_ = -1;
  bool expanded_ = false;
  float stripH_ = 0, bandH_ = 0;
  float descSize_ = 12, descBottom_ = 0;
};
