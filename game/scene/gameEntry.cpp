#include "scene/gameEntry.h"

#include <memory>

#include "engine/core/contentArea.h"
#include "engine/core/events.h"
#include "engine/core/nativeAlert.h"
#include "engine/core/scenes.h"
#include "engine/core/videoSource.h"
#include "engine/services/clock.h"
#include "engine/services/device.h"
#include "engine/services/fileJobs.h"
#include "engine/store/kvStore.h"
#include "libs/lang.h"
#include "libs/quenlith.h"
#include "scene/gameScene.h"
#include "scene/preLoad.h"
#include "scene/rebirth.h"
#include "src/model/gameGlobals.h"
#include "src/model/mngPlayerData.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/saveProblems.h"
#include "src/ui/imagePreload.h"
#include "src/ui/screenMetrics.h"
#include "src/windows/uiWindowExportImport.h"

void registerScenes() {
  auto& c = engine::composer();
  c.registerScene("scene.preLoad", [] { return std::make_unique<PreLoadScene>(); });
  c.registerScene("scene.game", [] { return std::make_unique<GameScene>(); });
  c.registerScene("scene.rebirth", [] { return std::make_unique<RebirthScene>(); });
}

void installStoreTicker() {
  engine::events().addFrameListener([](const engine::FrameEvent&) {
    engine::store().update();
    engine::fileJobs().poll();
  });
  // Saves and backups still on their way to the disk land before the process may end, in every scene.
  engine::events().addSystemListener([](const engine::SystemEvent& e) {
    if (e.type != "applicationExit" && e.type != "applicationSuspend") return;
    engine::store().flush();
    engine::fileJobs().settle();
  });
}

void startGame(const EntryOptions& options) {
  engine::device().setKeepAwake(true);
  if (options.seed) seedRandom(*options.seed);
  else seedRandom(uint64_t(engine::clock().wallSeconds()) * 1000003u + uint64_t(engine::clock().millis()));

  lang.load();
  lang.setLanguage(engine::platform().simulator ? "en" : langCodeForLocale(engine::device().language()));

  const auto& area = engine::contentArea();
  const auto vis = area.visible();
  initScreenMetrics({.contentWidth = area.width, .contentHeight = area.height, .fullVisibleWidth = vis.width(),
                     .topInset = area.safe.top, .leftInset = area.safe.left, .bottomInset = area.safe.bottom,
                     .rightInset = area.safe.right});
  loadGameGlobals();
  mngPlayerData.showAlert = [](const std::string& title, const std::string& message, const std::string& button) {
    engine::NativeAlert::show(title, message, {button}, [](int) {});
  };
  saveProblems::setAlert(mngPlayerData.showAlert);
  persist::load();
  engine::store().setWriteBehind(true);  // the files follow their journal off the frame

  registerScenes();
  engine::composer().recycleOnSceneChange = true;
  installStoreTicker();
  engine::events().addKeyListener([](const engine::KeyEvent& e) { return e.keyName == "back" && e.phase == "up"; });

  imagePreload::forStart();  // decoded while the first scene comes
  uiWindowExportImport::prepareText();
  if (playerStats.statistic.totalLogins < 1 && !engine::platform().simulator)
    engine::prefetchVideo("video/intro.mp4");  // the intro plays on the first run only
  engine::delayedCall(96, [] {
    const int wait = engine::platform().iOS ? 333 : 128;
    engine::delayedCall(wait, [] { engine::composer().gotoScene("scene.preLoad", {.effect = "zoomInOut"}); });
  });
}

void putSavesOnRealClock(const storedTimes::Values& atStart) {
  // A game clock at 5500 against a system clock at 5000 gives a lead of 500, and the stored times
  // move back by 500. With no lead there is nothing to correct and nothing is written.
  const int64_t lead = engine::clock().wallSeconds() - engine::systemWallSeconds();
  if (lead <= 0) return;
  storedTimes::moveBack(atStart, lead);
  engine::store().flush();
}
