#pragma once
#include <functional>
#include <vector>

#include "engine/core/displayObject.h"
#include "engine/core/group.h"

// The windows the game opens by itself (the offline earnings, an advert's reward): none
// opens over a running boss fight, each waits for the fight's end; and while one is on
// screen the fight's clock stands still.
class ownWindows {
 public:
  // `make` opens its window into `layer` now, or once the fight is over.
  void open(engine::Group* layer, bool fighting, std::function<void()> make);
  // The fight is over: what waited opens, in the order it came.
  void release(engine::Group* layer);
  // One of the windows it opened is on screen.
  bool anyShown();
  void clear();

 private:
  void run(engine::Group* layer, const std::function<void()>& make);
  std::vector<std::function<void()>> held_;
  std::vector<engine::Handle<engine::DisplayObject>> opened_;
};
