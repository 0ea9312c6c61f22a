#include "engine/core/particleEmitter.h"

#include <cmath>
#include <random>

#include "engine/headless/headless.h"
#include "engineFixture.h"

using namespace engine;

namespace {
// Straight-line particles: no spread anywhere, so every figure can be worked out.
ParticleParams plain() {
  ParticleParams p;
  p.textureFileName = "img/vfx_particle_star.png";  // 64 x 64
  p.maxParticles = 10;
  p.particleLifespan = 1;
  p.speed = 0;
  p.startParticleSize = p.finishParticleSize = 32;
  p.startColor = {1, 1, 1, 1};
  p.finishColor = {1, 1, 1, 1};
  p.blendFuncDestination = 771;
  return p;
}
}  // namespace

class ParticleEmitterTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    h = std::make_unique<Headless>(Headless::Options{.resourceDir = TAPSMITH_RES_DIR, .resetEngine = false});
    std::mt19937 gen(7);
    setParticleRandom([gen]() mutable { return std::uniform_real_distribution<double>(0, 1)(gen); });
  }
  void TearDown() override {
    setParticleRandom({});
    h.reset();
    EngineTest::TearDown();
  }
  std::shared_ptr<ParticleEmitter> make(const ParticleParams& p) { return ParticleEmitter::create(stage(), p); }
  std::unique_ptr<Headless> h;
};

TEST_F(ParticleEmitterTest, EmitsAtMaxOverLifespanAndNeverAboveMax) {
  auto p = plain();
  p.maxParticles = 30;
  p.particleLifespan = 1.5;  // 20 per second
  p.particleLifespanVariance = 0.5;
  auto e = make(p);
  e->update(500);
  EXPECT_NEAR(e->particleCount(), 10, 1);
  int most = 0;
  for (int i = 0; i < 600; ++i) {
    e->update(16);
    most = std::max(most, e->particleCount());
    ASSERT_LE(e->particleCount(), 30);
    ASSERT_LE(e->numChildren(), 30);  // the images are reused, never more than the cap
  }
  EXPECT_GE(most, 25);
  // One huge step cannot burst past the cap either.
  e->update(60000);
  EXPECT_LE(e->particleCount(), 30);
  // Lowering the cap on a made emitter limits what comes next.
  e->params.maxParticles = 5;
  for (int i = 0; i < 200; ++i) e->update(16);
  EXPECT_LE(e->particleCount(), 5);
}

TEST_F(ParticleEmitterTest, StartStopPauseAndLifespan) {
  auto p = plain();
  p.particleLifespan = 0.5;  // 20 per second
  auto e = make(p);
  EXPECT_EQ(e->state(), ParticleEmitter::State::Playing);
  e->update(100);
  int before = e->particleCount();
  ASSERT_GT(before, 0);

  e->pause();  // frozen: no births, no deaths, no movement
  auto frozen = std::vector<ParticleEmitter::Particle>(e->particles().begin(), e->particles().end());
  e->update(2000);
  EXPECT_EQ(e->particleCount(), before);
  EXPECT_FLOAT_EQ(e->particles()[0].timeToLive, frozen[0].timeToLive);

  e->stop();  // live particles finish, nothing new
  int last = e->particleCount();
  for (int t = 0; t < 390; t += 10) {
    e->update(10);
    EXPECT_LE(e->particleCount(), last);
    last = e->particleCount();
  }
  EXPECT_GT(e->particleCount(), 0);  // born at most 100 ms into a 500 ms life
  e->update(120);
  EXPECT_EQ(e->particleCount(), 0);
  for (auto& c : e->children()) EXPECT_FALSE(c->isVisible);  // dead ones are hidden

  e->start();
  e->update(100);
  EXPECT_GT(e->particleCount(), 0);
}

TEST_F(ParticleEmitterTest, DurationEndsEmissionByItself) {
  auto p = plain();
  p.maxParticles = 100;
  p.particleLifespan = 1;  // 100 per second
  p.duration = 0.2;
  auto e = make(p);
  for (int i = 0; i < 20; ++i) e->update(10);
  EXPECT_EQ(e->state(), ParticleEmitter::State::Stopped);
  int n = e->particleCount();
  EXPECT_NEAR(n, 20, 1);
  e->update(100);
  EXPECT_EQ(e->particleCount(), n);
  e->start();  // a new run of the same duration
  EXPECT_EQ(e->state(), ParticleEmitter::State::Playing);
}

