#pragma once
#include <string>

#include "engine/core/group.h"
#include "src/ui/uiBaseButton.h"

// What the shop panel keeps of each of its cards.
class uiShopItem : public engine::Group {
 public:
  int numId = 0;
  std::string id;
  engine::Handle<uiBaseButton> buttonBuy;
  virtual void update() {}
  float cardHeight() const { return h_; }
  float cardWidth() const { return w_; }

 protected:
  float w_ = 0, h_ = 0;
};
