#pragma once
#include <cstdint>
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

// The gold earned while the player was away. The amount is taken once, at opening;
// collecting adds it to the gold. Until then saves keep the absence's start, so the
// gold is offered again after a kill.
class uiWIndowOfflineRewards : public uiWindowBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required: the heads-up display layer
    std::optional<float> x{}, y{};    // default: the centre of the content area
  };
  // While one is open, create gives that one back.
  static std::shared_ptr<uiWIndowOfflineRewards> create(const Options& o);
  ~uiWIndowOfflineRewards() override;

  OfflineRewards rewards;
  engine::Handle<engine::DisplayObject> bbg;
  engine::Handle<uiBaseWindowBg> bg;
  engine::Handle<uiBaseWindowTitle> bgTitleBg;
  engine::Handle<engine::BitmapText> title, title_info, timeText, goldText, badgeText;
  engine::Handle<uiBaseButton> buttonClose;

  // What the collect button does once its touch ended.
  void collect();

 private:
  void build();
  bool collected_ = false;
  int64_t awaySince_ = 0;  // the last login the amount was counted from, held until collected
};
