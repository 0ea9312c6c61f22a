/*
 * Pins down how particle effect settings are read from JSON. parseParticleParams takes text and
 * either yields settings or fills in a reason, while readParticleParams takes parsed JSON, yields
 * settings even from bad values and records what it had to correct as notes. The tests go from
 * shipped effect files through missing keys and extreme values to input that is no JSON object.
 */
#include "engine/services/particleParams.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/services/files.h"

namespace {

using engine::ParticleParams;
using engine::parseParticleParams;
using engine::readParticleParams;
using Json = nlohmann::json;

// Each file is read twice: parseParticleParams shows that the text is accepted, and
// readParticleParams with notes shows that no value in it needed correcting.
TEST(ParticleParams, ReadsTheShippedEffectFiles) {
  for (const char* name : {"weapon_trial", "quest_reward_stars", "upgrade_arrow"}) {
    SCOPED_TRACE(name);
    const std::string path = std::string(TAPSMITH_SOURCE_DIR) + "/game/data/VFX/" + name + ".json";
    auto text = engine::Files::readText(path);
    ASSERT_TRUE(text);
    std::string why;
    auto p = parseParticleParams(*text, &why);
    ASSERT_TRUE(p) << why;
    std::vector<std::string> notes;
    readParticleParams(Json::parse(*text), &notes);
    // The streamed part is evaluated only on failure, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(p->configName, name);
    EXPECT_FALSE(p->textureFileName.empty());
    EXPECT_GT(p->maxParticles, 0);
    EXPECT_GT(p->particleLifespan, 0);
  }
  auto trail = parseParticleParams(*engine::Files::readText(std::string(TAPSMITH_SOURCE_DIR) +
                                                            "/game/data/VFX/weapon_trial.json"));
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->maxParticles, 60);
  EXPECT_DOUBLE_EQ(trail->particleLifespan, 0.28);
  EXPECT_DOUBLE_EQ(trail->startColor.a, 0.85);
  EXPECT_DOUBLE_EQ(trail->finishColor.g, 0.55);
  EXPECT_DOUBLE_EQ(trail->startParticleSize, 26);
  EXPECT_DOUBLE_EQ(trail->sourcePositionVariancex, 6);
  EXPECT_EQ(trail->blendFuncSource, 770);
  EXPECT_EQ(trail->blendFuncDestination, 1);
  EXPECT_EQ(trail->duration, -1);
  EXPECT_EQ(trail->textureFileName, "vfx_particle_trail.png");
}

TEST(ParticleParams, MissingKeysKeepDefaults) {
  auto p = readParticleParams(Json::parse(R"({"startParticleSize": 30, "emitterType": 1})"));
  // Comparing with a default-constructed object lets these defaults change without touching the
  // test; the two alpha values below are fixed on purpose.
  const ParticleParams d;
  EXPECT_EQ(p.emitterType, ParticleParams::EmitterType::Radial);
  EXPECT_EQ(p.maxParticles, d.maxParticles);
  EXPECT_EQ(p.particleLifespan, d.particleLifespan);
  EXPECT_EQ(p.blendFuncSource, d.blendFuncSource);
  EXPECT_EQ(p.startColor.a, 1);
  EXPECT_EQ(p.finishColor.a, 0);
  EXPECT_EQ(p.startParticleSize, 30);
  EXPECT_EQ(p.finishParticleSize, 30) << "no finish size: the start size holds";
  EXPECT_TRUE(p.textureFileName.empty());
}

