#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/group.h"
#include "engine/core/transitions.h"
#include "libs/look.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/uiContainerBase.h"

// A short banner for an event (a class level-up): it drops in from above, stays
// and flies back up, then removes itself 1600 ms after it was made.
class uiNotificationInGame : public uiContainerBase {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0;
    std::string title{};  // shown upper-cased
    Color title_color{1, 1, 1};
    std::optional<std::string> reward_icon{};  // image name without ".png"
    std::string reward_number{};
  };
  static std::shared_ptr<uiNotificationInGame> create(const Options& o);

  engine::Handle<uiBaseWindowTitle> bg;
  engine::Handle<engine::DisplayObject> swords, circle, reward_bg, reward_icon;
  engine::Handle<engine::BitmapText> title, reward_text;
  engine::TransitionHandle startTween, endTween;

  static constexpr const char* kTag = "notification";
  static constexpr int kInMs = 300;
  static constexpr int kStayMs = 1300;  // from the start to the flight back
  static constexpr int kOutMs = 300;
  static constexpr float kSmall = 0.1f;
};
