#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/group.h"
#include "engine/core/ttfText.h"
#include "engine/services/adNetwork.h"
#include "engine/services/serviceQueue.h"

namespace engine {

// The desktop's advertising service: loads take a short while, and an advert is a
// full-screen card above everything with a countdown. When the countdown ends a
// close button appears and closing reports "completed"; the "Skip" button, there
// while it counts, closes early and reports "skipped". adsSettings() switch it off
// and set its timings.
class DesktopAds : public AdNetwork {
 public:
  ~DesktopAds() override;
  // The card on screen, or nullptr.
  Group* card() const { return card_.get(); }
  int secondsLeft() const { return secondsLeft_; }
  // What the two buttons do, for the window's keys and for tests.
  void close();
  void skip();

 protected:
  void present(const std::string& placementId) override;
  int loadDelayMs(const std::string&) const override;
  bool enabled() const override;
  void prepare(const std::string& placementId) override;

 private:
  void tick(int64_t nowMs);
  void end(bool completed);
  void showCloseButton();
  void drawAhead(size_t i, int run);
  // The card's text i at (x, y): the line drawn ahead when there is one.
  std::shared_ptr<TtfLine> line(Group* parent, size_t i, float x, float y);
  Handle<Group> card_;
  Handle<DisplayObject> countdownText_;
  ServiceQueue::Id ticker_ = 0;
  int64_t startedAt_ = 0;
  int secondsLeft_ = 0;
  bool counting_ = false;
  // The card's texts drawn while the advert is loaded, by their index, at this scale.
  std::vector<std::shared_ptr<TtfLine>> ahead_;
  float aheadScale_ = 0;
  int aheadRun_ = 0;
  int64_t aheadFrame_ = -1;  // the frame that drew the last of them
};

}  // namespace engine
