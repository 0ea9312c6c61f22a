#include "src/windows/uiWindowOpenChest.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngAchievements.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/sfx.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiCollectionCard.h"
#include "src/ui/upperText.h"
#include "src/windows/chestLoot.h"

namespace {

constexpr Color kInfoGreen{0, 1, 0.2};

}  // namespace

std::shared_ptr<uiWindowOpenChest> uiWindowOpenChest::create(engine::Group* parent, const ChestOpenRequest& r) {
  // Position, scale and scene hooks stay at the defaults of Options.
  return create({.parent = parent, .id = r.id, .chestImg = r.chestImg, .price = r.price, .pay = r.pay});
}

std::shared_ptr<uiWindowOpenChest> uiWindowOpenChest::create(const Options& o) {
  auto win = std::make_shared<uiWindowOpenChest>();
  const auto& area = engine::contentArea();
  // Placed first: the dim layer and the flash cover the screen from where it stands.
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), o.scale);
  win->build(o);
  win->grant(o.pay);
  return win;
}

void uiWindowOpenChest::build(const Options& o) {
  id = o.id;
  price = o.price;
  scene_ = o.scene;
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  bbg = addScreenDim(this, {.name = "chestDim",
                            .alpha = 0.75f,
                            .touch = engine::tapListener(this, &uiWindowOpenChest::tapChest)});

  const float side = 0.24f * ch;
  auto box = engine::newImageRect(this, imgPath(o.chestImg), side, side);
  box->name = "chestImage";
  chest = box;

  cardW_ = ch / cw <= 1.44f ? 0.4f * 0.76f * ch : 0.6f * cw;
  // The first face of the hidden card only; the grant rolls again.
  auto c = uiCollectionCard::create({.parent = this, .id = rollChest(id), .w = cardW_, .shop = true});
  c->isVisible = false;
  c->name = "chestCard";
  card = c;

  auto info = newBitmapText({.parent = this, .text = upperText(lang.getString("new_weapon")), .size = 40,
                             .font = std::string(FONT[2])});
  recolorBitmapText(info.get(), kInfoGreen);
  info->isVisible = false;
  txtInfo = info;

  const float bw = 0.32f * cw, bh = 0.3f * bw;
  auto more = uiBaseButton::create({.parent = this, .y = 0.3f * ch, .w = bw, .h = bh,
                                    .color = MY_COLORS.ui_base_button_green,
                                    .label = upperText(lang.getString("open_more"))});
  more->name = "chestOpenMore";
  more->isVisible = false;
  if (auto* l = more->label.get()) scaleTextToWidth(l, 0.9f * bw);
  more->onTap(this, &uiWindowOpenChest::openMore);
  buttonOpen = more;

  auto shut = uiBaseButton::create({.parent = this, .y = more->y + 1.32f * bh, .w = bw, .h = bh,
                                    .color = MY_COLORS.ui_base_button_red,
                                    .label = upperText(lang.getString("close"))});
  shut->name = "chestClose";
  shut->isVisible = false;
  if (auto* l = shut->label.get()) scaleTextToWidth(l, 0.9f * bw);
  shut->onTap(this, &uiWindowOpenChest::close);
  buttonClose = shut;

  auto tapText = newBitmapText({.parent = this, .text = upperText(lang.getString("tap_to_open")), .y = 0.4f * ch,
                                .size = 24, .font = std::string(FONT[2])});
  scaleTextToWidth(tapText.get(), 0.9f * cw);
  txtTapToOpen = tapText;

  auto flash = engine::newRect(this, 0, 0, 1, 1);
  coverScreen(flash.get());
  flash->setFillColor(1, 1, 0.9f);
  flash->isVisible = false;
  splash = flash;
}

void uiWindowOpenChest::grant(const std::function<void()>& pay) {
  // Payment, roll, upgrade and achievement share one commit, made before the first tap: the weapon
  // already counts as won while the chest still looks shut.
  persist::commit([&] {
    if (pay) pay();
    currentItem = rollChest(id);
    playerStats.upgradeWeaponLevel(currentItem);
    mngAchievements.addProgress("chest_opener", 1);
  });
  // From here on the window returns to its opening state, since the same parts serve every further
  // chest.
  numberOfTaps = 0;
  closed = true;
  auto* c = card.get();
  if (c) c->isVisible = false;
  for (auto* b : {buttonOpen.get(), buttonClose.get()})
    if (b) b->isVisible = false;
  if (auto* box = chest.get()) {
    // A transition still running on the box would overwrite the values set next.
    engine::transitions().cancel(box);
    box->x = box->y = 0;
    box->xScale = box->yScale = 1;
    box->isVisible = true;
  }
  if (auto* t = txtTapToOpen.get()) t->isVisible = true;

  if (auto* t = txtInfo.get()) {
    // Read after the upgrade, so level 1 means the weapon has just been won for the first time; a
    // higher level is announced as an upgrade.
    const bool fresh = playerStats.getWeaponLevel(currentItem) == 1;
    // The last round may have shrunk the text to fit, so the size is restored before the new words
    // are measured.
    t->setFontSize(40);
    t->setText(upperText(lang.getString(fresh ? "new_weapon" : "weapon_upg")) + "!");
    scaleTextToWidth(t, cardW_);
    recolorBitmapText(t->raw(), kInfoGreen);
    // For a card 400 high the line sits 232 above its centre, 32 clear of the top edge.
    if (c) t->y = c->y - 0.58f * c->cardHeight();
  }
  if (c) {
    c->update(currentItem);
    c->enable();
  }
  // After the commit, so the amounts shown include the payment.
  callUpdateRes();
}

