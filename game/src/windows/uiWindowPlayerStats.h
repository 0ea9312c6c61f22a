#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/bitmapText.h"
#include "engine/core/displayObject.h"
#include "engine/core/group.h"
#include "engine/core/scrollView.h"
#include "src/ui/uiWindowBase.h"

class uiBaseWindowBg;
class uiBaseWindowTitle;

// Read-only list of the player's bonus stats, taken once when the window opens.
// A tap anywhere outside the list closes it. The window is the container of its
// parts, standing on (x, y).
class uiWindowPlayerStats : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the upgrade panel's parent layer
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  static std::shared_ptr<uiWindowPlayerStats> create(const Options& o);

  engine::Handle<engine::DisplayObject> bbg;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<uiBaseWindowTitle> bgTitleBg;
  engine::Handle<engine::BitmapText> title;
  engine::Handle<engine::ScrollView> holder;

  // The shown value of one stat: percent points as they are, the multipliers that
  // start at 1 as their gain, every other fraction times 100; always with "%".
  static std::string valueText(std::string_view stat, double value);
  // How many stats get a row: all but the last name, which has none.
  static int rowCount();

 private:
  void build();
};
