// Building the scene of play: the rollback rule, the battle, the heads-up display
// and the show phase that hands the screen over from the loading bar.
#include <cmath>

#include "engine/core/contentArea.h"
#include "engine/core/touch.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/scenes.h"
#include "engine/core/timers.h"
#include "engine/core/transitions.h"
#include "engine/services/clock.h"
#include "libs/deltaTime.h"
#include "libs/look.h"
#include "libs/quenlith.h"
#include "scene/gameScene.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeapon.h"
#include "src/battle/objWeaponSlot.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerData.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/modelEvents.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/contentSize.h"
#include "src/ui/mngAds.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiAchievementPopup.h"
#include "src/ui/uiBossAutoButton.h"
#include "src/ui/uiBossButton.h"
#include "src/ui/uiBuffsIndicator.h"
#include "src/ui/uiButtonQuest.h"
#include "src/ui/uiLevelProgress.h"
#include "src/ui/uiLoadingScreen.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiMonsterHpBar.h"
#include "src/ui/uiResPanel.h"
#include "src/ui/uiVideoAdsButton.h"
#include "src/ui/uiZoneIndicator.h"

namespace {

engine::Handle<GScene> g_current;


}  // namespace

GScene* currentGameScene() { return g_current.get(); }

bool applyClockRollback() {
  const int64_t now = engine::clock().wallSeconds();
  auto& st = playerStats.statistic;
  // With a last login at 10000, a clock at 9700 is still tolerated and 9699 resets the run.
  if (now >= st.lastLogin - kClockRollbackTolerance) return false;
  // What follows takes back gold, weapon slots, the listed upgrades, zones and rebirths. Gems are
  // not touched here.
  resources.set("gold", 0);
  playerStats.weaponSlots.clear();
  playerStats.autoTap = 0;
  for (const char* id : {"dmgBase", "critChance", "critDmg", "goldMonsterChance", "weapSlot_1", "weapSlot_2",
                         "weapSlot_3", "weapSlot_4", "weapSlot_5"})
    playerStats.upgrades[id] = 1;
  // Comes after the upgrades are set back, so that it works from the new values.
  playerStats.updateStats();
  mngLevel.rebirthReset();
  st.cur_zone = 1;
  st.max_zone = 1;
  // Without this the next call would find the same gap and reset the run again, until the clock
  // had caught up with the old login.
  st.lastLogin = now;
  st.rebirths = 0;
  st.qRewCollected = 0;
  mngQuests.resetAntiCheat();
  saveGame();
  return true;
}

// --- the scene manager's phases

void GameScene::create(engine::SceneEvent&) {
  applyClockRollback();
  auto root = GScene::create(view());
  root_ = root;
  g_current = root;
  setPlayedSceneHost([] { return static_cast<SceneHost*>(currentGameScene()); });
  root->build();
}

void GameScene::show(engine::SceneEvent& e) {
  if (e.phase != "did") return;
  // The build had the frame that entered the scene; the start has the next one.
  engine::timers().start(
      1, [this](engine::TimerEvent&) {
        if (auto* r = root_.get()) r->start();
      },
      1, "", view()->shared_from_this());
}

std::shared_ptr<GScene> GScene::create(engine::Group* view) {
  // The backdrop goes into the view ahead of the scene's group and therefore lies behind it. It is
  // no child of that group, so toBack() inside the scene cannot put anything underneath it.
  auto backdrop = engine::newRect(view, W() / 2, H() / 2, W(), H());
  backdrop->setFillColor(float(MY_COLORS.ui_bg.r), float(MY_COLORS.ui_bg.g), float(MY_COLORS.ui_bg.b));
  backdrop->name = "backdrop";
  auto g = std::make_shared<GScene>();
  g->name = "gScene";
  view->insert(g);
  return g;
}

// The steps of the build are left out on the simulator. start() sends the final step itself on
// every platform, because the end of loading hangs on its callback.
void GScene::showLoadingStep(double target) {
  if (engine::platform().simulator) return;
  uiLoadingScreen::updateProgress(target, 100);
}

