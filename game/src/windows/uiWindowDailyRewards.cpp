#include "src/windows/uiWindowDailyRewards.h"

#include <algorithm>
#include <array>

#include "engine/services/clock.h"
#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "libs/quenlithDisplay.h"
#include "src/model/dailyKeys.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/persist.h"
#include "src/model/saveDefaults.h"
#include "src/model/storeRead.h"
#include "src/model/tables.h"
#include "src/ui/componentPlacement.h"
#include "src/ui/plateFace.h"
#include "src/ui/sceneHost.h"
#include "src/ui/screenDim.h"
#include "src/ui/textFit.h"
#include "src/ui/uiBaseButton.h"
#include "src/ui/uiBasePaperBg.h"
#include "src/ui/uiBaseWindowTitle.h"
#include "src/ui/upperText.h"

namespace {

// The day on its name plate, between the plate's pointed ends.
void fitOnPlate(engine::BitmapText* day, const engine::DisplayObject& plate, float size) {
  const engine::Rect f = plateFaceRect("ui_weapon_tittle", {plate.x - plate.width() / 2, plate.y - plate.height() / 2,
                                                           plate.x + plate.width() / 2, plate.y + plate.height() / 2});
  fitTextToFace(day, f, {.maxSize = size, .minSize = std::min(kMinTextSize, size)});
}

std::string pick(const std::array<const char*, 5>& pool) {
  // The product is cut down to a whole index: 0.5 gives 2.5 and so 2. The limit of 4 covers a draw
  // of exactly 1, which would give 5, one past the end.
  const int i = std::min(4, static_cast<int>(randomUniform() * 5));
  return pool[i];
}

// Wall time, because T is stored and has to be comparable after the game was restarted.
int64_t now() { return engine::clock().wallSeconds(); }

// A rarity not listed here gets the common colour.
Color rarityColor(std::string_view r) {
  if (r == "uncommon") return MY_COLORS.uncommon;
  if (r == "rare") return MY_COLORS.rare;
  if (r == "epic") return MY_COLORS.epic;
  if (r == "legendary") return MY_COLORS.legendary;
  return MY_COLORS.common;
}

}  // namespace

// Turns the stored list into exactly seven rewards. The fallback goes through this same function,
// so the default list itself must have seven entries, or the call would never end.
std::vector<DailyReward> uiWindowDailyRewards::parseList(const engine::Json& list) {
  std::vector<DailyReward> out;
  if (list.is_array())
    for (const auto& e : list) {
      // An entry that is not an object is still added as a plain DailyReward. Skipping it would
      // change the count and so throw away the other six days.
      DailyReward r;
      if (e.is_object()) {
        // Each missing or unusable field gets its own fallback: an entry with just an amount of 50
        // is read as 50 gems.
        r.type = storeRead::text(e.value("type", engine::Json()), "gems");
        r.amount = storeRead::number(e.value("amount", engine::Json()), 0);
        r.id = storeRead::text(e.value("id", engine::Json()), "");
      }
      out.push_back(r);
    }
  // A damaged list falls back to the default one rather than showing missing days.
  if (out.size() != 7) return parseList(saveDefaults::dailyRewardList());
  return out;
}

engine::Json uiWindowDailyRewards::toJson(const std::vector<DailyReward>& list) {
  engine::Json a = engine::Json::array();
  for (const auto& r : list) {
    // Writes just the field the type needs; parseList fills the other with 0 or an empty text. A
    // type other than weapon is written as gems.
    if (r.type == "weapon")
      a.push_back({{"type", "weapon"}, {"id", r.id}});
    else
      a.push_back({{"type", "gems"}, {"amount", r.amount}});
  }
  return a;
}

// Days 2, 5 and 7 give weapons and the others gems. The three pools share no weapon, so one list
// cannot hold the same weapon twice; keep them apart when adding to them.
std::vector<DailyReward> uiWindowDailyRewards::drawList() {
  static const std::array<const char*, 5> first{"axe_01", "sword_05", "sword_14", "polearm_19", "axe_07"};
  static const std::array<const char*, 5> second{"polearm_11", "staff_17", "sword_08", "scythe_12", "sword_13"};
  static const std::array<const char*, 5> third{"scythe_01", "sword_eye_01", "sword_09", "staff_16", "sword_15"};
  return {{"gems", 50, ""},    {"weapon", 0, pick(first)}, {"gems", 100, ""},          {"gems", 200, ""},
          {"weapon", 0, pick(second)}, {"gems", 300, ""}, {"weapon", 0, pick(third)}};
}

