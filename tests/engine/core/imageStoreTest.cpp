// Pixels decoded ahead of time, let go of, and greyed once: whatever the store does
// with them, what is drawn stays right.
#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/images.h"
#include "engine/headless/headless.h"
#include "engine/sdl/imageStore.h"
#include "engineFixture.h"

using namespace engine;

namespace {
namespace fs = std::filesystem;

// A 16 x 16 PNG of one colour (ARGB).
void savePng(const fs::path& file, Uint32 argb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, argb);
  IMG_SavePNG(s, file.string().c_str());
  SDL_FreeSurface(s);
}

class ImageStoreTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir = fs::path(::testing::TempDir()) / ("image_store_res_" + std::to_string(::getpid()));
    fs::create_directories(dir / "img");
    savePng(dir / "img" / "red.png", 0xffff0000u);
    savePng(dir / "img" / "green.png", 0xff00ff00u);
  }
  void TearDown() override {
    imageStore().clear();
    fs::remove_all(dir);
    EngineTest::TearDown();
  }
  fs::path dir;
};

TEST_F(ImageStoreTest, AReleasedImageStillDrawsWhereverItIsShown) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  auto img = newImage(h.stage(), "img/red.png", 100, 100);
  EXPECT_NEAR(h.render().at(100, 100).r, 1, 0.02);
  EXPECT_FALSE(imageStore().isDecoded("img/red.png")) << "the texture is the copy kept";

  releaseImage("img/red.png");
  Color p = h.render().at(100, 100);
  EXPECT_NEAR(p.r, 1, 0.02) << "drawn again from the file";
  EXPECT_NEAR(p.g, 0, 0.02);
  // Released while the file changed: the new pixels show.
  savePng(dir / "img" / "red.png", 0xff0000ffu);
  releaseImage("img/red.png");
  p = h.render().at(100, 100);
  EXPECT_NEAR(p.b, 1, 0.02);
  EXPECT_NEAR(p.r, 0, 0.02);
}

TEST_F(ImageStoreTest, AGreyedCopyIsMadeOnceAndFollowsItsSource) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  auto img = newImage(h.stage(), "img/red.png", 100, 100);
  img->effect = FillEffect::Desaturate;
  auto grey = newImage(h.stage(), "img/green.png", 200, 100);
  grey->effect = FillEffect::Grayscale;
  Frame f = h.render();
  EXPECT_NEAR(f.at(100, 100).r, 0.5, 0.02);  // pure red keeps half its lightness
  EXPECT_NEAR(f.at(100, 100).g, 0.5, 0.02);
  EXPECT_NEAR(f.at(200, 100).g, 0.587, 0.02);  // green's luma weight
  EXPECT_NEAR(f.at(200, 100).r, 0.587, 0.02);

  // The plain image beside it, drawn from the same file, is not greyed.
  auto plain = newImage(h.stage(), "img/red.png", 300, 100);
  f = h.render();
  EXPECT_NEAR(f.at(300, 100).r, 1, 0.02);
  EXPECT_NEAR(f.at(300, 100).g, 0, 0.02);
  EXPECT_NEAR(f.at(100, 100).g, 0.5, 0.02);

  // A new source (white): its greyed copy is white too, not the old grey.
  savePng(dir / "img" / "red.png", 0xffffffffu);
  releaseImage("img/red.png");
  f = h.render();
  EXPECT_NEAR(f.at(100, 100).r, 1, 0.02);
  EXPECT_NEAR(f.at(100, 100).b, 1, 0.02);
}

TEST_F(ImageStoreTest, APrefetchedImageIsDecodedAwayFromTheFrameAndDrawsTheSame) {
  Headless h({.resourceDir = dir.string(), .resetEngine = false});
  prefetchImage("img/green.png", greyedBit(FillEffect::Desaturate));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!imageStore().isDecoded("img/green.png") && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    h.advance(17);  // each frame takes over what the background finished
  }
  ASSERT_TRUE(imageStore().isDecoded("img/green.png"));
  auto img = newImage(h.stage(), "img/green.png", 100, 100);
  img->effect = FillEffect::Desaturate;
  EXPECT_NEAR(h.render().at(100, 100).g, 0.5, 0.02);

  // Asked for and drawn at once: the frame waits for (or does) the decoding itself.
  prefetchImage("img/red.png");
  auto red = newImage(h.stage(), "img/red.png", 200, 100);
  EXPECT_NEAR(h.render().at(200, 100).r, 1, 0.02);
  EXPECT_EQ(red->width(), 16);
}

}  // namespace
