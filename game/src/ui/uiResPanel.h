#pragma once
#include <memory>
#include <string>

#include "engine/core/bitmapText.h"
#include "engine/core/geometry.h"
#include "engine/core/group.h"

// A currency counter: plate, currency icon, amount and (unless hidden) a plus
// button that opens the shop.
class uiResPanel : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float x = 0, y = 0, scale = 1;
    std::string res = "gold";  // a currency of `resources`
    float h = 0;               // required: the plate's height
    bool hidePlus = false;
  };
  static std::shared_ptr<uiResPanel> create(const Options& o);

  std::string res;
  engine::Handle<engine::DisplayObject> bg, icon, buttonPlus;  // buttonPlus empty with hidePlus
  engine::Handle<engine::BitmapText> bmpText;

  // Shows the amount; the text pops only when it reads differently from last time.
  void update();

  // What the last update wrote (at build: the amount with its digit groups).
  const std::string& shownText() const { return shown_; }

  static constexpr int kPopMs = 75;
  static constexpr float kPopFrom = 1.5f;
  static constexpr float kTextSize = 22;  // the amount's size where it fits its room

 private:
  std::string shown_;
  std::string fitted_;  // the text the amount's size was last fitted to
  engine::Rect room_;   // where the amount may stand: the face between icon and plus
};
