#include <algorithm>
#include <array>
#include <functional>

#include "battleFixture.h"
#include "engine/core/contentArea.h"
#include "libs/lang.h"
#include "libs/look.h"
#include "src/battle/objFloatingText.h"
#include "src/battle/objLoot.h"
#include "src/battle/objMonster.h"
#include "src/battle/objWeapon.h"
#include "src/battle/objWeaponSlot.h"
#include "src/ui/upperText.h"
#include "testOutput.h"

namespace {

class BattleShotTest : public BattleTest {
 protected:
  // The monster cache is static and would outlive the engine, so it is cleared before the base
  // class shuts the engine down.
  void TearDown() override {
    objMonster::clearCache();
    BattleTest::TearDown();
  }
};

// The battle objects laid out as the scene places them, caught mid-fight.
TEST_F(BattleShotTest, BattleInProgress) {
  const float cw = engine::contentArea().width, ch = engine::contentArea().height;
  playerStats.statistic.tutorial_step = 6;
  mngLevel.changeLevel(14);
  playerStats.currentWeapon = "sword_09";

  // The image keeps its proportions but never gets narrower than the screen. At 414 by 896, bgH is
  // 492.8 and the width 667, so the sides are cut off.
  const float bgH = 0.55f * ch, bgW = std::max(cw, 1.3536f * bgH);
  auto bg = engine::newImageRect(host.get(), "img/back_1.png", bgW, bgH);
  bg->x = cw / 2;
  bg->y = bgH / 2;
  bg->toBack();
  tapZone->isVisible = false;
  auto backdrop = engine::newRect(host.get(), cw / 2, ch / 2, cw, ch);  // the scene's backdrop under everything
  backdrop->setFillColor(float(MY_COLORS.ui_bg.r), float(MY_COLORS.ui_bg.g), float(MY_COLORS.ui_bg.b));
  // Sent back after the image, so it ends up beneath it; the other way round it would cover the
  // image.
  backdrop->toBack();

  const float boxSide = 0.59f * bgH;
  auto monster = objMonster::create({.parent = host.get(), .x = cw / 2, .y = 0.45f * ch, .w = boxSide, .h = boxSide});
  // Inserting a child again moves it to the top. From back to front the order becomes monster,
  // loot layer, weapon, interface.
  host->insert(objHolder);
  auto weapon = objWeapon::create({.parent = host.get(), .x = cw / 2, .y = ch / 2});
  host->insert(ui);
  advance(450);

  const char* slotWeapons[] = {"axe_01", "scythe_12", "sword_eye_01", "staff_16", "polearm_11"};
  std::vector<std::shared_ptr<objWeaponSlot>> slots;
  for (int i = 1; i <= 5; ++i) {
    auto s = objWeaponSlot::create({.parent = objHolder.get(), .x = cw / 2, .y = ch / 2, .scale = 0.28f});
    s->spawn(i, slotWeapons[i - 1]);
    slots.push_back(s);
  }

  // Texts start a quarter of the monster's height above its position, while loot starts at the
  // position itself.
  const float footX = monster->x, labelY = monster->y - monster->height() / 4;
  const Color white{1, 1, 1}, gold{1, 0.8, 0.2};
  auto text = [&](const std::string& t, Color c, float size, int time, std::array<double, 2> drift, double spread) {
    objFloatingText::create({.parent = objHolder.get(), .text = t, .color = c, .font = std::string(FONT[2]),
                             .size = size, .x = footX, .y = labelY, .time = time, .float_ = drift,
                             .randomH = spread});
  };
  auto piles = [&](int n, const char* type) {
    for (int i = 0; i < n; ++i)
      objLoot::create({.parent = objHolder.get(), .type = type, .amount = 2, .x = footX, .y = monster->y});
  };

  // What happened before the moment of the picture, in ms before it.
  struct Step {
    int before;
    std::function<void()> act;
  };
  // Must stay sorted from the earliest to the latest, because the loop advances by the difference
  // between neighbours and an entry out of order would ask for negative time.
  std::vector<Step> steps = {
      {3000, [&] { piles(8, "gold"); }},  // landed, some already on their way to the counter
      {2990, [&] { piles(1, "gems"); }},
      {520, [&] { slots[2]->attack({130, 230}); }},  // long done: almost invisible
      {480, [&] { slots[3]->attack({150, 120}); }},
      {420, [&] { slots[4]->attack({330, 300}); }},
      {200, [&] { text(convertNumber(1234), white, 44, 250, {80, 200}, 10); }},
      {140, [&] { piles(10, "gold"); }},  // the last kill's burst
      {120, [&] { text(convertNumber(987), white, 44, 250, {80, 200}, 10); }},
      {95, [&] { text(upperText(lang.getString("critical_hit") + "! "), gold, 24, 300, {20, 40}, 2); }},
      {95, [&] { text(convertNumber(15300), gold, 50, 300, {80, 200}, 10); }},
      {75, [&] { slots[0]->attack({300, 170}); }},
      {60, [&] { monster->hit({.dmg = 10}); }},
      {50, [&] { slots[1]->attack({110, 150}); }},
      {45, [&] { weapon->attack({320, 390}); }},
  };
  // Equals the first step's time, so that step runs at once; the second follows 3000 - 2990 = 10
  // ms later.
  int clock = 3000;
  for (auto& step : steps) {
    advance(clock - step.before);
    clock = step.before;
    step.act();
  }
  // Plays the 45 ms left between the last step and the picture.
  advance(clock);

  // The monster was hit 60 ms and the weapon swung 45 ms before this point. Changing those times
  // can let the shake or the particles end before the picture.
  EXPECT_TRUE(monster->img->xScale > 1.0f) << "caught mid-shake";
  EXPECT_TRUE(weapon->img->isVisible);
  EXPECT_GT(weapon->emitter->particleCount(), 0);
  EXPECT_TRUE(headless->screenshot(testOutput::shot("battle_objects.png")));
}

}  // namespace