void uiWindowOpenChest::tapChest() {
  // Taps during the flash and on the finished result do nothing.
  if (!closed) return;
  // If kTapsToOpen were 3, the taps at counts 0 and 1 would hit the chest and the third would open
  // it.
  if (numberOfTaps < kTapsToOpen - 1) {
    sfx::playSound(sfx::bank().sHitChest);
    // The animation reads the count before it goes up, so the first hit works with 0.
    hitAnimation();
    ++numberOfTaps;
  } else {
    if (auto* box = chest.get()) engine::transitions().cancel(box);
    openChest();
  }
}

void uiWindowOpenChest::hitAnimation() {
  auto* box = chest.get();
  if (!box) return;
  engine::transitions().cancel(box);
  const float n = static_cast<float>(numberOfTaps);
  box->x = box->y = 0;
  box->xScale = box->yScale = 1 + 0.1f * n;
  engine::transitions().from(box, {.x = static_cast<float>(mRandom(-10, 10)),
                                   .y = static_cast<float>(mRandom(-10, 10)),
                                   .xScale = 1.2f + 0.1f * n,
                                   .yScale = 1.2f + 0.1f * n,
                                   .time = 200,
                                   .transition = "outBounce"});
  // Only a quick series counts: the return, unless a new tap cancels it, restarts it.
  auto self = engine::handleOf(this);
  engine::transitions().to(box, {.x = 0, .y = 0, .xScale = 1, .yScale = 1, .time = 500, .delay = 1000,
                                 .transition = "outBounce", .onComplete = [self](engine::DisplayObject*) {
                                   if (auto* w = self.get()) w->numberOfTaps = 0;
                                 }});
}

void uiWindowOpenChest::openChest() {
  if (!closed) return;
  sfx::playSound(sfx::bank().sCardOpen);
  closed = false;
  if (auto* box = chest.get()) box->isVisible = false;
  if (auto* t = txtTapToOpen.get()) t->isVisible = false;
  auto* flash = splash.get();
  if (!flash) return;
  auto self = engine::handleOf(this);
  flash->isVisible = true;
  flash->alpha = 1;
  flash->xScale = flash->yScale = 1;
  engine::transitions().cancel(flash);
  engine::transitions().from(flash, {.xScale = 0.1f, .yScale = 0.1f, .alpha = 0, .time = 100,
                                     .onComplete = [self](engine::DisplayObject* f) {
    engine::transitions().to(f, {.alpha = 0, .time = 300, .delay = 500, .onComplete = [self](engine::DisplayObject* f2) {
      f2->isVisible = false;
      if (auto* w = self.get()) w->showResult();
    }});
  }});
}

void uiWindowOpenChest::showResult() {
  sfx::playSound(sfx::bank().sCardSlide);
  auto* c = card.get();
  if (!c) return;
  c->isVisible = true;
  c->y = cardY_;
  engine::transitions().from(c, {.y = cardY_ - 300, .time = 300, .transition = "outBounce",
                                 .onComplete = [self = engine::handleOf(this)](engine::DisplayObject*) {
    auto* w = self.get();
    if (!w) return;
    if (auto* t = w->txtInfo.get()) t->isVisible = true;
    if (auto* b = w->buttonClose.get()) b->isVisible = true;
    if (auto* b = w->buttonOpen.get()) b->isVisible = resources.get("gems") >= w->price;
  }});
}

void uiWindowOpenChest::openMore() {
  // grant sets `closed` again, so a second quick tap on the button ends here and the price is
  // taken once.
  if (closed) return;
  // grant hides the card and the buttons but not this line.
  if (auto* t = txtInfo.get()) t->isVisible = false;
  const double gems = price;
  // The first chest is paid through the caller's `pay`; further ones cost `price` in gems, taken
  // as a negative amount.
  grant([gems] { resources.add("gems", -gems); });
}

void uiWindowOpenChest::close() {
  if (scene_.showAlert) scene_.showAlert("collection");
  else if (auto* s = sceneHostOf(this)) s->showAlert("collection");
  if (!isGone()) removeSelf();
}

void uiWindowOpenChest::callUpdateRes() {
  if (scene_.updateRes) {
    scene_.updateRes();
    return;
  }
  if (auto* host = sceneHostOf(this)) host->updateRes();
}
