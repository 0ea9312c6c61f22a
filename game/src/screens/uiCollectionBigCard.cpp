#include "src/screens/uiCollectionBigCard.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/tables.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/contentSize.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/upperText.h"

namespace {


// Squat screens take the card's width from the height instead.
float bigCardWidth() { return H() / W() <= 1.44f ? 0.38f * H() : 0.75f * W(); }

}  // namespace

std::shared_ptr<uiScreenBigCollectionCard> uiScreenBigCollectionCard::create(const Options& o) {
  auto c = std::make_shared<uiScreenBigCollectionCard>();
  placeComponent(c, o.parent, o.x, o.y, o.scale);  // first: the dim layer covers the screen from there
  c->build();
  c->isVisible = false;
  return c;
}

void uiScreenBigCollectionCard::build() {
  bbg = addScreenDim(this, {.name = "bigCardDim",
                            .alpha = 0.7f,
                            .touch = engine::tapListener(this, &uiScreenBigCollectionCard::closeScreen)});

  const float cw = bigCardWidth(), ch = cw * uiCollectionCard::kHeightRatio;
  const float boxH = 0.18f * H();
  // Card and the box under it, centred together.
  const float cardY = -(10 + boxH) / 2;
  const float below = cardY + ch / 2;

  auto big = uiCollectionCard::create({.parent = this, .id = "sword_eye_01", .w = cw, .x = 0, .y = cardY});
  big->disable();
  big->updateStatus();
  big->name = "bigCard";
  // Taps on the card itself neither close it nor reach the dim layer.
  big->addTouchListener(rTrue);
  card = big;

  const float bw = 0.27f * W();
  auto button = uiBaseButton::create({.parent = this, .x = 0, .y = below + 50, .w = bw, .h = 0.3f * bw,
                                      .color = MY_COLORS.ui_base_button_green,
                                      .label = upperText(lang.getString("to_shop"))});
  button->name = "bigCardToShop";
  if (auto* l = button->label.get()) scaleTextToWidth(l, 0.78f * bw);
  button->onTap(this, &uiScreenBigCollectionCard::toShop);
  buttonToShop = button;

  auto box = uiBaseBorderedBg::create({.parent = this, .x = 0, .y = below + 10 + boxH / 2, .w = cw, .h = boxH,
                                       .borderSize = 0.04f * cw});
  box->name = "bigCardInfo";
  box->addTouchListener(rTrue);
  infoBg = box;
  infoTxt = newBitmapText({.parent = box.get(), .text = lang.getString("do_quests_long"), .x = 0, .y = 0,
                           .size = 0.11f * boxH, .font = std::string(FONT[2]), .width = 0.9f * cw});
  box->isVisible = false;
}

void uiScreenBigCollectionCard::show(const std::string& weaponId) {
  auto* c = card.get();
  if (!c) return;
  wepId = weaponId;
  c->update(weaponId);
  isVisible = true;
  markOpened();
  toFront();
  // A pop-in still running from a quick reopening is stopped first, then the scale goes back to 1,
  // the size at which the new one has to end.
  engine::transitions().cancel(c);
  c->xScale = c->yScale = 1;
  engine::transitions().from(c, {.xScale = 0.1, .yScale = 0.1, .time = 100});
  // An id missing from the table counts as no quest weapon and gets the shop button.
  const WeaponDef* def = getWeaponDef(weaponId);
  const bool quest = def && def->tags.quest;
  if (auto* b = buttonToShop.get()) b->isVisible = !quest;
  if (auto* box = infoBg.get()) box->isVisible = quest;
  // The language may have changed since the scene was built.
  if (auto* t = infoTxt.get()) t->setText(lang.getString("do_quests_long"));
}

void uiScreenBigCollectionCard::closeScreen() { isVisible = false; }

void uiScreenBigCollectionCard::toShop() {
  auto* scene = sceneHostOf(this);
  if (scene) scene->showScreen("shop");
  closeScreen();
}