std::shared_ptr<uiWindowDailyRewards> uiWindowDailyRewards::create(const Options& o) {
  auto s = std::make_shared<uiWindowDailyRewards>();
  // Position first: build uses x and y to lay the page over the visible area.
  placeComponent(s, o.parent, o.x, o.y, 1);
  s->build();
  return s;
}

void uiWindowDailyRewards::build() {
  T = dailyKeys::time();
  C = std::clamp(dailyKeys::collected(), 0, 6);
  const auto list = parseList(dailyKeys::list().value_or(engine::Json()));

  const auto& area = engine::contentArea();
  const float cw = area.width, ch = area.height;
  const auto vis = area.visible();
  const float vw = vis.xMax - vis.xMin;
  addScreenDim(this, {.name = "dailyRewardsPage",
                      .alpha = 1,
                      .gradient = engine::Gradient{{0.0862f, 0.341f, 0.568f}, {0.0823f, 0.317f, 0.545f}, 90}});
  for (int g = 0; g < 2; ++g)
    for (int i = 0; i < 3; ++i) {
      auto tile = engine::newImageRect(this, "img/ui_loading_bg.png", cw, 0.773f * cw);
      tile->y = (g * 3 + i - 2.5f) * 0.773f * cw;
    }

  const float ribbonH = 0.14f * cw, ribbonY = -0.42f * ch;
  auto ribbon = uiBaseWindowTitle::create({.parent = this, .y = ribbonY, .w = vw, .h = ribbonH});
  title = newBitmapText({.parent = this, .text = lang.getString("daily_rewards"), .y = ribbonY,
                         .size = 0.072f * cw, .font = std::string(FONT[2])});
  ribbon->fitTitle(title.get(), 0.072f * cw);
  title_info = newBitmapText({.parent = this, .text = lang.getString("daily_reward_info"),
                              .y = ribbonY + 0.5f * ribbonH + 0.03f * cw, .size = 0.032f * cw});
  const float timeY = ribbonY + 0.5f * ribbonH + 0.09f * cw;
  title_time = newBitmapText({.parent = this, .text = "00:00:00", .y = timeY, .size = 0.05f * cw,
                              .font = std::string(FONT[2])});
  title_time->name = "dailyRewardsTime";

  const float closeH = 0.44f * 0.22f * vw;
  auto close = uiBaseButton::create({.parent = this, .y = 0.5f * ch - 0.8f * closeH, .w = 0.34f * vw, .h = closeH,
                                     .color = MY_COLORS.ui_base_button_red, .label = lang.getString("close")});
  close->name = "dailyRewardsClose";
  close->onTap(this, &uiWindowDailyRewards::close);
  buttonClose = close;

  const float H = 0.2f * ch, W = std::min(0.833f * H, 0.28f * cw);
  const float row0 = timeY + 0.05f * cw + 0.5f * H;
  auto place = [&](int d) -> std::array<float, 3> {  // x, y, width
    if (d == 7) return {0, row0 + 2 * 1.1f * H, 0.66f * cw + W};
    return {((d - 1) % 3 - 1) * 0.33f * cw, row0 + ((d - 1) / 3) * 1.1f * H, W};
  };
  {
    // Drawn before the cards, so only its rim shows around the next day.
    const auto [bx, by, bw] = place(C + 1);
    auto border = engine::newRoundedRect(this, bx, by, bw + 4, H + 4, 2);
    border->setFillColor(0.94, 1, 0.04);
    border->name = "dailyRewardsBorder";
    greenBorder = border;
  }
  cards.resize(7);
  for (int d = 1; d <= 7; ++d) {
    Card& c = cards[d - 1];
    c.id = d;
    c.reward = list[d - 1];
    const auto [cx, cy, w] = place(d);
    buildCard(c, cx, cy, w, H);
  }

  sec_timer = engine::timers().start(
      1000,
      [self = engine::handleOf(this)](engine::TimerEvent&) {
        if (auto* w = self.get()) w->update();
      },
      -1, "", shared_from_this());
}