TEST_F(ParticleEmitterTest, DesignerDirectionsAreFlippedToScreen) {
  // One particle in the first 100 ms, followed for 100 ms more: displacement in screen terms.
  struct Case {
    const char* what;
    double angle, speed, gx, gy;
    float dx, dy;  // sign of the expected screen movement
  } cases[] = {
      {"angle 90 goes up", 90, 100, 0, 0, 0, -1},
      {"angle 0 goes right", 0, 100, 0, 0, 1, 0},
      {"angle 270 goes down", 270, 100, 0, 0, 0, 1},
      {"positive gravity y pulls up", 0, 0, 0, 200, 0, -1},
      {"negative gravity y pulls down", 0, 0, 0, -200, 0, 1},
      {"positive gravity x pulls right", 0, 0, 200, 0, 1, 0},
  };
  for (auto& c : cases) {
    auto p = plain();
    p.maxParticles = 1;
    p.particleLifespan = 5;
    p.angle = c.angle;
    p.speed = c.speed;
    p.gravityx = c.gx;
    p.gravityy = c.gy;
    auto e = make(p);
    e->update(5100);  // exactly one particle, born at the origin
    ASSERT_EQ(e->particleCount(), 1) << c.what;
    DisplayObject* img = e->particles()[0].image;
    float x0 = img->x, y0 = img->y;
    e->update(100);
    float dx = img->x - x0, dy = img->y - y0;
    auto sign = [](float v) { return std::fabs(v) < 1e-3f ? 0.f : (v > 0 ? 1.f : -1.f); };
    EXPECT_EQ(sign(dx), c.dx) << c.what;
    EXPECT_EQ(sign(dy), c.dy) << c.what;
    if (c.speed > 0) { EXPECT_NEAR(std::hypot(dx, dy), c.speed * 0.1, 1e-3) << c.what; }
    e->removeSelf();
  }
}

TEST_F(ParticleEmitterTest, PositionScaleAndMirroringApplyToLiveParticles) {
  auto p = plain();
  p.maxParticles = 1;
  p.particleLifespan = 10;
  p.speed = 100;  // angle 0: to the right
  auto e = make(p);
  e->x = 200;
  e->y = 300;
  e->update(10100);
  e->update(200);  // 20 points to the right, locally
  ASSERT_EQ(e->particleCount(), 1);
  DisplayObject* img = e->particles()[0].image;
  float local = img->x;
  EXPECT_GT(local, 15);
  struct Case {
    float xs, ys, wantX;
  } cases[] = {{1, 1, 200 + local}, {2, 2, 200 + 2 * local}, {-1, 1, 200 - local}, {-2, 2, 200 - 2 * local}};
  for (auto& c : cases) {
    e->xScale = c.xs;
    e->yScale = c.ys;
    Point at = img->localToContent(0, 0);
    EXPECT_NEAR(at.x, c.wantX, 1e-3) << c.xs;
    EXPECT_NEAR(at.y, 300, 1e-3);
    Rect b = img->contentBounds();
    EXPECT_NEAR(b.width(), 32 * std::fabs(c.xs), 1e-3);  // 32-point particle of a 64-pixel texture
  }
}

TEST_F(ParticleEmitterTest, ColourSizeAndRotationOverLife) {
  auto p = plain();
  p.maxParticles = 1;
  p.particleLifespan = 2;
  p.startColor = {1, 0, 0, 1};
  p.finishColor = {0, 0, 1, 0};
  p.startParticleSize = 10;
  p.finishParticleSize = 30;
  p.rotationStart = 0;
  p.rotationEnd = 90;
  p.blendFuncDestination = 1;
  auto e = make(p);
  e->update(2100);  // the first one is born at the end of this step
  ASSERT_EQ(e->particleCount(), 1);
  e->stop();
  e->update(1000);  // half its life
  DisplayObject* img = e->particles()[0].image;
  EXPECT_NEAR(img->fill.r, 0.5, 1e-3);
  EXPECT_NEAR(img->fill.b, 0.5, 1e-3);
  EXPECT_NEAR(img->fill.a, 0.5, 1e-3);
  EXPECT_NEAR(img->width() * img->xScale, 20, 1e-3);
  EXPECT_NEAR(img->rotation, 45, 1e-3);
  EXPECT_EQ(img->imagePath(), "img/vfx_particle_star.png");
  EXPECT_EQ(img->blendMode, BlendMode::Add);
  // A finish size of -1 keeps the start size.
  auto q = plain();
  q.maxParticles = 1;
  q.startParticleSize = 12;
  q.finishParticleSize = -1;
  auto f = make(q);
  f->update(1100);
  f->update(500);
  EXPECT_NEAR(f->particles()[0].size, 12, 1e-4);
}

