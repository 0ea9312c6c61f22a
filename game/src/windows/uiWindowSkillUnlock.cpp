#include "src/windows/uiWindowSkillUnlock.h"

#include <string>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngSkillTree.h"
#include "src/model/persist.h"
#include "src/model/resources.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/upperText.h"

std::shared_ptr<uiWindowSkillUnlock> uiWindowSkillUnlock::create(const Options& o) {
  auto w = std::make_shared<uiWindowSkillUnlock>();
  w->onUnlocked_ = o.onUnlocked;
  w->onClosed_ = o.onClosed;
  w->build();
  placeComponent(w, o.parent, o.x, o.y, 1);
  w->isVisible = false;
  return w;
}

void uiWindowSkillUnlock::build() {
  const float bw = engine::contentArea().width / 2, bh = 0.64f * bw;

  auto paper = uiBasePaperBg::create({.parent = this, .w = bw, .h = bh});
  paper->name = "skillWindowBg";
  paper->addTouchListener(rTrue);
  bg = paper;

  const float rw = 0.85f * bw, rh = 0.1646f * rw;
  auto ribbon = engine::newImageRect(this, imgPath("ui_weapon_tittle"), rw, rh);
  ribbon->y = -bh / 2 + rh / 2 + 0.03f * bw;
  titleBg = ribbon;
  title = newBitmapText({.parent = this, .text = "", .x = 0, .y = ribbon->y, .size = 0.55f * rh,
                         .font = std::string(FONT[2])});

  // The button hangs over the bottom edge, leaving the paper to the description.
  const float buttonW = 0.36f * bw, buttonH = 0.2f * bw;
  auto button = uiBaseButton::create({.parent = this, .x = 0, .y = bh / 2 - 0.1f * buttonH, .w = buttonW,
                                      .h = buttonH, .color = MY_COLORS.ui_base_button_green, .label = "1",
                                      .icon = "skill_point", .title = upperText(lang.getString("unlock")),
                                      .sound = "sUpgrade_5"});
  button->name = "skillUnlock";
  if (auto* t = button->title.get()) scaleTextToWidth(t, 0.95f * buttonW);
  button->onTap(this, &uiWindowSkillUnlock::unlockCurrent);
  buttonUnlock = button;

  infoTop_ = ribbon->y + rh / 2 + 4;
  infoBottom_ = button->y - 0.649f * buttonH - 3;
  infoSize_ = 0.068f * bw;
  info = newBitmapText({.parent = this, .text = "", .x = 0, .y = infoTop_, .size = infoSize_,
                        .font = std::string(FONT[1]), .width = 0.92f * bw});
  if (auto* t = info.get()) recolorBitmapText(t, MY_COLORS.ui_font_dark);

  const float cs = 0.12f * bw;
  auto close = engine::newImageRect(this, imgPath("ui_close"), cs, cs);
  close->x = bw / 2 - 0.35f * cs;
  close->y = -bh / 2 + 0.35f * cs;
  close->name = "skillClose";
  close->addTouchListener(engine::tapListener(this, &uiWindowSkillUnlock::closeWindow));
  buttonClose = close;
}

// The description takes the room between the ribbon and the button, centred in it,
// its letters shrunk until every line fits.
void uiWindowSkillUnlock::fitInfo() {
  auto* t = info.get();
  if (!t) return;
  const float room = infoBottom_ - infoTop_;
  float size = infoSize_;
  // Starts from the full size each time, otherwise a short text would keep the small letters of
  // the long one shown before it.
  t->setFontSize(size);
  // Shrinking ends at half size at the latest: nine steps of 0.92 give about 0.47 of infoSize_. A
  // text that is still too tall then stays centred and runs over both bounds equally.
  while (t->height() > room && size > 0.5f * infoSize_) {
    size *= 0.92f;
    t->setFontSize(size);
  }
  t->setAnchorY(0.5f);
  t->y = (infoTop_ + infoBottom_) / 2;
}

void uiWindowSkillUnlock::show(SkillNode* node) {
  if (!node) return;
  currentNode = engine::handleOf(node);
  if (auto* t = title.get()) {
    t->setText(node->name);
    t->setFontSize(0.55f * 0.1646f * 0.85f * engine::contentArea().width / 2);
    scaleTextToWidth(t, 0.8f * (titleBg ? titleBg->width() : 100));
  }
  if (auto* t = info.get()) t->setText(node->info);
  fitInfo();
  if (auto* b = buttonUnlock.get()) {
    b->setLabel(std::to_string(node->price_sp));
    b->isVisible = node->canBeUnlocked;
    if (resources.get("skill_points") >= node->price_sp) b->enable();
    else b->disable();
  }
  isVisible = true;
  markOpened();  // a tap that opened it must not unlock at once
  toFront();
}

void uiWindowSkillUnlock::unlockCurrent() {
  auto* node = currentNode.get();
  if (!node || !node->canBeUnlocked || node->unlocked) return;
  if (resources.get("skill_points") < node->price_sp) return;
  // The talent and the points it costs reach the disk together.
  const std::string id = node->id;
  const int price = node->price_sp;
  persist::commit([&] {
    resources.add("skill_points", -price);
    mngSkillTree.unlockNode(id);
  });
  node->unlock();
  node->update();
  hide();
  if (onUnlocked_) onUnlocked_();
}

void uiWindowSkillUnlock::closeWindow() {
  hide();
  if (onClosed_) onClosed_();
}
