#pragma once
#include <memory>
#include <vector>

#include "engine/core/group.h"

// A ring of green wedges round its origin: wedge 1 points straight down and the
// others follow clockwise. goTo shows the first ceil(fraction x segments) of them.
class progressBarCircleIOS : public engine::Group {
 public:
  struct Options {
    engine::Group* parent = nullptr;  // required
    float radius = 0;                 // required
    int segments = 36;
    float x = 0, y = 0;
  };
  static std::shared_ptr<progressBarCircleIOS> create(const Options& o);

  int segments = 36;
  float radius = 0;
  std::vector<engine::Handle<engine::DisplayObject>> wedges;  // wedge 1 first

  // The time is taken for the callers' sake; the wedges change at once.
  void goTo(double fraction, int timeMs = 0);
  int visibleWedges() const;
};
