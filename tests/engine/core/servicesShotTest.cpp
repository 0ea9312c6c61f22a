// One headless frame with the display services side by side: bitmap texts in the three
// languages, a running weapon-trail emitter and a scrolled list. Written to
// test-output/shots/services_shot.png for looking at.
#include <random>

#include "engine/core/bitmapText.h"
#include "engine/core/particleEmitter.h"
#include "engine/core/scrollView.h"
#include "engine/headless/headless.h"
#include "engine/services/files.h"
#include "engineFixture.h"
#include "testOutput.h"

using namespace engine;

class ServicesShotTest : public EngineTest {};

TEST_F(ServicesShotTest, TextsParticlesAndAScrolledList) {
  Headless h({.width = 414, .height = 896, .resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
  // A fixed seed makes the particle values repeat from run to run, so the particle and pixel
  // counts checked further down do not depend on chance. The random source holds gen by reference
  // and is valid only while this local exists.
  std::mt19937 gen(11);
  setParticleRandom([&gen] { return std::uniform_real_distribution<double>(0, 1)(gen); });
  Group* s = h.stage();
  auto bg = newRect(s, 207, 448, 414, 896);
  bg->setFillGradient({0.10f, 0.12f, 0.20f, 1}, {0.03f, 0.03f, 0.06f, 1});

  // Every colour here has red plus green above 1.2 (the blue one has 0.55 + 0.85 = 1.40), because
  // lit below counts only such pixels. A darker text colour would fail its count even when the
  // text is drawn.
  struct Line {
    std::string text, font;
    float size, y;
    Color colour;
  } lines[] = {
      {"Tap the monster!", "gameFontShadow.fnt", 36, 60, {1, 1, 1, 1}},
      {"Сразить босса", "gameFontShadow.fnt", 34, 110, {1, 0.82f, 0.25f, 1}},
      {"Здолати боса — ґ ї є", "gameFontSimple.fnt", 30, 160, {0.55f, 0.85f, 1, 1}},
      {"Ґанок, їжак, єнот: «№ 5» …", "gameFontSimple.fnt", 22, 200, {0.8f, 1, 0.6f, 1}},
  };
  std::vector<std::shared_ptr<BitmapText>> texts;
  for (auto& l : lines) {
    auto t = BitmapText::create(s, {.text = l.text, .font = l.font, .fontSize = l.size, .x = 207, .y = l.y});
    t->setColor(l.colour.r, l.colour.g, l.colour.b);
    texts.push_back(t);
  }
  auto para = BitmapText::create(s, {.text = "Left-aligned text wraps at word boundaries inside 200 points.",
                                     .fontSize = 18, .x = 20, .y = 240, .align = TextAlign::Left, .width = 200,
                                     .anchorX = 0, .anchorY = 0});
  EXPECT_GE(para->numLines(), 3);

  // The weapon trail as the game makes it: the file from data/VFX, its texture in img/.
  auto effect = [&](const std::string& name) {
    // The lambda uses EXPECT and not ASSERT because it returns a value, and a gtest ASSERT works
    // only in functions returning void. A file that cannot be read goes to the parser as an empty
    // string, and a failed parse falls back to default parameters, so the test still goes on.
    auto text = Files::readText(std::string(TAPSMITH_RES_DIR) + "/data/VFX/" + name + ".json");
    EXPECT_TRUE(text) << name;
    auto params = parseParticleParams(text ? *text : "");
    EXPECT_TRUE(params) << name;
    ParticleParams p = params ? *params : ParticleParams{};
    p.textureFileName = "img/" + p.textureFileName;
    return ParticleEmitter::create(s, p);
  };
  auto trail = effect("weapon_trial");
  trail->x = 320;
  trail->y = 330;
  trail->xScale = trail->yScale = 2;
  BitmapText::create(s, {.text = "weapon_trial", .fontSize = 16, .x = 320, .y = 395});
  auto stars = effect("quest_reward_stars");
  stars->x = 110;
  stars->y = 370;
  stars->params.startParticleSize = 14;  // the game sizes them to their icon
  BitmapText::create(s, {.text = "quest_reward_stars", .fontSize = 16, .x = 110, .y = 395});

  // A list with a see-through dark background, scrolled by a finger.
  auto list = ScrollView::create(s, {.left = 30, .top = 420, .width = 354, .height = 380,
                                     .backgroundColor = Color{0, 0, 0, 0.45f}, .topPadding = 6,
                                     .bottomPadding = 6});
  // Latin and Cyrillic names alternate, so the list draws both scripts from the same font. Twenty
  // rows go through the ten names twice.
  const char* names[] = {"Sword", "Меч", "Axe", "Сокира", "Mace", "Булава", "Bow", "Лук", "Staff", "Посох"};
  for (int i = 0; i < 20; ++i) {
    // Row centres are 62 apart and rows are 54 high, which leaves gaps of 8. The last centre is 30
    // + 62 * 19 = 1208, far beyond the frame height of 380, so there is plenty to scroll.
    float y = 30 + 62 * float(i);
    auto row = newRoundedRect(list.get(), 177, y, 330, 54, 10);
    row->setFillColor(i % 2 ? 0.25f : 0.32f, 0.28f, i % 2 ? 0.42f : 0.36f);
    row->setStrokeColor(0.9f, 0.75f, 0.3f, 0.8f);
    row->strokeWidth = 2;
    auto t = BitmapText::create(list.get(), {.text = "Row " + std::to_string(i + 1) + " — " + names[i % 10],
                                             .font = "gameFontShadow.fnt", .fontSize = 24, .x = 30, .y = y,
                                             .align = TextAlign::Left, .anchorX = 0});
  }
  // The emitters need running time before their live particles are counted.
  h.advance(1200);
  // Both drags start inside the list, which spans y 420 to 800. They move the finger up by 240 and
  // then by 60, which together cover the 200 checked below.
  h.drag(200, 760, 200, 520, 400);
  h.advance(300);
  h.drag(200, 700, 200, 640, 300);  // a slow finish: the list rests where it was left
  h.advance(600);
  EXPECT_LT(list->contentPosition().y, -200);
  EXPECT_GT(trail->particleCount(), 10);
  ASSERT_TRUE(h.screenshot(testOutput::shot("services_shot.png")));

  Frame f = h.render();
  // Counts bright pixels: the comparison binds last, so each pixel adds 0 or 1. The background
  // stays far below the limit, at most 0.10 + 0.12 = 0.22. The list's frame ends at 420 + 380 =
  // 800, so the last check can start at 802 and expect none.
  auto lit = [&](Rect r) {
    int n = 0;
    for (int y = int(r.yMin); y < int(r.yMax); ++y)
      for (int x = int(r.xMin); x < int(r.xMax); ++x) n += f.at(x, y).r + f.at(x, y).g > 1.2f;
    return n;
  };
  for (auto& t : texts) EXPECT_GT(lit(t->contentBounds()), 100) << t->text();
  EXPECT_GT(lit(trail->contentBounds()), 50);
  // Nothing of the list is drawn below its frame.
  EXPECT_EQ(lit({30, 802, 384, 896}), 0);
  // An empty function replaces the lambda that refers to the local gen.
  setParticleRandom({});
}
