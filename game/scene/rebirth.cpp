#include "scene/rebirth.h"

#include "engine/core/bitmapText.h"
#include "engine/core/contentArea.h"
#include "engine/core/display.h"
#include "engine/core/transitions.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "src/model/mngLevel.h"
#include "src/model/mngPlayerSpec.h"
#include "src/model/mngQuests.h"
#include "src/model/persist.h"
#include "src/model/playerStats.h"
#include "src/model/resources.h"
#include "src/ui/imagePreload.h"
#include "src/ui/screenMetrics.h"
#include "src/ui/uiLoadingScreen.h"

void rebirthRun() {
  // Tested before playerStats is reset, so it reads the count the old run held.
  if (playerStats.statistic.rebirths == 0) mngQuests.resetAntiCheat();
  playerStats.rebirthReset();
  mngLevel.rebirthReset();
  resources.set("gold", 0);
  mngPlayerSpec.currentSpec = SPEC_NONE;
  // Saved last, so that the file never holds a half-reset run.
  saveGame();
}

void RebirthScene::create(engine::SceneEvent&) {
  const float W = engine::contentArea().width, H = engine::contentArea().height;
  // Sized from the height: 1000 gives 690 by 1000. Below a ratio of 1.5 the width decides, and 800
  // gives 800 by 1144.
  float bw = 0.69f * H, bh = H;
  if (aspectRation < 1.5) {
    bw = W;
    bh = 1.43f * W;
  }
  auto bg = engine::newImageRect(view(), "img/ui_ribirth_sscreen_bg.png", bw, bh);
  bg->x = W / 2;
  bg->y = H / 2;
  bg->name = "rebirthBg";
  const float e1h = 0.35f * H, e2h = 0.35f * H;
  auto e1 = engine::newImageRect(view(), "img/ui_cin_explosion_1.png", 2.88f * e1h, e1h);
  e1->anchorY = 1;
  e1->x = W / 2;
  e1->y = H;
  auto e2 = engine::newImageRect(view(), "img/ui_cin_explosion_2.png", 3.41f * e2h, e2h);
  e2->anchorY = 1;
  e2->x = W / 2;
  e2->y = 1.1f * H;
  auto text = engine::BitmapText::create(view(), {.text = lang.getString("creating_new_world"),
                                                  .font = std::string(FONT[2]), .fontSize = 0.044f * bh,
                                                  .x = W / 2, .y = H / 2, .align = engine::TextAlign::Center,
                                                  // wraps instead of running off a narrow screen
                                                  .width = 0.9f * W});
  text->name = "rebirthText";
  engine::transitions().to(e1, {.xScale = 1.2f, .yScale = 1.2f, .time = 2400});
  engine::transitions().to(e2, {.y = 1.15f * H, .xScale = 1.05f, .yScale = 1.05f, .time = 2400});

  rebirthRun();

  engine::delayedCall(1200, [] {
    uiLoadingScreen::init();
    uiLoadingScreen::updateProgress(0.1, 400, [] {
      // The bar starts 1200 ms into movements of 2400 ms, so some may still be running when the
      // scene is left.
      engine::transitions().cancelAll();
      engine::composer().gotoScene("scene.game");
    });
  });
}

void RebirthScene::hide(engine::SceneEvent& e) {
  if (e.phase == "did") imagePreload::afterRebirth();  // out of sight until the next rebirth window
}