void GScene::build() {
  isBossFight = false;
  showLoadingStep(0.2);
  mngAds::loadAD();
  showLoadingStep(0.25);

  achievementListener_ =
      modelEvents::achievementLevelReached.connect([](const AchievementPopupInfo& info) { uiAchievementPopup::show(info); });

  currentBack = 3;
  changeBg();

  auto* b = bg.get();
  auto zone = engine::newRect(this, b->x, b->y, b->width(), b->height());
  zone->alpha = 0.01f;
  zone->setFillColor(0, 0, 0);
  zone->name = "tapZone";
  sd.tapZone = zone;

  const float bgH = b->height();
  const float side = 0.59f * bgH;
  sd.monster = objMonster::create({.parent = this, .x = W() / 2, .y = 0.45f * H(), .w = side, .h = side});

  auto holder = engine::newGroup(this);
  holder->name = "objHolder";
  sd.objHolder = holder;

  const double hp = sd.monster->stats.hp;
  auto hpBar = uiMonsterHpBar::create({.parent = this, .x = W() / 2, .y = 0.45f * H() - bgH / 2, .max = hp > 0 ? hp : 1});
  hpBar->setProgres(hp);
  hpBar->name = "monsterHp";
  sd.monsterHp = hpBar;

  auto splash = engine::newImageRect(this, "img/fx_tap_splash.png", 0.1f * W(), 0.1f * W());
  splash->x = -W();
  splash->y = -H();
  splash->isVisible = false;
  splash->name = "tapSplash";
  sd.tapEffect = splash;

  sd.weapon = objWeapon::create({.parent = this, .x = 0.78f * W(), .y = 0.42f * H()});
  showLoadingStep(0.32);

  buildHud();
  showLoadingStep(0.4);
  // The big card and the talents panel come two frames after the start (buildHiddenScreens).
  showLoadingStep(0.45);

  // Counters and the navigation bar.
  const float resH = 0.034f * H();
  auto gold = uiResPanel::create({.parent = ui.get(), .x = W() / 2 - 0.22f * W(),
                                  .y = topBarBottom_ - 0.035f * H(), .res = "gold", .h = resH, .hidePlus = true});
  auto gems = uiResPanel::create({.parent = ui.get(), .x = W() / 2 + 0.24f * W(),
                                  .y = topBarBottom_ - 0.035f * H(), .res = "gems", .h = resH});
  sd.uiResGold = gold;
  sd.uiResGems = gems;
  // Its captions keep clear of the bottom inset (the home indicator).
  sd.uiMainButtons = uiMainButtons::create({.parent = ui.get(), .x = W() / 2, .y = uiMainButtons::restingY()});

  screenRegistry().tutorialInit(this);

  for (int s = 1; s <= MAX_WEAPON_SLOT; ++s)
    if (const std::string* id = playerStats.slotWeapon(s)) updateWeaponSlot(s, *id);
  showLoadingStep(0.6);

  addSpecRes();
  if (mngPlayerSpec.currentSpec == SPEC_NONE && playerStats.statistic.rebirths > 2) screenRegistry().classChoice(this);
  if (mngLevel.currentLevel > 9)
    if (auto* sw = bossAutoButton.get()) sw->isVisible = true;
}

