#include "src/screens/uiShopCard.h"

#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/plateFace.h"
#include "src/ui/textFit.h"
#include "src/ui/upperText.h"

namespace {
constexpr Color kInfoGreen{0.3, 0.95, 0.3};
}

// Ids are matched exactly. An id not listed gives two empty strings, which build() takes as a card
// without dots.
std::pair<std::string, std::string> uiShopCard::chestRarities(const std::string& rowId) {
  if (rowId == "chest_01") return {"common", "uncommon"};
  if (rowId == "chest_02") return {"rare", "epic"};
  if (rowId == "chest_03") return {"epic", "legendary"};
  return {};
}

std::shared_ptr<uiShopCard> uiShopCard::create(const Options& o) {
  auto c = std::make_shared<uiShopCard>();
  c->numId = o.numId;
  c->id = o.item.id;
  c->w_ = o.w;
  c->h_ = 1.315f * o.w;
  c->potion_ = potionBuff(o.item.id) != nullptr;
  // Potions are drawn a little smaller than the chests beside them.
  c->drawScale_ = c->potion_ ? 0.95f * o.scale : o.scale;
  c->build(o.item);
  placeComponent(c, o.parent, o.x, o.y, c->drawScale_);
  c->update();
  return c;
}

void uiShopCard::build(const ShopItem& item) {
  const float w = w_, h = h_;
  engine::newImageRect(this, imgPath("ui_weapon_back_no_active"), w, h);

  const float iconSide = (potion_ ? 0.64f : 0.75f) * w;
  auto icon = engine::newImageRect(this, imgPath(item.img), iconSide, iconSide);
  icon->y = potion_ ? -0.1f * h : -0.03f * h;
  icon->name = "shopIcon_" + item.id;

  // No letter is drawn below the readable size, however small the card is drawn.
  const float minSize = kMinTextSize / drawScale_;
  const float titleH = 0.85f * w * 80.f / 440.f;
  float titleW = 0.85f * w;
  auto strip = engine::newImageRect(this, imgPath("ui_weapon_tittle"), titleW, titleH);
  strip->y = -h / 2 + 0.12f * w;
  auto name = newBitmapText({.parent = this, .text = upperText(lang.getString(item.name)), .y = strip->y,
                             .size = minSize, .font = std::string(FONT[2])});
  // A name too long for the strip's face at that size (Russian, Ukrainian) widens the
  // strip, up to the card's width.
  if (const PlateFace* f = plateFace("ui_weapon_tittle")) {
    const float need = 1.04f * inkInParent(name.get()).width() / (1 - f->left - f->right);
    if (need > titleW) {
      titleW = std::min(need, 0.96f * w);
      strip->setWidth(titleW);
    }
  }
  engine::Rect face = plateFaceRect("ui_weapon_tittle", titleW, titleH);
  face.yMin += strip->y;
  face.yMax += strip->y;
  fitTextToFace(name.get(), face, {.maxSize = std::max(0.075f * w, minSize), .minSize = minSize});
  txtName = name;

  if (auto [low, high] = chestRarities(item.id); !low.empty()) {
    const float r = 0.032f * w, dy = strip->y + 0.6f * titleH + r;
    auto dot = [&](const std::string& rarity, float dx) {
      auto d = engine::newCircle(this, dx, dy, r);
      const Color c = MY_COLORS[rarity];
      d->setFillColor(float(c.r), float(c.g), float(c.b));
      d->strokeWidth = 1;
      d->setStrokeColor(0, 0, 0, 0.6f);
      return d;
    };
    qDotMin = dot(low, -1.4f * r);
    qDotMax = dot(high, 1.4f * r);
  }

  const float bw = 0.74f * w, bh = 0.16f * h / 1.298f;
  const float by = h / 2 - 0.14f * h;
  if (potion_) {
    // From the buy button up: the duration (on two lines where it is long), the effect,
    // and the potion in the room left above them.
    const float textW = 0.9f * w;
    auto dur = newBitmapText({.parent = this, .text = lang.getString("buff_duration"), .y = 0,
                              .size = std::max(0.06f * w, minSize), .font = std::string(FONT[1]), .width = textW});
    dur->anchorY = 1;
    dur->y = by - 0.649f * bh - 0.01f * h;
    txtInfoDuration = dur;
    auto info = newBitmapText({.parent = this, .text = upperText(lang.getString(item.name + "_info")), .y = 0,
                               .size = minSize, .font = std::string(FONT[2]), .width = textW});
    info->setFontSize(std::max(minSize, std::min(0.075f * w, minSize * textW / std::max(1.f, info->width()))));
    info->anchorY = 1;
    info->y = inkInParent(dur.get()).yMin - 0.005f * h;
    recolorBitmapText(info->raw(), kInfoGreen);
    txtInfo = info;
    const float top = strip->y + 0.5f * titleH + 0.02f * h, bottom = inkInParent(info.get()).yMin - 0.01f * h;
    const float side = std::min(iconSide, bottom - top);
    icon->setWidth(side);
    icon->setHeight(side);
    icon->y = (top + bottom) / 2;
  }

  auto buy = uiBaseButton::create({.parent = this, .y = by, .w = bw / 1.1002f, .h = bh,
                                   .label = convertNumber(item.price), .icon = "gems"});
  buy->name = "shopBuy_" + item.id;
  buttonBuy = buy;

  if (potion_) {
    const float side = 1.3f * bh;
    auto check = engine::newImageRect(this, imgPath("ui_weapon_check"), side, side);
    check->y = by;
    check->isVisible = false;
    check->name = "shopCheck_" + item.id;
    checkMark = check;
  }
}

void uiShopCard::enable() {
  if (auto* b = buttonBuy.get()) b->enable();
}

void uiShopCard::disable() {
  if (auto* b = buttonBuy.get()) b->disable();
}

// A chest has no buff, so its button is left alone. For a potion only a value of exactly 1 counts
// as active. Visibility alone changes here, so a button turned off by disable() stays off.
void uiShopCard::update() {
  const double* buff = potionBuff(id);
  if (!buff) return;
  const bool active = *buff == 1;
  if (auto* b = buttonBuy.get()) b->isVisible = !active;
  if (auto* c = checkMark.get()) c->isVisible = active;
}
