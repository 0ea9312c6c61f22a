#include "scene/preLoad.h"

#include "engine/core/bitmapText.h"
#include "engine/core/contentArea.h"
#include "engine/core/touch.h"
#include "engine/core/display.h"
#include "engine/core/events.h"
#include "engine/core/timers.h"
#include "engine/core/transitions.h"
#include "engine/core/videoObject.h"
#include "scene/introPrompt.h"
#include "src/model/mngAchievements.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/mngSkillTree.h"
#include "src/model/playerStats.h"
#include "src/model/rangeRules.h"
#include "src/ui/mngAds.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/sfx.h"
#include "src/ui/uiLoadingScreen.h"

namespace {
constexpr int kEffectsPerFrame = 4;
}  // namespace

int PreLoadScene::skipDelayMs() { return engine::platform().simulator ? 2000 : 12000; }

void PreLoadScene::create(engine::SceneEvent&) {
  mngAds::create();
  // The save files may have been replaced since the last start.
  mngAchievements.init();
  mngSkillTree.init();
  mngPlayerSpec.init();
  playerStats.init();
  mngLevel.init();
  mngQuests.init();

  const auto vis = engine::contentArea().visible();
  const float cx = (vis.xMin + vis.xMax) / 2, cy = (vis.yMin + vis.yMax) / 2;
  auto zone = engine::newRect(view(), cx, cy + vis.height() / 4, vis.width(), vis.height() / 2);
  zone->setFillColor(0, 0, 0);
  zone->alpha = 0.01f;
  zone->name = "skipZone";
  skipZone_ = zone;

  // The effects load a few a frame while the intro or the loading screen shows, so no
  // frame of the start holds them all.
  engine::timers().start(
      1,
      [](engine::TimerEvent& e) {
        if (sfx::loadEffects(kEffectsPerFrame)) engine::timers().cancel(e.source);
      },
      -1, "", view()->shared_from_this());

  if (playerStats.statistic.totalLogins >= 1) {
    engine::timers().start(16, [this](engine::TimerEvent&) { runStartSequence(); }, 1, "", view()->shared_from_this());
    return;
  }
  sfx::loadMusic("m_intro");
  sfx::playMusic();
  if (engine::platform().simulator) {
    auto t = engine::BitmapText::create(view(), {.text = "video here", .x = cx, .y = cy});
    t->name = "videoHere";
    video_ = t;
  } else {
    float w = vis.width(), h = 1.5f * w;
    if (aspectRation < 1.5) {
      w = 0.666f * vis.height();
      h = 1.5f * vis.height();
    }
    auto v = engine::VideoObject::create(view(), cx, cy, w, h);
    v->name = "introVideo";
    if (v->load("video/intro.mp4")) v->play();
    video_ = v;
    prompt_ = introPrompt::create(view(), {cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2}, vis.width(), v);
  }
  engine::timers().start(
      skipDelayMs(),
      [this](engine::TimerEvent&) {
        auto* z = skipZone_.get();
        if (!z) return;
        z->alpha = 0.1f;
        z->addTouchListener([this](engine::TouchEvent& e) {
          if (e.phase != engine::TouchPhase::Ended || started_) return true;
          if (auto* v = video_.get()) v->removeSelf();
          if (auto* p = prompt_.get()) p->removeSelf();
          runStartSequence();
          if (auto* sz = skipZone_.get()) sz->removeSelf();
          return true;
        });
      },
      1, "", view()->shared_from_this());
}

void PreLoadScene::runStartSequence() {
  // Without this guard a second call would count the login twice and start the loading bar again.
  if (started_) return;
  started_ = true;
  playerStats.statistic.totalLogins = rangeRules::plusOne(playerStats.statistic.totalLogins);
  sfx::stopMusic();
  uiLoadingScreen::init();
  uiLoadingScreen::updateProgress(0.1, 944, [] { engine::composer().gotoScene("scene.game"); });
}