void GScene::buildHud() {
  auto hud = engine::newGroup(this);
  hud->name = "ui";
  ui = hud;
  const float topBarH = 0.07f * H();
  const float top = float(topInset);
  // The reference line for much of the display and for the expanded panels. An inset of 40 at a
  // content height of 960 gives 40 + 67.2 = 107.2.
  topBarBottom_ = top + topBarH;
  const auto& vis = engine::contentArea().visible();

  // Fills the strip between the visible top edge and the inset, which can begin above zero: with
  // an inset of 40 and yMin at -20 it is 60 high and centred at y = 10.
  if (top > 0) {
    auto fill = engine::newRect(hud.get(), W() / 2, top / 2 + vis.yMin / 2, vis.width(), top - vis.yMin);
    fill->setFillColor(0.13f, 0.1f, 0.09f);
    sd.uiTopBGFill = fill;
  }
  auto bar = engine::newRect(hud.get(), W() / 2, top + topBarH / 2, vis.width(), topBarH);
  bar->setFillGradient({0.27f, 0.2f, 0.16f, 1}, {0.13f, 0.1f, 0.09f, 1}, 90);
  bar->setStrokeColor(0.55f, 0.42f, 0.25f);
  bar->strokeWidth = 2;
  bar->name = "topBar";
  sd.uiTopBG = bar;

  auto dots = uiLevelProgress::create({.parent = hud.get(), .x = W() / 2, .y = 1.05f * H() / 2, .scale = 1.25f});
  sd.uiLevelProgress = dots;
  auto flag = uiZoneIndicator::create({.parent = hud.get(), .x = 0, .y = topBarBottom_ + 4});
  sd.uiZoneIndicator = flag;
  // The same proportions place the buffs below the flag: at a content width of 640 the flag is 128
  // by about 40.2, so the buffs start some 48 units below its top.
  const float flagW = 0.2f * W(), flagH = flagW * 0.314f;
  sd.uiBuffsIndicator = uiBuffsIndicator::create(
      {.parent = hud.get(), .x = 2, .y = topBarBottom_ + 4 + 1.2f * flagH, .iconSize = 0.3f * flagW});
  // Starts hidden and beyond the left edge of the content area.
  auto gift = uiVideoAdsButton::create({.parent = hud.get(), .x = -0.25f * W(), .y = 0.3f * H()});
  gift->isVisible = false;
  sd.uiVideoAdsBtn = gift;

  const float bossH = 0.08f * H();
  auto boss = uiBossButton::create({.parent = hud.get(), .x = W() / 2, .y = 1.02f * H() / 2, .w = bossH * 3.1f, .h = bossH});
  boss->isVisible = false;
  bossButton = boss;
  const float autoSide = 0.6f * bossH;
  auto sw = uiBossAutoButton::create(
      {.parent = hud.get(), .x = autoSide / 2 + 6, .y = 1.042f * H() / 2, .w = autoSide, .h = autoSide});
  bossAutoButton = sw;

  const float qh = 0.055f * H();
  // The factor applies to the whole column of icons at the right edge. At a height of 960 and a
  // factor of 0.8 an icon measures 42.24, and the next one follows 56.24 further down.
  const float qScale = aspectRation > 1.4 ? 0.8f : 1.0f;
  const float qx = W() - qh * qScale / 2 - 10;
  const float qy = topBarBottom_ + qh * qScale / 2 + 12;
  auto quest = uiButtonQuest::create({.parent = hud.get(), .x = qx, .y = qy, .h = qh});
  quest->xScale = quest->yScale = qScale;
  questButton = quest;
  const float iconSide = qh * qScale;
  const float step = iconSide + 14;
  // Before the first rebirth the quest button is hidden at the end of this method, so the daily
  // button takes its place and the achievement button moves up with it.
  const bool beforeRebirth = playerStats.statistic.rebirths < 1;
  const float dailyY = beforeRebirth ? qy : qy + step;
  auto daily = engine::newImageRect(hud.get(), "img/ui_icon_daily.png", iconSide, iconSide);
  daily->x = qx;
  daily->y = dailyY;
  daily->isVisible = false;
  daily->name = "dailyButton";
  dailyRewardsButton = daily;
  auto ach = engine::newImageRect(hud.get(), "img/ach_button.png", iconSide, iconSide);
  ach->x = qx;
  ach->y = dailyY + step;
  ach->isVisible = false;
  ach->name = "achievementButton";
  achievementButton = ach;
  auto mark = engine::newImageRect(hud.get(), "img/ui_marker.png", 0.32f * iconSide, 0.32f * iconSide);
  // The marker is centred on the upper right corner of the daily button, so it has to follow
  // dailyY as well.
  mark->x = qx + iconSide / 2;
  mark->y = dailyY - iconSide / 2;
  mark->isVisible = false;
  mark->name = "dailyMark";
  dailyMark = mark;

  // build() creates the hp bar before it calls buildHud(), and the timer sits 24 units above it.
  // The fixed height serves when there is no bar.
  auto* hpBar = sd.monsterHp.get();
  auto timer = engine::BitmapText::create(hud.get(), {.text = "00:00", .font = std::string(FONT[2]), .fontSize = 18,
                                                      .x = W() / 2, .y = (hpBar ? hpBar->y : 0.2f * H()) - 24});
  timer->isVisible = false;
  timer->name = "bossTimer";
  sd.bossTimer = timer;

  if (beforeRebirth) {
    quest->isVisible = false;
    sw->isVisible = false;
  }
}

