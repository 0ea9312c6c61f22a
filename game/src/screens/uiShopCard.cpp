#include "src/screens/uiShopCard.h"

#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/upperText.h"

namespace {
constexpr Color kInfoGreen{0.3, 0.95, 0.3};
}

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
  c->build(o.item);
  // Potions are drawn a little smaller than the chests beside them.
  placeComponent(c, o.parent, o.x, o.y, c->potion_ ? 0.95f * o.scale : o.scale);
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

  const float titleW = 0.85f * w, titleH = titleW * 80.f / 440.f;
  auto strip = engine::newImageRect(this, imgPath("ui_weapon_tittle"), titleW, titleH);
  strip->y = -h / 2 + 0.12f * w;
  auto name = newBitmapText({.parent = this, .text = upperText(lang.getString(item.name)), .y = strip->y,
                             .size = 0.075f * w, .font = std::string(FONT[2])});
  scaleTextToWidth(name.get(), 0.78f * w);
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
    auto info = newBitmapText({.parent = this, .text = upperText(lang.getString(item.name + "_info")),
                               .y = 0.18f * h, .size = 0.075f * w, .font = std::string(FONT[2])});
    scaleTextToWidth(info.get(), 0.9f * w);
    recolorBitmapText(info->raw(), kInfoGreen);
    txtInfo = info;
    auto dur = newBitmapText({.parent = this, .text = lang.getString("buff_duration"), .y = 0.26f * h,
                              .size = 0.06f * w, .font = std::string(FONT[1])});
    scaleTextToWidth(dur.get(), 0.9f * w);
    txtInfoDuration = dur;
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

void uiShopCard::update() {
  const double* buff = potionBuff(id);
  if (!buff) return;
  const bool active = *buff == 1;
  if (auto* b = buttonBuy.get()) b->isVisible = !active;
  if (auto* c = checkMark.get()) c->isVisible = active;
}
