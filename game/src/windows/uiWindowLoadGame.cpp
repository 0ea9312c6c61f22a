#include "src/windows/uiWindowLoadGame.h"

#include <algorithm>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/timers.h"
#include "engine/services/console.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/screenDim.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/upperText.h"
#include "src/windows/uiTabLoadGame.h"

std::shared_ptr<uiWindowLoadGame> uiWindowLoadGame::create(const Options& o) {
  auto win = std::make_shared<uiWindowLoadGame>();
  const auto& area = engine::contentArea();
  // build turns x and y into the offset of the content area's corner, so the window must be placed
  // first.
  placeComponent(win, o.parent, o.x.value_or(area.width / 2), o.y.value_or(area.height / 2), 1);
  win->build();
  return win;
}

void uiWindowLoadGame::build() {
  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  // Work in content coordinates from the top left corner of the content area.
  const float ox = -x, oy = -y;
  auto self = engine::handleOf(this);

  addScreenDim(this, {.name = "backupsBg", .alpha = 1, .color = {0.11f, 0.09f, 0.13f}});

  const float titleSize = 0.04f * ch;
  auto t = newBitmapText({.parent = this, .text = upperText(lang.getString("game_backups")), .x = ox + cw / 2,
                          .y = oy + 0.06f * ch, .size = titleSize, .font = std::string(FONT[2])});
  scaleTextToWidth(t.get(), 0.9f * cw, titleSize);
  auto info = newBitmapText({.parent = this, .text = lang.getString("game_backups_info"), .x = ox + cw / 2,
                             .y = oy + 0.11f * ch, .size = 0.45f * titleSize, .font = std::string(FONT[1])});
  scaleTextToWidth(info.get(), 0.9f * cw, 0.45f * titleSize);

  const float listTop = oy + 0.15f * ch, listH = 0.7f * ch;
  auto list = engine::ScrollView::create(this, {.left = ox, .top = listTop, .width = cw, .height = listH,
                                                .horizontalScrollDisabled = true, .hideScrollBar = true,
                                                .backgroundColor = engine::Color{0, 0, 0, 0.45f}});
  list->name = "backupsList";
  holder = list;
  for (float edge : {listTop, listTop + listH}) {
    auto line = engine::newImageRect(this, imgPath("ui_back_legendary"), cw, 4);
    line->x = ox + cw / 2;
    line->y = edge;
  }

  // Newest first by the moment in each name; only the kept ones get a row.
  for (const auto& n : backupFiles::newestFirst(mngPlayerData.getFilesList())) {
    if (kept_.size() < backupFiles::kKept) kept_.push_back(n);
    else mngPlayerData.removeFile(n);
  }
  makeRows(kRowsAtOnce);
  if (!allRowsMade())
    engine::timers().start(
        1,
        [self](engine::TimerEvent& e) {
          if (auto* w = self.get(); !w || w->makeRows(kRowsPerFrame)) engine::timers().cancel(e.source);
        },
        -1, "", shared_from_this());  // stops with the window

  const float btnW = 0.3f * cw, btnH = 0.05f * ch;
  buttonClose = uiBaseButton::create({.parent = this, .x = ox + cw / 2, .y = oy + 0.925f * ch, .w = btnW,
                                      .h = btnH, .color = MY_COLORS.ui_base_button_red,
                                      .label = lang.getString("close")});
  buttonClose->name = "backupsClose";
  buttonClose->onTap(this, &uiWindowLoadGame::removeSelf);
}

bool uiWindowLoadGame::makeRows(size_t count) {
  auto* list = holder.get();
  // True also means there is nothing to do, which stops the timer. With no backups the first call
  // ends here, without an alert.
  if (!list || allRowsMade()) return true;
  const float cw = engine::contentArea().width, listH = list->viewHeight();
  for (; count > 0 && !allRowsMade(); --count) {
    // Rows are 0.22 of the view high and 0.24 apart. In a view of 500 the centres lie at 55, 175,
    // 295 and so on, with gaps of 10; the fifth row starts at 480, so 20 of it show.
    const float k = static_cast<float>(data_cards.size());
    auto row = uiTabLoadGame::create({.parent = list, .x = cw / 2, .y = (0.11f + 0.24f * k) * listH,
                                      .w = 0.92f * cw, .h = 0.22f * listH, .file_name = kept_[data_cards.size()]});
    row->name = "backupRow";
    // An unreadable file still gets its row, which keeps data_cards in step with kept_.
    if (!row->data) ++unreadable_;
    data_cards.emplace_back(row);
  }
  if (!allRowsMade()) return false;
  // Reached just by the call that makes the last row, as later calls return at the top; so the
  // alert comes once.
  if (unreadable_ > 0) tellUnreadable(unreadable_);
  return true;
}

void uiWindowLoadGame::tellUnreadable(int count) {
  std::string message = lang.getString("backups_unreadable_info");
  const std::string mark = "{count}";
  if (auto at = message.find(mark); at != std::string::npos) message.replace(at, mark.size(), std::to_string(count));
  const std::string title = lang.getString("backups_unreadable_title");
  if (mngPlayerData.showAlert) mngPlayerData.showAlert(title, message, lang.getString("ok"));
  else engine::consoleLine(title + ": " + message);
}
