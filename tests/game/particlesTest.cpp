/*
 * Loads particle effects by name through newEmitter and checks that known ones are placed, scaled
 * and emitting, while an unknown one yields a silent but usable emitter.
 */
#include "battleFixture.h"
#include "engine/core/images.h"
#include "src/battle/particles.h"

namespace {

class EmitterTest : public BattleTest {};

TEST_F(EmitterTest, EveryEffectInUseLoadsItsFileAndTexture) {
  for (const char* name : {"weapon_trial", "quest_reward_stars", "upgrade_arrow"}) {
    auto e = newEmitter({.parent = objHolder.get(), .name = name, .x = 30, .y = 40, .size = 0.5f});
    EXPECT_EQ(e->parent(), objHolder.get());
    EXPECT_FLOAT_EQ(e->x, 30);
    EXPECT_FLOAT_EQ(e->y, 40);
    EXPECT_FLOAT_EQ(e->xScale, 0.5f);
    EXPECT_FLOAT_EQ(e->yScale, 0.5f);
    EXPECT_EQ(e->params.textureFileName.rfind("img/", 0), 0u) << name;
    EXPECT_TRUE(engine::imageSize(e->params.textureFileName).has_value()) << e->params.textureFileName;
    EXPECT_GT(e->params.maxParticles, 0) << name;
    e->start();
    // The emitter is stepped directly rather than through the scene's clock, so the count depends
    // on this one 200 ms step.
    e->update(200);
    EXPECT_GT(e->particleCount(), 0) << name << " emits";
  }
  EXPECT_TRUE(console.empty());
}

TEST_F(EmitterTest, MissingFileGivesAnEmitterThatNeverEmits) {
  auto e = newEmitter({.parent = objHolder.get(), .name = "no_such_effect"});
  ASSERT_NE(e, nullptr);
  ASSERT_FALSE(console.empty());
  EXPECT_EQ(console[0].rfind("Decode failed at", 0), 0u) << console[0];
  e->start();
  e->update(1000);
  EXPECT_EQ(e->particleCount(), 0);
  // Callers need no special case for a failed load: pause and stop must also work on an emitter
  // without an effect.
  e->pause();
  e->stop();
}

}  // namespace
