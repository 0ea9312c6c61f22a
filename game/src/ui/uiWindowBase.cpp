#include "src/ui/uiWindowBase.h"

#include <algorithm>

#include "engine/core/touch.h"
#include "engine/services/clock.h"

uiWindowBase::uiWindowBase() {
  markOpened();
  engine::touches().watchCover(this, kMinAppearMs);
}

uiWindowBase::~uiWindowBase() { engine::touches().forgetCover(this); }

void uiWindowBase::markOpened(int appearMs) {
  openedAt_ = engine::clock().millis();
  // A shorter time is raised: 100 becomes 300, while 500 stays.
  appearMs_ = std::max(appearMs, kMinAppearMs);
  // Touches already down began before this opening.
  for (auto& [id, d] : admitted_) d.ok = false;
}

bool uiWindowBase::hasAppeared() const { return engine::clock().millis() - openedAt_ >= appearMs_; }

bool uiWindowBase::admitsTouch(const engine::TouchEvent& e) {
  if (e.phase == engine::TouchPhase::Began) {
    admitted_[e.id] = {e.xStart, e.yStart, hasAppeared()};
    return admitted_[e.id].ok;
  }
  auto it = admitted_.find(e.id);
  return it != admitted_.end() && it->second.ok && it->second.xStart == e.xStart && it->second.yStart == e.yStart;
}
