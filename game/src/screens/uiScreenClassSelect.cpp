#include "src/screens/uiScreenClassSelect.h"

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseButton.h"
#include "src/windows/rewardWindowParts.h"

namespace {
constexpr float kEnlarged = 1.15f;
}

std::shared_ptr<uiScreenClassSelect> uiScreenClassSelect::create(const Options& o) {
  auto s = std::make_shared<uiScreenClassSelect>();
  placeComponent(s, o.parent, o.x, o.y, 1);
  s->build();
  return s;
}

uiClassTile* uiScreenClassSelect::tile(int classId) const {
  switch (classId) {
    case 1: return icon_1.get();
    case 2: return icon_2.get();
    case 3: return icon_3.get();
    default: return nullptr;
  }
}

void uiScreenClassSelect::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  const float vh = area.visible().height();

  bg = addScreenDim(this, {.name = "classDim", .alpha = 0.88f});

  const float titleY = -0.25f * vh;
  title = newBitmapText(
      {.parent = this, .text = lang.getString("spec_select"), .y = titleY, .size = 0.07f * cw, .font = std::string(FONT[2])});
  scaleTextToWidth(title.get(), 0.92f * cw, 0.07f * cw);
  subtitle = newBitmapText({.parent = this,
                            .text = lang.getString("tap_to_choose"),
                            .y = titleY + 0.075f * cw,
                            .size = 0.04f * cw,
                            .font = std::string(FONT[2])});
  scaleTextToWidth(subtitle.get(), 0.92f * cw, 0.04f * cw);

  const float frameS = 0.25f * cw, iconS = 0.2f * cw;
  midY_ = titleY + 0.1f * cw + 0.5f * (kEnlarged * frameS + 4) + 0.06f * cw;
  sideY_ = midY_ - 0.04f * cw;
  sideX_ = cw / 3;

  const float hs = kEnlarged * frameS + 4;
  auto hl = engine::newRoundedRect(this, 0, midY_, hs, hs, 0.12f * hs);
  hl->setFillColor(0.78f, 1.0f, 0.2f);
  highlight = hl;

  const float xs[] = {0, -sideX_, sideX_};
  for (int c = 1; c <= 3; ++c) {
    auto t = std::make_shared<uiClassTile>();
    t->class_id = c;
    t->name = "classTile_" + std::to_string(c);
    t->x = xs[c - 1];
    t->y = c == 1 ? midY_ : sideY_;
    t->xScale = t->yScale = c == 1 ? kEnlarged : 1;
    insert(t);
    t->frame = rewardParts::image(t.get(), "ui_bg_class", frameS, frameS);
    t->icon = rewardParts::image(t.get(), mngPlayerSpec.data[c - 1].icon, iconS, iconS);
    t->addTouchListener(engine::tapListener(this, [c](uiScreenClassSelect& s) { s.choose(c); }));
    (c == 1 ? icon_1 : c == 2 ? icon_2 : icon_3) = t;
  }

  const float nameY = midY_ + 0.5f * hs + 0.07f * cw;
  className = newBitmapText({.parent = this, .text = "", .y = nameY, .size = 0.065f * cw, .font = std::string(FONT[2])});
  classInfo = newBitmapText({.parent = this,
                             .text = "",
                             .y = nameY + 0.06f * cw,
                             .size = 0.038f * cw,
                             .font = std::string(FONT[2]),
                             .width = 0.8f * cw});
  // A longer description grows downwards, towards the button.
  classInfo->anchorY = 0;
  showTexts();

  const float bw = 0.34f * cw, bh = 0.3506f * bw;
  auto b = rewardParts::addButton(this, 0, 0.32f * ch, bw, bh, MY_COLORS.ui_base_button, lang.getString("select"),
                                   "classSelect");
  b->onTap(this, &uiScreenClassSelect::confirm);
  buttonSelect = b;
}

void uiScreenClassSelect::showTexts() {
  const auto& info = mngPlayerSpec.data[currentClass - 1];
  const float cw = engine::contentArea().width;
  if (auto* n = className.get()) {
    n->setText(info.name);
    scaleTextToWidth(n, 0.9f * cw, 0.065f * cw);
  }
  if (auto* i = classInfo.get()) i->setText(info.info);
}

void uiScreenClassSelect::choose(int classId) {
  if (used_ || classId == currentClass) return;
  auto* picked = tile(classId);
  auto* current = tile(currentClass);
  if (!picked || !current) return;
  current->x = picked->x;
  current->y = picked->y;
  current->xScale = current->yScale = 1;
  picked->x = 0;
  picked->y = midY_;
  picked->xScale = picked->yScale = kEnlarged;
  currentClass = classId;
  showTexts();
}

void uiScreenClassSelect::confirm() {
  if (used_) return;
  if (auto* b = buttonSelect.get(); b && !b->enabled) return;
  used_ = true;
  auto keep = shared_from_this();
  mngPlayerSpec.currentSpec = currentClass;
  playerStats.updateStats();
  if (auto* s = sceneHostOf(this)) {
    s->addSpecRes();
    s->showScreen("upgrade", false, true);
  }
  removeSelf();
}
