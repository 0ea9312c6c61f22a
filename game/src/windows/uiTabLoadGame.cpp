#include "src/windows/uiTabLoadGame.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include "engine/core/display.h"
#include "engine/core/touch.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/backupFiles.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/saveProblems.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/nineSlice.h"
#include "src/ui/sceneHost.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/upperText.h"

namespace {
constexpr float kTitleSize = 0.16f;  // of the row's height, also the values' size
std::shared_ptr<engine::DisplayObject> image(engine::Group* g, const std::string& name, float x, float y, float w,
                                             float h) {
  auto o = engine::newImageRect(g, imgPath(name), w, h);
  o->x = x;
  o->y = y;
  return o;
}

// The row's title: the moment the backup's name carries, in the player's language
// ("backup_title" with {day}, {month}, {year}, {hour}, {minute}, {second}, and two-digit
// {day2}, {month2}, {minute2}, {second2}); a name of another form as it stands.
std::string titleOf(const std::string& file) {
  const auto s = backupFiles::stampOf(file);
  if (!s) return file;
  auto two = [](int n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  const std::pair<const char*, std::string> fields[] = {
      {"{day}", std::to_string(s->day)},       {"{month}", std::to_string(s->month)},
      {"{year}", std::to_string(s->year)},     {"{hour}", std::to_string(s->hour)},
      {"{minute}", std::to_string(s->minute)}, {"{second}", std::to_string(s->second)},
      {"{day2}", two(s->day)},                 {"{month2}", two(s->month)},
      {"{minute2}", two(s->minute)},           {"{second2}", two(s->second)}};
  std::string text = lang.getString("backup_title");
  for (const auto& [mark, value] : fields)
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
      text.replace(at, std::string_view(mark).size(), value);
  return text;
}
}  // namespace

std::shared_ptr<uiTabLoadGame> uiTabLoadGame::create(const Options& o) {
  auto row = std::make_shared<uiTabLoadGame>();
  placeComponent(row, o.parent, o.x, o.y, 1);
  row->build(o);
  return row;
}

void uiTabLoadGame::deleteFile() {
  // An empty name marks a row whose file is already deleted, so a second call does nothing.
  if (file.empty()) return;
  // errno is read straight after the failed removal, before another library call can overwrite it.
  if (!mngPlayerData.removeFile(file)) {
    // Still there: the row stays as it is and the player hears why.
    saveProblems::backupNotRemoved(file, errno);
    return;
  }
  file.clear();
  // The load listener checks data, so a touch that was still under way on the load button finds
  // nothing to load.
  data.reset();
  // The handles point to different types, so two are cast to the common base for one loop. The
  // frame and the title are left out and go on showing the row.
  for (auto* o : {icon.get(), deleteBtn.get(), static_cast<engine::DisplayObject*>(loadBtn.get()),
                  static_cast<engine::DisplayObject*>(values.get())})
    if (o && !o->isGone()) o->removeSelf();
  if (title) {
    title->setText(lang.getString("file_removed"));
    title->setFontSize(kTitleSize * h_);  // a long name had made it smaller
    scaleTextToWidth(title.get(), 0.9f * w_, kTitleSize * h_);
    title->setColor(0.85f, 0.1f, 0.1f);
    // The name stood left-aligned along the top; the notice moves to the row's centre, which is
    // the origin of its coordinates.
    title->setAlign(engine::TextAlign::Center);
    title->anchorX = 0.5f;
    title->x = 0;
    title->y = 0;
  }
}

void uiTabLoadGame::build(const Options& o) {
  list_ = o.parent;
  w_ = o.w;
  h_ = o.h;
  file = o.file_name;
  // Quietly: the window tells the unreadable ones together.
  if (auto text = mngPlayerData.loadFromFile(file)) data = mngPlayerData.getDataQuietly(*text);
  auto self = engine::handleOf(this);

  auto frame = engine::newRect(this, 0, 0, w_, h_);
  frame->setFillColor(0.08f, 0.07f, 0.09f);
  frame->setStrokeColor(0.36f, 0.29f, 0.22f);
  frame->strokeWidth = 2;

  // The name runs along the top, clear of the delete mark in the corner; the picture
  // with its load button stands under it on the left, the four values on the right.
  const float left = -w_ / 2, topY = -h_ / 2, pad = 0.025f * w_;
  const float markSide = 0.2f * h_, markX = w_ / 2 - pad - markSide / 2, nameY = topY + 0.15f * h_;
  const float textSize = kTitleSize * h_;
  auto t = newBitmapText({.parent = this, .text = titleOf(file), .x = left + pad, .y = nameY, .size = textSize,
                          .font = std::string(FONT[1]), .align = "left"});
  t->y = nameY;
  scaleTextToWidth(t.get(), markX - markSide / 2 - pad - (left + pad), textSize);
  t->name = "backupTitle";
  title = t;

  // Moving fingers scroll the list instead of acting: the touch goes to the list and
  // what it began on hears "cancelled", never "ended".
  auto handOver = [self](engine::TouchEvent& e) {
    if (self && self->list_) self->list_->handOverIfMoved(e, 10);
    return true;
  };

  auto del = image(this, "ui_close", markX, nameY, markSide, markSide);
  del->name = "backupDelete";
  del->addTouchListener(handOver);
  del->addTouchListener(engine::tapListener(this, &uiTabLoadGame::deleteFile));
  deleteBtn = del;

  if (!data) return;  // an unreadable or refused file offers deleting only

  const float column = 0.26f * w_, columnX = left + pad + column / 2;
  const float iconSize = 0.36f * h_;
  auto ic = image(this, "ui_talent_fast_learner", columnX, topY + 0.3f * h_ + iconSize / 2, iconSize, iconSize);
  icon = ic;
  const float loadH = 0.17f * h_;
  auto lb = uiBaseButton::create({.parent = this, .x = columnX, .y = topY + h_ - pad - 0.65f * loadH * 1.298f,
                                  .w = column / 1.1002f, .h = loadH, .color = MY_COLORS.ui_base_button_green,
                                  .label = upperText(lang.getString("load"))});
  lb->name = "backupLoad";
  lb->addTouchListener(handOver);
  lb->onTap(this, [](uiTabLoadGame& tab) {
    if (!tab.data) return;
    const SaveSnapshot s = *tab.data;
    mngPlayerData.loadTableToGame(s);
    saveGame();
    if (auto* g = sceneHostOf(&tab)) g->onGameDataReset();
  });
  loadBtn = lb;

  auto vals = engine::newGroup(this);
  values = vals;
  const SaveSnapshot& s = *data;
  const std::pair<const char*, double> items[] = {
      {"gold", s.cr_gold},
      {"gems", s.cr_gems},
      {"ui_icon_portal", s.ps_st_rebirths},
      {"skill_point", s.sp_pr_1_level + s.sp_pr_2_level + s.sp_pr_3_level}};
  const float x0 = left + 2 * pad + column, step = (w_ / 2 - pad - x0) / 2, imgS = 0.2f * h_;
  for (int i = 0; i < 4; ++i) {
    const float vx = x0 + (i % 2) * step, vy = topY + (0.48f + 0.3f * (i / 2)) * h_;
    image(vals.get(), items[i].first, vx + imgS / 2, vy, imgS, imgS);
    auto v = newBitmapText({.parent = vals.get(), .text = convertNumber(items[i].second), .x = vx + 1.2f * imgS,
                            .y = vy, .size = textSize, .font = std::string(FONT[2]), .align = "left"});
    scaleTextToWidth(v.get(), step - 1.4f * imgS, textSize);
    v->name = std::string("backupValue_") + items[i].first;
  }
}
