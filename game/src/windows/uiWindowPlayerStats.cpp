#include "src/windows/uiWindowPlayerStats.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/gameGlobals.h"
#include "src/model/playerStats.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseWindowBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"
#include "src/ui/weaponBonusLine.h"

int uiWindowPlayerStats::rowCount() { return GL_BONUS_COUNT - 1; }

std::string uiWindowPlayerStats::valueText(std::string_view stat, double value) {
  if (isStatInPracantage(stat)) return plainNumber(value) + "%";
  // The percent test above wins over these names. A gold_bonus of 1.25 that gets here gives 1.25 *
  // 100 - 100, so 25 and "%", while 0.25 in a stat handled by the last line also gives 25 and "%".
  if (stat == "gold_bonus" || stat == "class_exp" || stat == "rebirth_bonus")
    return plainNumber(value * 100 - 100) + "%";
  return plainNumber(value * 100) + "%";
}

std::shared_ptr<uiWindowPlayerStats> uiWindowPlayerStats::create(const Options& o) {
  playerStats.updateStats();
  auto win = std::make_shared<uiWindowPlayerStats>();
  const auto& area = engine::contentArea();
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build();
  return win;
}

void uiWindowPlayerStats::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;

  bbg = addScreenDim(this, {.name = "statsDim",
                            .alpha = 0.65f,
                            .touch = engine::tapListener(this, [](uiWindowPlayerStats& w) { w.removeSelf(); })});

  const float bgW = 0.7f * cw, bgH = 0.6f * ch;
  auto back = uiBaseWindowBg::create({.parent = this, .w = bgW, .h = bgH});
  bg = back;
  const float frame = 0.05f * bgW;
  const float winTop = -bgH / 2 - frame;

  const float plateH = 0.14f * cw;
  auto plate = uiBaseWindowTitle::create({.parent = this, .y = winTop + 0.1f * plateH, .w = 0.4f * cw, .h = plateH});
  bgTitleBg = plate;
  auto t = newBitmapText({.parent = this,
                          .text = upperText(lang.getString("stats")),
                          .y = plate->y,
                          .size = 0.4f * plateH,
                          .font = std::string(FONT[2])});
  plate->fitTitle(t.get(), 0.4f * plateH);
  title = t;

  const float listW = 0.92f * bgW;
  const float listTop = plate->y + 0.6f * plateH;
  // The list ends under the last whole row it has room for, so no row stands cut by the
  // window's lower edge when it opens. Its rows are sized by its height: n rows fill
  // H = first + (n - 1/2) (0.032 H + 10), so H = (first + 10 (n - 1/2)) / (1 - 0.032 (n - 1/2)).
  const float room = bgH / 2 - listTop;
  constexpr float firstRowY = 12;
  auto heightFor = [](int n) {
    const float k = static_cast<float>(n) - 0.5f;
    return (firstRowY + 10 * k) / (1 - 0.032f * k);
  };
  int wholeRows = 1;
  while (wholeRows < rowCount() && 0.032f * (static_cast<float>(wholeRows) + 0.5f) < 1 &&
         heightFor(wholeRows + 1) <= room)
    ++wholeRows;
  const float listH = std::min(room, heightFor(wholeRows));
  const float valueSize = 0.032f * listH;
  const float rowH = valueSize + 10;
  auto list = engine::ScrollView::create(
      this, {.left = -listW / 2, .top = listTop, .width = listW, .height = listH, .hideScrollBar = true});
  list->name = "statsList";
  holder = list;

  const StatBlock& s = playerStats.stats;
  for (int i = 0; i < rowCount(); ++i) {
    const std::string stat(GL_BONUSES[i]);
    const float rowY = firstRowY + static_cast<float>(i) * rowH;
    auto rowBg = engine::newRect(list.get(), listW / 2, rowY, listW, rowH);
    if (i % 2 == 0)
      rowBg->setFillColor(1, 1, 1);
    else
      rowBg->setFillColor(0.1f, 0.1f, 0.1f);
    rowBg->alpha = 0.05f;
    auto name = newBitmapText({.parent = list.get(),
                               .text = lang.getString(stat),
                               .x = 4,
                               .y = rowY,
                               .size = 0.8f * valueSize,
                               .font = std::string(FONT[1]),
                               .align = "left"});
    name->name = "statName_" + stat;
    auto value = newBitmapText({.parent = list.get(),
                                .text = valueText(stat, s.get(stat)),
                                .x = listW - 4,
                                .y = rowY,
                                .size = valueSize,
                                .font = std::string(FONT[2]),
                                .align = "right"});
    value->name = "statValue_" + stat;
  }
}
