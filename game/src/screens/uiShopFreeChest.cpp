#include "src/screens/uiShopFreeChest.h"

#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/touch.h"
#include "engine/services/clock.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/mngAds.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiShopFreeChest> uiShopFreeChest::create(const Options& o) {
  auto r = std::make_shared<uiShopFreeChest>();
  r->numId = o.numId;
  r->id = o.item.id;
  r->w_ = o.w;
  r->h_ = o.h;
  const float w = o.w - 3, h = o.h;
  engine::newImageRect(r.get(), imgPath("ui_free_chest_back"), w, h);

  const float side = 0.86f * h, left = -w / 2 + 0.07f * h + side / 2;
  auto square = engine::newImageRect(r.get(), imgPath("ui_icon_b"), side, side);
  square->x = left;
  auto icon = engine::newImageRect(r.get(), imgPath(o.item.img), 0.84f * side, 0.84f * side);
  icon->x = left;

  const float bw = 0.3f * o.w, bh = 0.42f * h;
  const float bx = w / 2 - 0.2f * h - 1.1002f * bw / 2;
  auto name = newBitmapText({.parent = r.get(), .text = upperText(lang.getString(o.item.name)),
                             .x = left + side / 2 + 0.15f * h, .y = 0, .size = 0.3f * h,
                             .font = std::string(FONT[2]), .align = "left"});
  scaleTextToWidth(name.get(), bx - 1.1002f * bw / 2 - name->x - 0.1f * h);
  r->txtName = name;

  auto button = uiBaseButton::create({.parent = r.get(), .x = bx, .w = bw, .h = bh,
                                      .color = MY_COLORS.ui_base_button_blue,
                                      .label = upperText(lang.getString("watch")), .icon = "ui_icon_video_ad"});
  button->name = "shopWatch";
  r->buttonBuy = button;
  auto t = newBitmapText({.parent = button.get(), .text = "00:00:00", .y = 0.15f * bh, .size = 0.6f * bh,
                          .font = std::string(FONT[2])});
  scaleTextToWidth(t.get(), 0.9f * bw);
  r->time = t;

  button->addTouchListener([self = engine::Handle<uiShopFreeChest>(r)](engine::TouchEvent& e) {
    auto* s = self.get();
    if (!s) return true;
    // The button keeps its touch: the list never takes it over.
    if (e.phase == engine::TouchPhase::Began) engine::touches().setFocus(e.target);
    if (e.phase == engine::TouchPhase::Ended || e.phase == engine::TouchPhase::Cancelled)
      engine::touches().setFocus(nullptr);
    if (e.phase == engine::TouchPhase::Ended) s->watch();
    return true;
  });

  placeComponent(r, o.parent, o.x, o.y, o.scale);
  r->update();
  return r;
}

void uiShopFreeChest::update() {
  // Seconds left until the chest is ready, negative once that time has passed. Ready at 10000 with
  // the clock at 9400 leaves 600; at exactly 10000 the countdown ends.
  const double remaining =
      double(playerStats.statistic.freeChsetTime) - double(engine::clock().wallSeconds());
  allowToWatch = false;
  auto* b = buttonBuy.get();
  auto* t = time.get();
  if (!b || !t) return;
  if (remaining > 0) {
    if (auto* l = b->label.get()) l->isVisible = false;
    if (auto* i = b->icon.get()) i->isVisible = false;
    t->isVisible = true;
    t->setText(getTime(remaining));
    return;
  }
  if (auto* l = b->label.get()) l->isVisible = true;
  if (auto* i = b->icon.get()) i->isVisible = true;
  t->isVisible = false;
  if (internetConnection) {
    allowToWatch = true;
    b->enable();
  } else {
    b->disable();
  }
}

void uiShopFreeChest::watch() {
  auto* b = buttonBuy.get();
  if (!b || !b->enabled || !allowToWatch) return;
  allowToWatch = false;
  update();
  // Set first, so that the kind of reward is already known when rewards are allowed or the advert
  // is shown.
  mngAds::rewardType = "chest";
  if (engine::platform().simulator) mngAds::allowRewards = true;
  else mngAds::showInterstitial();
}