void GScene::changeBg() {
  // Draws again until the number differs from the current one, so the picture changes at every
  // call. build() sets currentBack to 3 beforehand, so the first picture is never back_3.
  int n = currentBack;
  while (n == currentBack) n = int(mRandom(1, 4));
  currentBack = n;
  if (auto* old = bg.get()) old->removeSelf();
  const float h = 0.55f * H();
  // The picture keeps its proportions unless the content is wider: at 640 by 960 the width is
  // about 714.7 and stands, while a content width of 800 would stretch it to 800. The size depends
  // on the content area alone, so the tap zone made in build() fits later pictures too.
  const float w = std::max(h * 1.3536f, W());
  auto img = engine::newImageRect(this, "img/back_" + std::to_string(n) + ".png", w, h);
  // A new picture is inserted on top of the battle and would cover it if it stayed there.
  img->toBack();
  img->x = W() / 2;
  img->y = h / 2;
  img->name = "background";
  bg = img;
}

// Hidden until asked for, so built after the start, while the loading screen still
// covers the scene: in the places a build with the rest would have given them.
void GScene::buildHiddenScreens() {
  auto* hud = ui.get();
  if (!hud) return;
  // The entries are checked because showScreen() can already have made a panel under the same
  // name; a second one would take over its entry while the first stayed on the display.
  if (!screens.count("colCard"))
    if (auto card = screenRegistry().bigCard(this)) {
      card->isVisible = false;
      // One place after the display's own index, so open panels inside that layer stay below the
      // card.
      insert(childIndex(hud) + 1, card);  // just above the heads-up display
      screens["colCard"] = card;
    }
  if (!screens.count("talents"))
    if (auto talents = screenRegistry().panel("talents", hud, W() / 2, 0.55f * H())) {
      talents->isVisible = false;
      if (auto* gold = sd.uiResGold.get()) hud->insert(hud->childIndex(gold), talents);  // under the counters
      screens["talents"] = talents;
    }
}

// --- show phase

void GScene::start() {
  if (auto* f = sd.uiZoneIndicator.get()) f->update(mngLevel.currentLevel);
  if (auto* d = sd.uiLevelProgress.get()) d->update(mngLevel.progress);
  showScreen("upgrade");
  updateRes();
  isActive = true;
  attachHandlers();
  // A zone left ready for its boss offers it again, as the kill that made it ready did.
  if (mngLevel.readyForBoss()) offerBoss();
  const auto& st = playerStats.statistic;
  if (st.totalLogins > 1) {
    if (auto* d = dailyRewardsButton.get()) d->isVisible = true;
    if (auto* a = achievementButton.get()) a->isVisible = true;
    showOfflineRewards();
  }
  auto self = engine::handleOf(this);
  // The first backup is written in a frame of its own, the hidden screens built in the next.
  if (st.totalLogins < 2)
    engine::delayedCall(17, [self] {
      if (self.get()) mngPlayerData.saveToFileBehind();
    });
  engine::delayedCall(34, [self] {
    if (auto* s = self.get()) s->buildHiddenScreens();
  });

  uiLoadingScreen::updateProgress(1.0, 100, [self] {
    engine::delayedCall(500, [self] {
      if (auto* s = self.get()) s->finishLoading();
    });
  });
}

