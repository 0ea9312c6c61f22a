// The whole heads-up display over a battle background: a new game, a game in full
// swing with its boss offered, a boss fight, and a game in Russian; written to
// test-output/shots/hud.png to be looked at.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/bitmapText.h"
#include "engine/core/contentArea.h"
#include "game/hudFakeScene.h"
#include "game/hudFixture.h"
#include "game/pngSheet.h"
#include "src/model/gameGlobals.h"
#include "src/ui/uiBossAutoButton.h"
#include "src/ui/uiBossButton.h"
#include "src/ui/uiBuffsIndicator.h"
#include "src/ui/uiButtonQuest.h"
#include "src/ui/uiClassPowerBar.h"
#include "src/ui/uiLevelProgress.h"
#include "src/ui/uiMainButtons.h"
#include "src/ui/uiMonsterHpBar.h"
#include "src/ui/uiNotificationInGame.h"
#include "src/ui/uiResPanel.h"
#include "src/ui/uiVideoAdsButton.h"
#include "src/ui/uiZoneIndicator.h"
#include "testOutput.h"

namespace {

// Handles to the pieces a picture adjusts after the build. buildBattle fills every member before
// it returns, so the test uses them without null checks.
struct Hud {
  std::shared_ptr<uiLevelProgress> strip;
  std::shared_ptr<uiMonsterHpBar> hp;
  std::shared_ptr<uiZoneIndicator> flag;
  std::shared_ptr<uiBuffsIndicator> buffs;
  std::shared_ptr<uiVideoAdsButton> gift;
  std::shared_ptr<uiBossButton> boss;
  std::shared_ptr<uiBossAutoButton> autoBoss;
  std::shared_ptr<uiButtonQuest> quest;
  std::shared_ptr<uiResPanel> gold, gems;
  std::shared_ptr<uiMainButtons> bar;
  std::shared_ptr<engine::BitmapText> bossTimer;
};

// Laid out the way the game scene lays out its battle and interface.
Hud buildBattle(FakeScene& scene, const char* back, const char* monster) {
  // Sizes and places are mostly fractions of the content area; the worked numbers below take it as
  // 414 by 896. The order of creation matters too, since later siblings are drawn over earlier
  // ones.
  const float W = engine::contentArea().width, H = engine::contentArea().height;
  auto* root = scene.root.get();
  // The background picture covers only the top 55% of the height, so this dark rectangle fills
  // what remains below it.
  auto backdrop = engine::newRect(root, W / 2, H / 2, W, H);
  backdrop->setFillColor(0.11f, 0.09f, 0.13f);
  const float bgH = 0.55f * H;
  // The width follows from the height, 492.8 * 1.3536 = 667, and overhangs the sides here; max()
  // keeps a wide, low area covered from edge to edge.
  auto bg = engine::newImageRect(root, back, std::max(bgH * 1.3536f, W), bgH);
  bg->x = W / 2;
  bg->y = bgH / 2;
  const float side = 0.59f * bgH;
  auto mon = engine::newImageRect(root, monster, side, side);
  mon->x = W / 2;
  // Puts the picture's lower edge a quarter of its side below 0.45 * H: with side 290.8 the centre
  // is at 330.5 and the lower edge at about 476.
  mon->y = 0.45f * H - side / 2 + 0.25f * side;
  Hud hud;
  hud.hp = uiMonsterHpBar::create({.parent = root, .x = W / 2, .y = 0.45f * H - bgH / 2, .max = 100});
  // The interface group was made in FakeScene's constructor, before the backdrop, monster and
  // hit-point bar joined the same root; without this they would be drawn over it.
  scene.ui()->toFront();

  auto* ui = scene.ui();
  const float topBarH = 0.07f * H;
  auto top = engine::newImageRect(ui, "img/ui_top_bar.png", W, topBarH);
  top->x = W / 2;
  top->y = topBarH / 2;
  hud.strip = uiLevelProgress::create({.parent = ui, .x = W / 2, .y = 1.05f * H / 2, .scale = 1.25f});
  hud.flag = uiZoneIndicator::create({.parent = ui, .x = 0, .y = topBarH + 4});
  const float flagW = 0.2f * W, flagH = 0.314f * flagW;
  // Hangs below the flag: flagW is 82.8 and flagH 26, so the icons start at 62.7 + 4 + 31.2 =
  // 97.9.
  hud.buffs = uiBuffsIndicator::create({.parent = ui, .x = 2, .y = topBarH + 4 + 1.2f * flagH, .iconSize = 0.3f * flagW});
  hud.gift = uiVideoAdsButton::create({.parent = ui, .x = -0.25f * W, .y = 0.3f * H});
  hud.gift->isVisible = false;
  const float bossH = 0.08f * H;
  hud.boss = uiBossButton::create({.parent = ui, .x = W / 2, .y = 1.02f * H / 2, .w = 3.1f * bossH, .h = bossH});
  const float autoSide = 0.6f * bossH;
  hud.autoBoss = uiBossAutoButton::create(
      {.parent = ui, .x = autoSide / 2 + 6, .y = 1.042f * H / 2, .w = autoSide, .h = autoSide});
  const float qh = 0.055f * H;
  // 0.4 * qh is half the button's height once the 0.8 scale on the next line applies, so the
  // offsets 10 and 12 are margins measured from the drawn size.
  hud.quest = uiButtonQuest::create({.parent = ui, .x = W - 0.4f * qh - 10, .y = topBarH + 0.4f * qh + 12, .h = qh});
  hud.quest->xScale = hud.quest->yScale = 0.8f;
  hud.bossTimer = engine::BitmapText::create(
      ui, {.text = "00:00", .font = "gameFontShadow.fnt", .fontSize = 18, .x = W / 2, .y = hud.hp->y - 24});
  hud.bossTimer->isVisible = false;
  // topBarH - 0.035 * H is half of the bar's 0.07 * H, which centres both currency panels on the
  // top bar.
  hud.gold = uiResPanel::create(
      {.parent = ui, .x = W / 2 - 0.22f * W, .y = topBarH - 0.035f * H, .res = "gold", .h = 0.034f * H, .hidePlus = true});
  hud.gems = uiResPanel::create({.parent = ui, .x = W / 2 + 0.24f * W, .y = topBarH - 0.035f * H, .res = "gems", .h = 0.034f * H});
  hud.bar = uiMainButtons::create({.parent = ui, .x = W / 2, .y = H});
  return hud;
}

}  // namespace

