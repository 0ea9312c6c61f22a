#include "src/ui/uiAchievementPopup.h"

#include <optional>

#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/scenes.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlithDisplay.h"
#include "src/ui/nineSlice.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/upperText.h"

namespace uiAchievementPopup {

bool isShowing = false;

// Built on the first call, so it is ready even for a caller that runs during static
// initialisation.
std::deque<Record>& queue() {
  static std::deque<Record> q;
  return q;
}

namespace {

struct OnScreen {
  engine::Handle<engine::Group> banner;
  // A copy of what the banner was built from, since its queue entry is already gone by then.
  std::optional<Record> record;
};
OnScreen& onScreen() {
  static OnScreen s;
  return s;
}

std::shared_ptr<engine::Group> buildBanner(engine::Group* parent, const AchievementPopupInfo& info) {
  const float cw = engine::contentArea().width, ch = engine::contentArea().height;
  const float bh = 0.064f * ch;
  auto g = engine::newGroup(parent);
  g->name = "achievementBanner";

  const Color& fill = MY_COLORS.ui_window_bg;
  auto box = engine::newRoundedRect(g.get(), cw / 2, 0, bh, bh, 16);
  box->setFillColor(static_cast<float>(fill.r), static_cast<float>(fill.g), static_cast<float>(fill.b));
  box->strokeWidth = 2;
  box->setStrokeColor(0.9215f, 0.6588f, 0.0705f);

  const float textSize = 0.22f * bh;
  auto title = newBitmapText({.parent = g.get(),
                              .text = info.title.value_or(upperText(lang.getString("achievement_received"))),
                              .y = 0,
                              .size = textSize,
                              .font = std::string(FONT[2]),
                              .align = "left"});
  title->name = "achievementTitle";
  recolorBitmapText(title.get(), MY_COLORS.uncommon);

  const float iconSide = 1.1f * bh;
  auto iconBg = engine::newImageRect(g.get(), imgPath("ui_upgrade_gold_back_icon"), iconSide, iconSide);
  std::shared_ptr<engine::DisplayObject> icon;
  if (info.iconPath) {
    icon = engine::newImageRect(g.get(), *info.iconPath, 0.75f * iconSide, 0.75f * iconSide);
  } else {
    // The placeholder is a fixed 64 units and does not scale with the banner as a real icon does.
    icon = engine::newRect(g.get(), 0, 0, 64, 64);
    icon->setFillColor(0.5f, 0.5f, 0.5f);
    icon->name = "achievementNoIcon";
  }

  const float bannerW = 1.5f * title->width();
  box->setWidth(bannerW);
  const float left = cw / 2 - bannerW / 2;
  iconBg->x = icon->x = left + 0.4f * iconSide;
  iconBg->y = icon->y = 0;
  title->x = left + 0.98f * iconSide;
  title->y = -0.1f * bh - textSize * 0.25f;

  auto name = newBitmapText({.parent = g.get(),
                             .text = info.name.value_or("No name"),
                             .x = title->x + title->width() / 2,
                             .y = 0,
                             .size = textSize});
  name->name = "achievementName";
  name->y = title->y + 1.5f * title->height();
  g->y = -bh;
  return g;
}

}  // namespace

engine::Group* current() { return onScreen().banner.get(); }

void showNext() {
  auto& q = queue();
  if (q.empty()) {
    isShowing = false;
    return;
  }
  isShowing = true;
  // Moved out before the pop, which destroys the front element that q.front() refers to.
  Record rec = std::move(q.front());
  q.pop_front();

  // The group may have been removed while the record waited, so the handle is read only now.
  engine::Group* parent = rec.group.get();
  if (!parent) parent = engine::composer().stage();
  auto banner = buildBanner(parent, rec.info);
  onScreen() = {banner, rec};

  // The banner starts at -bh, just above the top edge, and the second slide takes it back to that
  // same height.
  const double bh = -banner->y;
  auto& tr = engine::transitions();
  tr.to(banner, {.y = 100 + topInset, .time = kSlideMs, .transition = "outBack"});
  // Both transitions start counting now: the first ends at 600 ms, the banner rests for 2400 ms,
  // and this one runs from 3000 to 3600 ms.
  tr.to(banner, {.y = -bh,
                 .time = kSlideMs,
                 .delay = kStayMs,
                 .transition = "inBack",
                 .onComplete =
                     [](engine::DisplayObject* obj) {
                       // Cleared before showNext(), which stores the next banner here; clearing
                       // afterwards would forget that one.
                       onScreen() = {};
                       if (obj) obj->removeSelf();
                       showNext();
                     }});
}

namespace {
// Between scenes (from leaving one until the next has finished loading) banners wait.
bool held = false;
}  // namespace

void show(const AchievementPopupInfo& info, engine::Group* group) {
  Record rec{info, {}};
  rec.group = engine::handleOf(group);
  queue().push_back(std::move(rec));
  // A banner whose group was removed under it never finishes; do not wait for it.
  if (!held && (!isShowing || !current())) showNext();
}

void sceneLeft() {
  auto& s = onScreen();
  if (auto* banner = s.banner.get()) {
    // Cancelled first, so the slide up cannot complete later and start another banner while the
    // queue is held.
    engine::transitions().cancel(banner);
    banner->removeSelf();
    if (s.record) queue().push_front(std::move(*s.record));
  }
  s = {};
  isShowing = false;
  held = true;
}

void resumeQueue() {
  held = false;
  // showNext() does not look at isShowing itself, so without this test a second banner would
  // appear over the first.
  if (!isShowing) showNext();
}

void reset() {
  if (auto* banner = onScreen().banner.get()) banner->removeSelf();
  onScreen() = {};
  queue().clear();
  isShowing = false;
  held = false;
}

}  // namespace uiAchievementPopup