void uiWindowDailyRewards::buildCard(Card& c, float cx, float cy, float w, float h) {
  const auto& area = engine::contentArea();
  const float cw = area.width;
  auto g = engine::newGroup(this);
  g->x = cx;
  g->y = cy;
  g->name = "dailyCard_" + std::to_string(c.id);
  c.group = g;
  const WeaponDef* wd = c.reward.type == "weapon" ? getWeaponDef(c.reward.id) : nullptr;
  const std::string dayText = upperText(lang.getString("day")) + " " + std::to_string(c.id);

  if (c.id < 7) {
    c.bg = engine::newImageRect(g.get(), "img/ui_weapon_back_no_active.png", w, h);
    auto plate = engine::newImageRect(g.get(), "img/ui_weapon_tittle.png", 0.85f * w, 0.15f * h);
    plate->y = -0.38f * h;
    auto day = newBitmapText({.parent = g.get(), .text = dayText, .y = plate->y, .size = 0.09f * h});
    day->name = "dailyDay_" + std::to_string(c.id);
    fitOnPlate(day.get(), *plate, 0.09f * h);
    auto circle = engine::newCircle(g.get(), 0, -0.08f * h, 0.22f * w);
    circle->setFillColor(MY_COLORS.ui_circle.r, MY_COLORS.ui_circle.g, MY_COLORS.ui_circle.b);
    std::string caption;
    if (wd) {
      const float ih = 0.62f * w, iw = wd->h > 0 ? ih * float(wd->w / wd->h) : ih;
      auto img = engine::newImageRect(g.get(), "img/" + std::string(wd->img), iw, ih);
      img->y = circle->y;
      img->rotation = 45;
      caption = lang.getString(std::string(wd->name));
    } else {
      auto gems = engine::newImageRect(g.get(), "img/gems.png", 0.48f * w, 0.48f * w);
      gems->y = circle->y;
      caption = "x" + convertNumber(c.reward.amount);
    }
    auto t = newBitmapText({.parent = g.get(), .text = caption, .y = 0.2f * h, .size = 0.08f * h});
    scaleTextToWidth(t.get(), 0.9f * w, 0.08f * h);
  } else {
    auto paper = uiBasePaperBg::create({.parent = g.get(), .w = w, .h = h});
    c.bg = paper;
    if (wd) {
      const float ph = 0.2f * w, pw = wd->h > 0 ? ph * float(wd->w / wd->h) : ph;
      const float frame = 1.25f * ph;
      const float fx = -w / 2 + 0.8f * frame;
      auto glow = engine::newImageRect(g.get(), "img/fx_glow.png", 1.15f * h, 1.15f * h);
      glow->x = fx;
      glow->alpha = 0.64f;
      auto back = engine::newImageRect(g.get(), "img/ui_upgrade_gold_back_icon.png", frame, frame);
      back->x = fx;
      auto crown = engine::newImageRect(g.get(), "img/ui_crown.png", 0.4f * frame, 0.4f * frame);
      crown->x = fx - frame / 2;
      crown->y = -frame / 2;
      crown->rotation = -4;
      auto img = engine::newImageRect(g.get(), "img/" + std::string(wd->img), pw, ph);
      img->x = fx;
      img->rotation = 45;
      if (c.reward.id == "sword_09") {
        img->x -= 0.175f * pw;
        img->y -= 0.05f * ph;
      } else if (c.reward.id == "sword_13") {
        img->x += 0.175f * pw;
        img->y += 0.05f * ph;
      }
      auto monster = engine::newImageRect(g.get(), "img/monster_gold.png", h, h);
      monster->x = w / 2 - h / 2;
      monster->xScale = -1;
      monster->alpha = 0.2f;
      auto plate = engine::newImageRect(g.get(), "img/ui_weapon_tittle.png", 0.15f * w, 0.15f * h);
      plate->x = w / 2 - 0.1f * w;
      plate->y = -0.38f * h;
      auto day = newBitmapText({.parent = g.get(), .text = dayText, .x = plate->x, .y = plate->y, .size = 0.09f * h});
      day->name = "dailyDay_7";
      fitOnPlate(day.get(), *plate, 0.09f * h);
      const float right = w / 2 - 0.05f * w;
      float size = (w - frame) / 13;
      if (lang.currentLang != "en") size *= 0.8f;
      // On the pale paper: dark letters, and the rarity's colour (once the day comes) with
      // a shadow; white ones vanished, the more so on the greyed card of a day to come.
      auto rarity = newBitmapText(
          {.parent = g.get(),
           .text = upperText(lang.getString(std::string(wd->rarity)) + " " + lang.getString("weapon")),
           .x = right, .y = -0.18f * h, .size = 0.8f * size, .font = std::string(FONT[2]), .align = "right"});
      rarity->name = "dailyRarity";
      recolorBitmapText(rarity.get(), MY_COLORS.ui_font_dark);
      auto name = newBitmapText({.parent = g.get(), .text = lang.getString(std::string(wd->name)), .x = right,
                                 .y = -0.02f * h, .size = size, .align = "right"});
      recolorBitmapText(name.get(), MY_COLORS.ui_font_dark);
    }
  }

  const float bh = 0.18f * 0.24f * cw;
  auto b = uiBaseButton::create({.parent = g.get(), .y = 0.38f * h, .w = 0.16f * cw, .h = bh,
                                 .color = MY_COLORS.ui_base_button_green,
                                 .label = upperText(lang.getString("claim"))});
  b->name = "dailyClaim_" + std::to_string(c.id);
  if (c.id <= C) {
    auto mark = engine::newImageRect(g.get(), "img/ui_weapon_check.png", bh, bh);
    mark->y = b->y;
    mark->name = "dailyCheck_" + std::to_string(c.id);
    c.claimMark = mark;
    b->removeSelf();
    return;
  }
  b->disable();
  makeGroupGrayscale(g.get());
  // The paper's pieces sit one group further down.
  if (auto* paper = dynamic_cast<uiBasePaperBg*>(c.bg.get())) makeGroupGrayscale(paper->bg.get());
  b->onTap(this, [day = c.id](uiWindowDailyRewards& w) { w.claim(day); });
  c.button = b;
}

