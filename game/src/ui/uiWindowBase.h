#pragma once
#include <cstdint>
#include <map>

#include "src/ui/uiContainerBase.h"

namespace engine {
struct TouchEvent;
}

// The root of every window and overlay. A window takes no touch that begins before it
// has finished appearing, nor one that began before it opened: a quick second tap
// meant for what was there must not press what just appeared under the finger. The
// same holds when it closes: what it covered takes no touch that began while it was
// shown, nor one that begins in the next kMinAppearMs.
class uiWindowBase : public uiContainerBase {
 public:
  static constexpr int kMinAppearMs = 300;

  uiWindowBase();
  ~uiWindowBase() override;
  // Starts appearing now (a kept window shown again, a page switched); an opening
  // transition longer than the minimum gives its own time.
  void markOpened(int appearMs = kMinAppearMs);
  bool hasAppeared() const;
  bool admitsTouch(const engine::TouchEvent& e) override;

 private:
  int64_t openedAt_ = 0;
  int appearMs_ = kMinAppearMs;
  // By touch id, decided when it began; the start point tells a later touch of the
  // same finger from the one decided (a touch's end may go elsewhere and never come).
  struct Decision {
    float xStart = 0, yStart = 0;
    bool ok = false;
  };
  std::map<int, Decision> admitted_;
};
