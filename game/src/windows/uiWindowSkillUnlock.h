#pragma once
#include <functional>
#include <memory>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "skillNodes/base.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/uiWindowBase.h"

// The talent window of the talents panel: name, description and, while the talent
// can be bought, the unlock button with its price in skill points. Made once with
// the panel, as its child, and only shown and hidden. It tells the panel what changed
// through the two calls it is given, so it needs nothing of the panel itself.
class uiWindowSkillUnlock : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // the talents panel
    float x = 0, y = 0;
    std::function<void()> onUnlocked{};  // a talent was bought: the points and tiles changed
    std::function<void()> onClosed{};    // closed without buying
  };
  static std::shared_ptr<uiWindowSkillUnlock> create(const Options& o);

  engine::Handle<SkillNode> currentNode;
  engine::Handle<uiBasePaperBg> bg;
  engine::Handle<engine::DisplayObject> titleBg, buttonClose;
  engine::Handle<engine::BitmapText> title, info;
  engine::Handle<uiBaseButton> buttonUnlock;

  void show(SkillNode* node);
  void hide() { isVisible = false; }
  // The unlock button's release: spends the points and records the talent.
  void unlockCurrent();
  void closeWindow();

 private:
  void build();
  void fitInfo();
  std::function<void()> onUnlocked_, onClosed_;
  float infoTop_ = 0, infoBottom_ = 0, infoSize_ = 12;
};