// Each block builds a scene, sets its state, lets the clock run and keeps one rendered frame.
// Globals such as resources, buffs and options carry over from block to block; the fixture resets
// them only around the whole test.
TEST_F(HudTest, ScreenshotOfNewAndMidGame) {
  std::vector<engine::Frame> frames;
  {
    // A new game: zone 1, nothing won yet, no quest button before the first rebirth.
    FakeScene scene(h.stage());
    Hud hud = buildBattle(scene, "img/back_1.png", "img/monster_0.png");
    hud.quest->isVisible = false;
    hud.autoBoss->isVisible = false;
    hud.hp->setProgres(94, 94);
    hud.gold->update();
    hud.gems->update();
    hud.bar->moveGlow("upgrade");
    h.advance(400);
    frames.push_back(h.render());
    // The stage is shared by all the blocks, so this scene goes before the next is built; its
    // frame is already stored.
    scene.root->removeSelf();
  }
  const float W = engine::contentArea().width;
  // Both bars go behind the rest of the interface group, the second one also behind the first. The
  // literal 896 stands in for H, which is local to buildBattle.
  auto classBars = [W](FakeScene& scene) {
    const float topBarH = 0.07f * 896;
    auto wizard = uiProgressBarWizard::create({.parent = scene.ui(), .x = W / 2, .y = 1.4f * topBarH, .max = 100});
    wizard->setProgres(64);
    wizard->toBack();
    auto crusher = uiProgressBarCrusher::create({.parent = scene.ui(), .x = W / 2, .y = 1.75f * topBarH, .max = 100});
    crusher->setProgres(35);
    crusher->toBack();
  };
  {
    // Deep into a run, the zone's boss offered: three potions, a level-up notice,
    // the class bars, the gift, alerts on the bar.
    FakeScene scene(h.stage());
    resources.set("gold", 1234567);
    resources.set("gems", 345);
    playerStats.buffs = {.dmg = 0, .gold = 1, .exp = 0};
    Hud hud = buildBattle(scene, "img/back_3.png", "img/monster_7.png");
    // Only the gold potion was running when the indicator was built; the other two start
    // afterwards, so the picture depends on update() showing them.
    playerStats.buffs.dmg = 1;
    playerStats.buffs.exp = 1;
    hud.buffs->update();
    hud.flag->update(37);
    hud.strip->update(10);
    // The strip (y = 470) and the boss button (y = 457) share nearly the same spot, so the strip
    // is hidden where the button is offered.
    hud.strip->isVisible = false;
    hud.hp->setProgres(0, 1e7);
    hud.hp->isVisible = false;
    hud.gold->update();
    hud.gems->update();
    hud.boss->isVisible = true;
    hud.autoBoss->update();
    hud.gift->show();
    hud.bar->addAlert("shop");
    hud.bar->addAlert("talents");
    hud.bar->moveGlow("collection");
    classBars(scene);
    // The height is the middle of the screen less 0.32 of its height: 448 - 286.7 = 161.3.
    uiNotificationInGame::create({.parent = scene.ui(),
                                  .x = W / 2,
                                  .y = 448 - 0.32f * 896,
                                  .title = "Level Up!",
                                  .title_color = {1, 0.84, 0.11},
                                  .reward_icon = "skill_point",
                                  .reward_number = "+1"});
    h.advance(700);
    frames.push_back(h.render());
    scene.root->removeSelf();
  }
  {
    // The boss fight on: the timer over the hit-point bar, the switch on.
    FakeScene scene(h.stage());
    Hud hud = buildBattle(scene, "img/back_2.png", "img/boss_2.png");
    hud.flag->update(37);
    hud.strip->isVisible = false;
    hud.hp->setProgres(2.6e6, 1e7);
    hud.gold->update();
    hud.gems->update();
    hud.bossTimer->setText("00:21");
    hud.bossTimer->isVisible = true;
    GAME_OPTIONS.auto_boss_fight = true;
    // The option changed after the switch was built, so the switch has to be refreshed to show it.
    hud.autoBoss->update();
    hud.bar->moveGlow("shop");
    classBars(scene);
    h.advance(400);
    frames.push_back(h.render());
  }
  {
    // The same in Russian: the longest captions and the Cyrillic letters.
    lang.setLanguage("ru");
    // Built after the language change, so that captions made at creation are already Russian.
    FakeScene scene(h.stage());
    Hud hud = buildBattle(scene, "img/back_4.png", "img/monster_12.png");
    hud.flag->update(12);
    hud.strip->update(4);
    hud.hp->setProgres(80, 100);
    hud.gold->update();
    hud.gems->update();
    hud.gift->show();
    hud.bar->moveGlow("talents");
    h.advance(400);
    // Swapped after the clock has run: the frame is taken with no further time passing.
    hud.boss->isVisible = true;
    hud.strip->isVisible = false;
    frames.push_back(h.render());
  }
  ASSERT_EQ(frames.size(), 4u);
  for (const auto& f : frames) {
    // The bar's colour runs to the bottom edge and the top bar is drawn.
    const auto bottom = f.at(f.width / 2, f.height - 2);
    // Accepts blue from 0.23 to 0.47. The bare backdrop has 0.13, so a main bar that stops short
    // of the bottom edge fails here.
    EXPECT_NEAR(bottom.b, 0.35, 0.12);
  }
  EXPECT_TRUE(pngSheet::write(testOutput::shot("hud.png"), frames));
}
