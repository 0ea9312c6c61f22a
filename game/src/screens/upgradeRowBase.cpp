#include "src/screens/upgradeRowBase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/battle/particles.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"

// Works out all sizes from the content width, with y counted from the middle of the row. At width
// 414 the background is about 355 by 62 and the plate 23 high, so the row is about 86 high, with
// the plate's centre at -31 and the background's at 12. The order matters, as later values use
// earlier ones.
UpgradeRowMetrics UpgradeRowMetrics::current() {
  UpgradeRowMetrics m;
  m.cw = engine::contentArea().width;
  m.w = 0.8578f * m.cw;
  m.bgH = 0.1753f * m.w;
  m.plateW = 0.862f * m.w;
  m.plateH = 0.0765f * m.plateW;
  m.rowH = m.bgH + m.plateH;
  m.frame = 0.174f * m.cw;
  m.buttonW = 0.2359f * m.cw;
  m.buttonH = 0.3506f * m.buttonW;
  m.bgY = -m.rowH / 2 + m.plateH + m.bgH / 2;
  m.plateY = -m.rowH / 2 + m.plateH / 2;
  m.plateX = m.w / 2 - m.plateW / 2;
  m.frameX = -m.w / 2 + 0.02f * m.w + m.frame / 2;
  m.frameY = -0.06f * m.frame;
  // The button is drawn 1.1002 times its given width, so half of that is taken off to leave 2 % of
  // the row free at the right.
  m.buttonX = m.w / 2 - 0.02f * m.w - 1.1002f * m.buttonW / 2;
  m.textLeft = m.frameX + m.frame / 2 + 6;
  return m;
}

std::string joinWords(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  return a + " " + b;
}

// floor() goes down for negative values too: -0.125 becomes -0.13.
double truncateFigure(double v) { return std::floor(v * 100 + 1e-6) / 100; }

// From the left edge of the texts to 6 before the drawn edge of the button: about 149 at content
// width 414.
float uiUpgradeTab::infoWidth() const { return (m_.buttonX - 1.1002f * m_.buttonW / 2 - 6) - m_.textLeft; }

void uiUpgradeTab::buildLook(const std::string& frameImage) {
  auto back = engine::newImageRect(this, imgPath("ui_back_open_upgrade"), m_.w, m_.bgH);
  back->y = m_.bgY;
  bg = back;
  auto plate = engine::newImageRect(this, imgPath("ui_upgrade_title"), m_.plateW, m_.plateH);
  plate->x = m_.plateX;
  plate->y = m_.plateY;
  titleBg = plate;
  auto frame = engine::newImageRect(this, imgPath(frameImage), m_.frame, m_.frame);
  frame->x = m_.frameX;
  frame->y = m_.frameY;
  iconBg = frame;
  // The level plate has no size of its own: half its pixel size, like the rest of img/.
  auto lp = engine::newImage(this, imgPath("ui_upgrade_back_icon_level"), 0, 0);
  lp->setWidth(lp->width() / 2);
  lp->setHeight(lp->height() / 2);
  lp->x = m_.frameX;
  lp->y = m_.frameY + m_.frame / 2 - 0.1f * lp->height();
  lvlBg = lp;
  const float lvlSize = 0.62f * lp->height();
  lvlNum = newBitmapText({.parent = this, .text = "1", .x = m_.frameX, .y = lp->y + 0.08f * lvlSize, .size = lvlSize,
                          .font = std::string(FONT[2])});

  title = newBitmapText({.parent = this, .text = "", .x = m_.textLeft, .y = m_.plateY + 1, .size = 0.6f * m_.plateH,
                         .font = std::string(FONT[2]), .align = "left"});
  auto info = newBitmapText({.parent = this, .text = "", .x = m_.textLeft, .y = m_.bgY - m_.bgH / 2 + 6,
                             .size = kInfoSize, .align = "left", .width = infoWidth()});
  // Anchored at its top, so more lines grow downwards and y stays the top of the text. setInfo()
  // and placeFigure() count on that.
  info->anchorY = 0;
  infoText = info;
  auto fig = newBitmapText({.parent = this, .text = "", .x = m_.textLeft, .y = info->y, .size = kInfoSize, .align = "left"});
  fig->anchorY = 0;
  infoTextNum = fig;
}