void uiWindowDailyRewards::update() {
  // A tick can still arrive for a window that is closing, and its cards and texts must not be
  // touched then.
  if (closed_ || isGone()) return;
  auto* t = title_time.get();
  const int64_t n = now();
  if (double(n) >= T) {
    // ready_ lets the card be opened on the first due tick only, while the text below is set on
    // each one. C is also the index of the next day's card: two days taken means cards[2], day 3.
    if (C < 7 && !ready_) {
      ready_ = true;
      Card& c = cards[C];
      if (auto* g = c.group.get()) revertGroupToColor(g);
      if (auto* paper = dynamic_cast<uiBasePaperBg*>(c.bg.get())) revertGroupToColor(paper->bg.get());
      // Day seven's rarity gets its colour here and not in buildCard, because the card starts out
      // grey. It follows the return to colour of the whole group.
      if (c.id == 7)
        if (const WeaponDef* wd = getWeaponDef(c.reward.id))
          if (auto* g = c.group.get())
            for (auto& ch : g->children())
              if (ch->name == "dailyRarity")
                if (auto* bt = dynamic_cast<engine::BitmapText*>(ch.get())) recolorBitmapText(bt, rarityColor(wd->rarity));
      if (auto* b = c.button.get()) b->enable();
    }
    if (t) {
      t->setText(lang.getString("reward_ready") + "!");
      // The ready text is shown at half scale; the countdown branch sets the full scale again.
      t->xScale = t->yScale = 0.5f;
    }
  } else if (t) {
    // T is a point in time, so the rest is the difference: T 1000 at clock 940 shows 60 seconds.
    t->setText(getTime(T - double(n)));
    t->xScale = t->yScale = 1;
  }
}

void uiWindowDailyRewards::claim(int day) {
  if (closed_ || day != C + 1) return;
  SceneHost* scene = sceneHostOf(this);
  if (!scene) return;
  const DailyReward r = cards[day - 1].reward;
  // The reward and the day marked taken are one save.
  persist::commit([&] {
    if (r.type == "weapon")
      scene->rewardWeapon({.weaponId = r.id, .title = "daily_reward", .info = "daily_reward_ty"});
    else
      scene->rewardGems({.amount = r.amount, .title = "daily_reward", .info = "daily_reward_ty"});
    C += 1;
    if (C > 6) {
      dailyKeys::storeList(toJson(drawList()));
      C = 0;
    }
    T = double(now()) + GB_DAILY_TIME;
    storeState();
    mngAchievements.addProgress("daily_collector", 1);
  });
  // The claim's batch holds the state: writing it again would only wait for that batch
  // to land, in the next frame.
  leave();
}

void uiWindowDailyRewards::storeState() { dailyKeys::storeDay(T, C); }

void uiWindowDailyRewards::close() {
  if (closed_) return;
  // Written even if nothing was claimed, so a count that build had to limit is stored in its
  // corrected form.
  storeState();
  leave();
}

void uiWindowDailyRewards::leave() {
  // Set before the rest, because the button listeners, update, claim and close test it: whatever
  // still reaches the window from here on does nothing.
  closed_ = true;
  isVisible = false;
  engine::timers().cancel(sec_timer);
  removeSelf();
}
