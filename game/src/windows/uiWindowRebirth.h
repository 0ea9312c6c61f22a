#pragma once
#include <memory>
#include <optional>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "src/model/playerStats.h"
#include "src/ui/uiWindowBase.h"

class uiBaseButton;
class uiBaseWindowBg;
class uiBaseWindowTitle;

// The confirmation of a new world with the gems it brings. "Enter" starts the
// rebirth through the scene above it; "later" only closes the window.
class uiWindowRebirth : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the heads-up display layer
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  static std::shared_ptr<uiWindowRebirth> create(const Options& o);

  RebirthRewards rewards;
  engine::Handle<engine::DisplayObject> bbg, glow;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<uiBaseWindowTitle> bgTitleBg;
  engine::Handle<engine::BitmapText> title, title_info, heading, gemsText, badgeText;
  engine::Handle<uiBaseButton> buttonLater, buttonEnter;

  // What the two buttons do once their touch ended.
  void enter();
  void later();

 private:
  void build();
  bool used_ = false;
};