void uiUpgradeTab::buildButtons(bool priceButton, const std::string& sound) {
  const float y = m_.bgY;
  std::shared_ptr<uiBaseButton> buy;
  if (priceButton) {
    buy = uiBaseButton::create({.parent = this, .x = m_.buttonX, .y = y, .w = m_.buttonW, .h = m_.buttonH,
                                .label = "0", .icon = "gold", .title = upperText(lang.getString("lvl_up")),
                                .sound = sound});
  } else {
    buy = uiBaseButton::create({.parent = this, .x = m_.buttonX, .y = y, .w = m_.buttonW, .h = m_.buttonH,
                                .color = MY_COLORS.ui_base_button_green,
                                .label = upperText(lang.getString("open")), .sound = sound});
  }
  // The toolkit sizes the texts for wider buttons: keep them inside this one.
  const float inner = 1.1002f * m_.buttonW - 10;
  if (auto* t = buy->title.get()) {
    t->setFontSize(0.5f * m_.buttonH);
    t->y = -0.52f * m_.buttonH;
    scaleTextToWidth(t, inner);
    buy->keepInFace(t, t->fontSize());
  }
  if (auto* l = buy->label.get(); l && !priceButton) {
    l->setFontSize(0.5f * m_.buttonH);
    scaleTextToWidth(l, inner);
  }
  buttonUpgrade = buy;
  if (priceButton) setPriceLabel(price);
  auto locked = uiBaseButton::create({.parent = this, .x = m_.buttonX, .y = y, .w = m_.buttonW, .h = m_.buttonH,
                                      .color = MY_COLORS.ui_base_button_red,
                                      .label = upperText(lang.getString("locked")), .icon = "ui_weapon_lock"});
  if (auto* l = locked->label.get()) {
    l->setFontSize(0.42f * m_.buttonH);
    scaleTextToWidth(l, 0.6f * m_.buttonW);
  }
  if (auto* i = locked->icon.get()) {
    i->setWidth(0.55f * m_.buttonH);
    i->setHeight(0.66f * m_.buttonH);
  }
  if (auto* l = locked->label.get()) locked->setLabel(l->text());
  locked->isVisible = false;
  // Kept from the list, so the toolkit's pop and click see the whole tap.
  locked->addTouchListener(rTrue);
  buttonLocked = locked;
}

void uiUpgradeTab::setPriceLabel(double price) {
  auto* b = buttonUpgrade.get();
  if (!b) return;
  b->setLabel(convertNumber(price));
  auto* t = b->title.get();
  auto* g = b->labelGroup.get();
  if (!t || !g) return;
  // setLabel shifts the title with the gold icon; a long title would leave the button.
  const float half = (1.1002f * m_.buttonW - 10) / 2 - t->width() / 2;
  // The title's x is relative to the label group, so it is clamped in button coordinates and then
  // turned back. With half = 9, a group at 5 and a title at 7, the centre 12 becomes 9 and the
  // title moves to 4. A title wider than the button gives a negative half; taking 0 centres it and
  // keeps clamp's bounds in order.
  const float centre = std::clamp(g->x + t->x, -std::max(half, 0.0f), std::max(half, 0.0f));
  t->x = centre - g->x;
}

void uiUpgradeTab::buildEmitter() {
  auto e = newEmitter({.parent = this, .name = "upgrade_arrow", .x = m_.frameX, .y = m_.frameY});
  e->stop();
  emitter = e;
}

void uiUpgradeTab::setGreyed(bool grey) {
  const auto effect = grey ? engine::FillEffect::Desaturate : engine::FillEffect::None;
  // The icon isn't made by buildLook(), so it may be empty here. The texts and buttons keep their
  // colours.
  for (auto* o : {bg.get(), titleBg.get(), iconBg.get(), lvlBg.get(), icon.get()})
    if (o) o->effect = effect;
}

void uiUpgradeTab::setInfo(const std::string& text, float width) {
  auto* info = infoText.get();
  if (!info) return;
  info->setWidth(width > 0 ? width : infoWidth());
  // Starts from the full size again, because an earlier, longer text may have shrunk the line. The
  // loop below goes down in halves and stops at 7, even if the text is still too high. infoSize_
  // and reservedBelow_ must be set before this call.
  info->setFontSize(infoSize_);
  info->setText(text);
  // Long translations shrink rather than run out of the background.
  const float room = m_.bgY + m_.bgH / 2 - 3 - info->y - reservedBelow_;
  while (info->height() > room && info->fontSize() > 7) info->setFontSize(info->fontSize() - 0.5f);
}

void uiUpgradeTab::placeFigure(float gap) {
  auto* info = infoText.get();
  auto* fig = infoTextNum.get();
  if (!info || !fig) return;
  const float lineH = info->numLines() > 0 ? info->height() / float(info->numLines()) : info->fontSize();
  // The last glyph ends the last line: the figure goes after it when there is room.
  float endX = 0;
  const int n = int(info->glyphs().size());
  if (n > 0) {
    const auto box = info->contentBounds();
    const auto glyph = info->contentMatrix().mapRect(info->glyphs().back().box());
    // Bounds are in content coordinates, while the figure is placed in the row's own. Their ratio
    // undoes any scaling: at scale 2, a last glyph ending 240 from the left edge gives endX 120.
    const float scale = info->width() > 0 ? (box.xMax - box.xMin) / info->width() : 1;
    endX = scale > 0 ? (glyph.xMax - box.xMin) / scale : 0;
  }
  const float lastLineTop = info->y + lineH * float(std::max(info->numLines() - 1, 0));
  const float room = info->wrapWidth() > 0 ? info->wrapWidth() : infoWidth();
  // With endX 120, a gap of 4 and a figure 30 wide, 154 is more than a room of 149, so the figure
  // goes under the text. At 20 wide it stays on the last line.
  if (n > 0 && endX + gap + fig->width() <= room) {
    fig->x = info->x + endX + gap;
    fig->y = lastLineTop;
  } else {
    fig->x = info->x;
    // With no info text, the figure takes the text's own place.
    fig->y = n > 0 ? lastLineTop + lineH : info->y;
  }
}
