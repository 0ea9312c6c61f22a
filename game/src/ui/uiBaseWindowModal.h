#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiWindowBase.h"

// Yes/no dialog over a dimmed screen. Both buttons act on "ended" while enabled, run
// their callback and close the dialog; every touch anywhere is kept from the game.
class uiBaseWindowModal : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;               // the content centre, as a rule
    std::string title = "Modal Window Title";
    std::string info = "Some info that playr must accepr ot decline";
    std::optional<std::string> okButtonLabel{};  // the text of "ok", in capitals, when absent
    std::optional<std::string> noButtonLabel{};  // the text of "close" when absent
    std::function<void()> onApply{};
    std::function<void()> onDecline{};
  };
  static std::shared_ptr<uiBaseWindowModal> create(const Options& o);

  engine::Handle<engine::DisplayObject> bbg;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<engine::DisplayObject> titleBg;
  engine::Handle<engine::BitmapText> title, info;
  engine::Handle<uiBaseButton> buttonApply, buttonDecline;
  std::function<void()> funcOnApply, funcOnDecline;
};