void GScene::finishLoading() {
  uiLoadingScreen::destroy();
  uiAchievementPopup::resumeQueue();
  screenRegistry().tutorialStep(1);
  deltaTime.getTime();
  if (frameAttached_) return;
  auto self = engine::handleOf(this);
  // A scene freed without being left drops its listener on the next frame; nothing
  // calls the engine from a destructor.
  auto id = std::make_shared<engine::Events::Id>(0);
  frameId_ = *id = engine::events().addFrameListener([self, id](const engine::FrameEvent&) {
    if (auto* s = self.get()) s->onFrame();
    else engine::events().remove(*id);
  });
  frameAttached_ = true;
}

void GScene::attachHandlers() {
  auto self = engine::handleOf(this);
  if (auto* row = sd.uiMainButtons.get()) {
    for (const char* id : uiMainButtons::kIds) {
      auto* btn = row->button(id);
      if (!btn) continue;
      std::string name = id;
      btn->addTouchListener(
          engine::tapListener(this, [name](GScene& s) { s.showScreen(name, std::nullopt, false); }));
    }
  }
  if (auto* zone = sd.tapZone.get())
    zone->addTouchListener([self](engine::TouchEvent& e) {
      auto* s = self.get();
      return s ? s->onTap(e) : true;
    });
  if (auto* boss = bossButton.get())
    boss->addTouchListener(engine::tapListener(this, [](GScene& s) { s.startBossFight(); }));
  if (auto* gift = sd.uiVideoAdsBtn.get())
    gift->addTouchListener(engine::tapListener(this, [](GScene& s) {
      if (engine::platform().simulator) {
        mngAds::rewardType = "bonus";
        mngAds::allowRewards = true;
        return;
      }
      if (auto* btn = s.sd.uiVideoAdsBtn.get()) btn->hide();
      mngAds::rewardType = "bonus";
      // With the advert gone meanwhile the show does nothing: start the offer delay
      // again as after a watched one, or the button would never come back.
      if (!mngAds::isLoaded()) s.timers.videoAds = GB_ADS_BONUS_TIME;
      mngAds::showRewardedVideo();
    }));
  if (auto* daily = dailyRewardsButton.get())
    daily->addTouchListener(engine::tapListener(this, [](GScene& s) {
      if (auto w = screenRegistry().overlay("dailyRewards", &s)) s.screens["dailyRewards"] = w;
    }));
  if (auto* ach = achievementButton.get())
    ach->addTouchListener(engine::tapListener(this, [](GScene& s) {
      if (auto w = screenRegistry().overlay("achievements", &s)) s.screens["achievements"] = w;
    }));
  auto sysId = std::make_shared<engine::Events::Id>(0);
  systemId_ = *sysId = engine::events().addSystemListener([self, sysId](const engine::SystemEvent& e) {
    if (auto* s = self.get()) s->onSystemEvent(e);
    else engine::events().remove(*sysId);
  });
  systemAttached_ = true;
  levelUpListener_ = modelEvents::classLevelUp.connect([this] { showClassLevelUp(); });
}

void GScene::detachListeners() {
  if (frameAttached_) engine::events().remove(frameId_);
  if (systemAttached_) engine::events().remove(systemId_);
  frameAttached_ = systemAttached_ = false;
  levelUpListener_.disconnect();
}

void GScene::leaveScene() {
  isActive = false;
  levelUpListener_.disconnect();
  achievementListener_.disconnect();
  // What waited for a fight is dropped; an absence among it is offered by the next visit.
  restoreHeldAbsence();
  ownWindows_.clear();
  uiAchievementPopup::sceneLeft();
  objMonster::clearCache();
  engine::transitions().cancelAll();
  engine::timers().cancelAll();
}
