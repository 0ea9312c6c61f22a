#include "src/screens/uiTabQuest.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/services/clock.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/uiProgressBar.h"
#include "src/ui/upperText.h"

// o.quest must not be null, since build() reads it unchecked. A content area of 400 by 800 gives a
// default row of 320 by 96.
std::shared_ptr<uiTabQuest> uiTabQuest::create(const Options& o) {
  auto row = std::make_shared<uiTabQuest>();
  const auto& area = engine::contentArea();
  row->quest = o.quest;
  row->w = o.w.value_or(0.8f * area.width);
  row->h = o.h.value_or(0.12f * area.height);
  placeComponent(row, o.parent, o.x, o.y, 1);
  row->build();
  return row;
}

void uiTabQuest::build() {
  const float cw = engine::contentArea().width;
  const QuestRecord& q = *quest;

  auto plate = engine::newRect(this, 0, 0, w, h);
  plate->setFillColor(0, 0, 0);
  plate->alpha = 0.45f;
  bg = plate;
  const float pw = w - 8, ph = h - 8;
  auto paper = uiBasePaperBg::create({.parent = this, .w = pw, .h = ph});
  paperBg_ = paper;

  const float stripW = 0.98f * pw, stripH = 0.32f * ph;
  const float stripY = -ph / 2 + 0.012f * pw + stripH / 2;
  auto strip = engine::newRoundedRect(this, 0, stripY, stripW, stripH, 8);
  strip->setFillColor(0.71f, 0.6f, 0.43f);
  titleBg = strip;
  const float titleSize = 0.62f * stripH;
  auto t = newBitmapText({.parent = this, .text = upperText(lang.getString(q.name)), .x = -stripW / 2 + 8,
                          .y = stripY, .size = titleSize, .font = std::string(FONT[2]), .align = "left"});
  auto tn = newBitmapText({.parent = this, .text = "00:00:00", .x = stripW / 2 - 8, .y = stripY,
                           .size = 0.55f * stripH, .font = std::string(FONT[2]), .align = "right"});
  timeNums = tn;
  // Long names (Cyrillic ones above all) would run under the time.
  scaleTextToWidth(t.get(), std::min(0.8f * stripW, stripW - tn->width() - 28), titleSize);
  recolorBitmapText(t.get(), Color{1, 0.86, 0.2});
  title = t;

  const float left = -0.46f * pw;
  const float infoY = stripY + stripH / 2 + 0.2f * ph;
  auto info = newBitmapText({.parent = this, .text = lang.getString(q.info), .x = left, .y = infoY,
                             .size = 0.03f * cw, .font = std::string(FONT[1]), .align = "left", .width = 0.92f * pw});
  recolorBitmapText(info.get(), MY_COLORS.ui_font_dark);
  infoText = info;

  // The bar takes the room right of the description.
  const float textRight = left + info->width();
  const float room = std::max(0.f, 0.46f * pw - textRight);
  auto bar = uiProgressBar::create({.parent = this, .x = textRight + room / 2, .y = infoY, .max = q.progress_max,
                                    .animated = false, .textProcentage = true, .w = 0.84f * room, .h = 14,
                                    .fill = uiProgressBar::Paint{.gradient = engine::Gradient{
                                        {0.96, 0.64, 0.04, 1}, {1, 0.95, 0.16, 1}, 0}}});
  pBar = bar;

  // Reward line: "Reward: " [axe] points [gem] gems.
  auto line = engine::newGroup(this);
  rewardGroup = line;
  const float lineY = ph / 2 - 0.2f * ph;
  const float size = 0.034f * cw;
  auto label = newBitmapText({.parent = line.get(), .text = lang.getString("reward") + ": ", .x = left, .y = lineY,
                              .size = size, .font = std::string(FONT[1]), .align = "left"});
  recolorBitmapText(label.get(), MY_COLORS.ui_font_dark);
  float cx = left + label->width() + 4;
  const float icon = 1.3f * size;
  auto addAmount = [&](const std::string& img, double amount) {
    auto i = engine::newImageRect(line.get(), "img/" + img + ".png", icon, icon);
    i->x = cx + icon / 2;
    i->y = lineY;
    cx += icon + 3;
    // Dark like the label: white letters on the paper strip were hard to read.
    auto n = newBitmapText({.parent = line.get(), .text = convertNumber(amount), .x = cx, .y = lineY, .size = size,
                            .font = std::string(FONT[1]), .align = "left"});
    recolorBitmapText(n.get(), MY_COLORS.ui_font_dark);
    cx += n->width() + 10;
  };
  addAmount("ui_icon_axe", q.reward_points);
  if (q.reward_gems > 0) addAmount("gems", q.reward_gems);

  const float bw = 0.36f * pw, bh = 0.38f * ph;
  auto button = uiBaseButton::create({.parent = this, .x = pw / 2 - 0.55f * bw - 0.03f * pw,
                                      .y = ph / 2 - 0.65f * bh - 0.04f * ph, .w = bw, .h = bh,
                                      .color = MY_COLORS.ui_base_button_green,
                                      .label = upperText(lang.getString("claim"))});
  button->name = "questClaim";
  button->isVisible = false;
  buttonReward = button;

  update();
}

// At 7 of 10 this moves the bar and returns. At 10 of 10 the bar gives way to the completed text,
// and the claim button shows until reward_claimed is set.
void uiTabQuest::update() {
  if (!quest) return;
  const QuestRecord& q = *quest;
  auto* bar = pBar.get();
  if (bar && bar->isVisible) bar->setProgres(q.progress, q.progress_max);
  if (q.progress < q.progress_max) return;
  if (auto* info = infoText.get()) info->setText(lang.getString("completed"));
  if (bar) bar->isVisible = false;
  if (auto* b = buttonReward.get()) b->isVisible = !q.reward_claimed;
  // The flag makes the switch to the countdown happen once; later calls leave title and time as
  // they were placed.
  if (!q.reward_claimed || claimedShown_) return;
  claimedShown_ = true;
  for (int i = 1; i <= numChildren(); ++i) {
    auto* c = child(i);
    if (c != title.get() && c != timeNums.get()) c->isVisible = false;
  }
  // The title was built left-aligned at the strip's edge, so alignment, anchor and x have to
  // change together to centre it.
  if (auto* t = title.get()) {
    t->setText(upperText(lang.getString("new_quest_in")) + ": ");
    recolorBitmapText(t, Color{1, 1, 1});
    t->setAlign(engine::TextAlign::Center);
    t->anchorX = 0.5f;
    t->x = 0;
    t->y = -0.12f * h;
    scaleTextToWidth(t, 0.9f * w);
  }
  if (auto* n = timeNums.get()) {
    n->anchorX = 0.5f;
    n->setAlign(engine::TextAlign::Center);
    n->x = 0;
    n->y = 0.12f * h;
  }
}

// A reset time of 5000 read at 4100 gives 900 seconds; read at 5100 it gives 0 instead of -100.
void uiTabQuest::updateTime() {
  if (!quest) return;
  const double left = std::max<double>(0, double(quest->timeReset - engine::clock().wallSeconds()));
  if (auto* n = timeNums.get()) n->setText(getTime(left));
}