TEST_F(ParticleEmitterTest, RadialEmitterCirclesInward) {
  auto p = plain();
  p.emitterType = ParticleParams::EmitterType::Radial;
  p.maxParticles = 1;
  p.particleLifespan = 1;
  p.maxRadius = 50;
  p.minRadius = 0;
  p.rotatePerSecond = 90;
  p.angle = 0;
  auto e = make(p);
  e->update(1100);
  ASSERT_EQ(e->particleCount(), 1);
  DisplayObject* img = e->particles()[0].image;
  EXPECT_NEAR(std::hypot(img->x, img->y), 50, 1e-3);
  e->update(500);
  EXPECT_NEAR(std::hypot(img->x, img->y), 25, 1e-2);
  // A quarter turn per second: half a second turns it by 45 degrees. The particle sits
  // opposite its angle, and screen y is flipped.
  float turned = std::atan2(img->y, -img->x) * 180 / 3.14159265f;
  EXPECT_NEAR(turned, 45, 1e-2);
}

TEST_F(ParticleEmitterTest, FollowsTheFrameClockAndStopsWhenRemoved) {
  auto p = plain();
  p.particleLifespan = 0.5;
  auto e = make(p);
  h->advance(200);
  EXPECT_NEAR(e->particleCount(), 4, 1);
  h->advance(1000);
  EXPECT_NEAR(e->particleCount(), 10, 1);
  std::weak_ptr<ParticleEmitter> weak = e;
  e->removeSelf();
  e.reset();
  h->advance(100);  // no listener left behind touching a freed emitter
  EXPECT_TRUE(weak.expired());
  // One that never joined the tree and is simply dropped goes quietly too.
  auto loose = ParticleEmitter::create(nullptr, p);
  h->advance(100);
  EXPECT_GT(loose->particleCount(), 0);
  weak = loose;
  loose.reset();
  h->advance(100);
  EXPECT_TRUE(weak.expired());
}

TEST_F(ParticleEmitterTest, DrawsThroughTheGivenRandomSource) {
  auto run = [&](uint32_t seed, int* calls) {
    std::mt19937 gen(seed);
    setParticleRandom([gen, calls]() mutable {
      ++*calls;
      return std::uniform_real_distribution<double>(0, 1)(gen);
    });
    auto p = plain();
    p.sourcePositionVariancex = 40;
    p.sourcePositionVariancey = 40;
    auto e = make(p);
    e->update(500);
    std::vector<float> xs;
    for (auto& q : e->particles()) xs.push_back(q.x);
    e->removeSelf();
    return xs;
  };
  int calls = 0;
  auto a = run(3, &calls);
  EXPECT_GT(calls, 0);
  int again = 0;
  EXPECT_EQ(run(3, &again), a);
  EXPECT_NE(run(4, &again), a);
  for (float x : a) EXPECT_LE(std::fabs(x), 40);
}

TEST_F(ParticleEmitterTest, AddedBlendingBrightensWhatIsBelow) {
  // One large half-transparent white particle over mid grey, once blended normally and
  // once added (destination factor 1).
  auto grey = newRect(stage(), 207, 448, 414, 896);
  grey->setFillColor(0.5f, 0.5f, 0.5f);
  struct Case {
    int destination;
    float want;
  } cases[] = {{771, 0.75f}, {1, 1.0f}};
  for (auto& c : cases) {
    auto p = plain();
    p.maxParticles = 1;
    p.particleLifespan = 10;
    p.startParticleSize = p.finishParticleSize = 200;
    p.startColor = p.finishColor = {1, 1, 1, 0.5};
    p.blendFuncDestination = c.destination;
    auto e = make(p);
    e->x = 207;
    e->y = 448;
    e->update(10100);
    ASSERT_EQ(e->particleCount(), 1);
    Color mid = h->render().at(207, 448);
    EXPECT_NEAR(mid.r, c.want, 0.03f) << c.destination;
    e->removeSelf();
  }
}
