#include "src/ui/screenMetrics.h"

#include <cmath>

void initScreenMetrics(const ScreenFacts& facts) {
  bottomPanelHeight = 0.1401 * facts.fullVisibleWidth;
  aspectRation = facts.contentWidth > 0
                     ? std::floor(facts.contentHeight / facts.contentWidth * 10 + 0.5) / 10
                     : 0;
  topInset = facts.topInset;
  leftInset = facts.leftInset;
  bottomInset = facts.bottomInset;
  rightInset = facts.rightInset;
}