// Each row names one double field through a member pointer, so a single loop covers them all.
// Numbers out of range stop at the nearest bound (a lifespan of 1e30 becomes 3600, a speed of
// -1e300 becomes -1e6), while a string or null gives 0. Every row must also leave a note.
TEST(ParticleParams, AbsurdValuesAreHeldInRange) {
  struct Case {
    const char* json;
    double ParticleParams::*field;
    double expected;
  } cases[] = {
      {R"({"particleLifespan": -3})", &ParticleParams::particleLifespan, 0},
      {R"({"particleLifespan": 1e30})", &ParticleParams::particleLifespan, 3600},
      {R"({"speed": -1e300})", &ParticleParams::speed, -1e6},
      {R"({"speedVariance": -5})", &ParticleParams::speedVariance, 0},
      {R"({"startParticleSize": 1e9})", &ParticleParams::startParticleSize, 4096},
      {R"({"sourcePositionVariancex": -2})", &ParticleParams::sourcePositionVariancex, 0},
      {R"({"gravityy": "down"})", &ParticleParams::gravityy, 0},
      {R"({"angle": null})", &ParticleParams::angle, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::string> notes;
    auto p = readParticleParams(Json::parse(c.json), &notes);
    EXPECT_EQ(p.*c.field, c.expected) << c.json;
    EXPECT_FALSE(notes.empty()) << c.json;
  }
  // 1e12 doesn't fit an int, so it has to be limited while still a double. 12.7 loses its
  // fraction, and an array in place of a number gives 50.
  struct IntCase {
    const char* json;
    int expected;
  } counts[] = {{R"({"maxParticles": 1e12})", ParticleParams::kMaxParticlesLimit},
                {R"({"maxParticles": -10})", 0},
                {R"({"maxParticles": 12.7})", 12},
                {R"({"maxParticles": [5]})", 50}};
  for (const auto& c : counts)
    EXPECT_EQ(readParticleParams(Json::parse(c.json)).maxParticles, c.expected) << c.json;

  // Colour channels are held to 0..1, so 7 becomes 1 and -1 becomes 0. The blend factor 12345
  // isn't moved to a nearest bound but gives 770, 771.5 is cut to 771, and emitter type 99 reads
  // as Radial, just as 1 does.
  auto colours = readParticleParams(Json::parse(
      R"({"startColorRed": 7, "startColorAlpha": -1, "finishColorVarianceBlue": 2, "blendFuncSource": 12345, "blendFuncDestination": 771.5, "emitterType": 99})"));
  EXPECT_EQ(colours.startColor.r, 1);
  EXPECT_EQ(colours.startColor.a, 0);
  EXPECT_EQ(colours.finishColorVariance.b, 1);
  EXPECT_EQ(colours.blendFuncSource, 770);
  EXPECT_EQ(colours.blendFuncDestination, 771);
  EXPECT_EQ(colours.emitterType, ParticleParams::EmitterType::Radial);

  EXPECT_EQ(readParticleParams(Json::parse(R"({"duration": -7})")).duration, -1);  // forever
  EXPECT_EQ(readParticleParams(Json::parse(R"({"duration": 2.5})")).duration, 2.5);

  // JSON text can't spell infinity, so the value is put in directly. It gives 0 rather than the
  // upper speed bound.
  Json inf;
  inf["speed"] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(readParticleParams(inf).speed, 0);
}

TEST(ParticleParams, TextThatIsNoObjectGivesNothing) {
  // "[1,2]", "42" and "\"text\"" are valid JSON but no objects; 1e999 is well formed but too large
  // for a double. Each must give a reason as well as no result.
  for (const char* text : {"", "{", "[1,2]", "42", "{\"a\":}", "\"text\"", "{\"speed\": 1e999}"}) {
    std::string why;
    EXPECT_FALSE(parseParticleParams(text, &why)) << text;
    EXPECT_FALSE(why.empty()) << text;
  }
  std::vector<std::string> notes;
  // Given an array, readParticleParams doesn't fail as the text parser does: it returns the
  // default particle count and leaves a single note for the whole input.
  auto p = readParticleParams(Json::array({1, 2}), &notes);
  EXPECT_EQ(p.maxParticles, ParticleParams().maxParticles);
  EXPECT_EQ(notes.size(), 1u);
}

}  // namespace
