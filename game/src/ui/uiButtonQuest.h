#pragma once
#include <memory>

#include "engine/core/group.h"
#include "src/ui/uiBaseBorderedBg.h"
#include "src/ui/uiContainerBase.h"

// The quest button: a framed square with the quest icon and a news marker that
// stays until the button is tapped.
class uiButtonQuest : public uiContainerBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
    float h = 0;  // required: side of the square frame
  };
  static std::shared_ptr<uiButtonQuest> create(const Options& o);

  engine::Handle<uiBaseBorderedBg> bg;
  engine::Handle<engine::DisplayObject> icon, mark;

  void show();
  void update() {}
};
